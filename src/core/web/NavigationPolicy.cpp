/*
 * Decides where the app's web views send each address. The address-only decide sorts an address by
 * its scheme, the external host list and a PDF path. The surface-aware decide adds rules for
 * frames, app loads and user gestures, and hands an address out only when ExternalLink also allows
 * it. newWindow treats a page's request for a window as a user-started top-frame navigation, and
 * barTitle shows an off-site page's host instead of its title.
 */
#include "web/NavigationPolicy.h"

#include "router/ExternalLink.h"

#include <QStringList>

namespace tavelin::NavigationPolicy {

namespace {

// What a frame inside a page may load in place: web pages and the engine's
// own documents (blank and inline frames, script-made blobs and data).
bool loadsInFrame(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Schemes such as javascript, file or mailto make a frame's navigation refused.
    return scheme == u"http" || scheme == u"https" || scheme == u"about" || scheme == u"blob"
           || scheme == u"data";
}

Action handOutIf(bool userGesture, const QUrl &url)
{
    // Handing out needs both the gesture and ExternalLink's approval; anything else is refused
    // without a trace.
    if (userGesture && ExternalLink::decide(url) == ExternalLink::Decision::allowed)
        return Action::handOut;
    return Action::refuse;
}

} // namespace

const QStringList &externalHosts()
{
    static const QStringList hosts{u"whatsapp.com"_qs,  u"wa.me"_qs,     u"m.me"_qs,
                                   u"facebook.com"_qs,  u"instagram.com"_qs, u"tiktok.com"_qs,
                                   u"youtube.com"_qs,   u"youtu.be"_qs,  u"t.me"_qs};
    return hosts;
}

Decision decide(const QUrl &url)
{
    // An empty address counts as staying in place.
    if (url.isEmpty())
        return Decision::allow;
    const QString scheme = url.scheme();
    // Mail, telephone and messaging-app schemes all leave here, before any host is checked.
    if (scheme != u"http" && scheme != u"https" && scheme != u"about")
        return Decision::openExternally;
    const QString host = url.host();
    for (const QString &external : externalHosts()) {
        // A dot before the suffix: "m.facebook.com" leaves, "notfacebook.com" stays.
        if (host == external || host.endsWith(u'.' + external))
            return Decision::openExternally;
    }
    // Only the path is tested, and case-insensitively: ".../Guide.PDF?v=2" leaves, because the
    // query is not part of the path.
    if (url.path().toLower().endsWith(u".pdf"))
        return Decision::openExternally;
    return Decision::allow;
}

Action decide(Surface surface, const Navigation &navigation)
{
    const QUrl &url = navigation.url;
    if (url.isEmpty())
        return Action::load;
    // A frame's navigation never reaches the system; it either loads in its frame or is refused.
    if (!navigation.mainFrame)
        return loadsInFrame(url) ? Action::load : Action::refuse;
    if (surface == Surface::embedded) {
        if (navigation.appLoad)
            return Action::load;
        return handOutIf(navigation.userGesture, url);
    }
    if (decide(url) == Decision::allow)
        return Action::load;
    // In the browser, an app load counts like a gesture. For example, a messaging link the app
    // itself opens is handed out even without a tap on the page.
    return handOutIf(navigation.userGesture || navigation.appLoad, url);
}

Action newWindow(Surface surface, const QUrl &url, bool userGesture)
{
    if (!userGesture || url.isEmpty())
        return Action::refuse;
    // The navigation is marked user-started and top-frame but not an app load. In the embedded
    // surface that means it can only be handed out; in the browser an allowed address loads in the
    // view.
    return decide(surface, Navigation{url, true, true});
}

QString barTitle(const QString &title, const QUrl &page, const QString &siteURL)
{
    const QString scheme = page.scheme().toLower();
    if (page.isEmpty() || (scheme != u"http" && scheme != u"https"))
        return title;
    const QUrl site(siteURL);
    // port(-1) makes a missing port equal to a missing one. A site without a port and a page at
    // ":443" still differ, so such a page shows "host:443".
    if (page.scheme() == site.scheme() && page.host() == site.host() && page.port(-1) == site.port(-1))
        return title;
    // FullyEncoded gives an internationalised host in its ASCII (punycode) form.
    const QString host = page.host(QUrl::FullyEncoded);
    return page.port() >= 0 ? host + u':' + QString::number(page.port()) : host;
}

} // namespace tavelin::NavigationPolicy
