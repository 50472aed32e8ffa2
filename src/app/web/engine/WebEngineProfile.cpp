// The two things the app asks of the web engine in C++, in a library of their
// own that the app loads the first time a web view is shown: linking the
// engine into the app would load it, all 150 MB of it, at every start-up.

#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>

extern "C" {

// A new off-the-record profile (no storage name: nothing written to disk).
Q_DECL_EXPORT QObject *tavelinMakeWebProfile(QObject *parent)
{
    return new QQuickWebEngineProfile(parent);
}

// Drops every cookie of a profile made above.
Q_DECL_EXPORT void tavelinClearWebCookies(QObject *profile)
{
    if (auto *p = qobject_cast<QQuickWebEngineProfile *>(profile))
        p->cookieStore()->deleteAllCookies();
}

// What a signed-in visit leaves in a profile made above: its cookies and its
// HTTP cache (signed-in pages). Web storage has no such call: the app stops
// handing that profile to new views instead (web/WebProfile).
Q_DECL_EXPORT void tavelinForgetWebSession(QObject *profile)
{
    if (auto *p = qobject_cast<QQuickWebEngineProfile *>(profile)) {
        p->cookieStore()->deleteAllCookies();
        p->clearHttpCache();
    }
}

} // extern "C"
