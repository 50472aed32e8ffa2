#include "web/WebProfile.h"

#include "AppContext.h"
#include "net/Session.h"
#include "web/WebRules.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>

namespace tavelin::app {

WebProfile::WebProfile(QObject *parent) : QObject(parent) {}

WebProfile::~WebProfile() = default;

WebProfile *WebProfile::create(QQmlEngine *, QJSEngine *)
{
    // Owned by the engine, which destroys its views before its singletons.
    return new WebProfile;
}

QQuickWebEngineProfile *WebProfile::profile()
{
    if (m_profile)
        return m_profile;
    // No storage name: an off-the-record profile, nothing written to disk.
    m_profile = new QQuickWebEngineProfile(this);
    m_profile->setHttpUserAgent(WebRules::userAgent(m_profile->httpUserAgent()));
    if (AppContext *context = AppContext::current()) {
        Session *session = context->session();
        m_signedIn = session->signedIn();
        connect(session, &Session::userChanged, this, &WebProfile::sessionChanged);
    }
    return m_profile;
}

void WebProfile::sessionChanged()
{
    AppContext *context = AppContext::current();
    const bool signedIn = context && context->session()->signedIn();
    if (m_signedIn && !signedIn && m_profile)
        m_profile->cookieStore()->deleteAllCookies();
    m_signedIn = signedIn;
}

} // namespace tavelin::app
