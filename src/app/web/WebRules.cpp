#include "web/WebRules.h"

#include "AppContext.h"
#include "common/Lang.h"
#include "web/CaptchaPage.h"
#include "web/NavigationPolicy.h"

namespace tavelin::app {

bool WebRules::opensExternally(const QUrl &url)
{
    return NavigationPolicy::decide(url) == NavigationPolicy::Decision::openExternally;
}

QString WebRules::captchaPage(const QString &siteKey)
{
    // The channel's client script ships with Qt's web channel.
    return CaptchaPage::page(siteKey, L::lang(),
                             u"<script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script>"_qs);
}

QUrl WebRules::baseUrl(const QString &base)
{
    const QUrl url(base + u"/"_qs, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

QString WebRules::siteURL()
{
    AppContext *context = AppContext::current();
    return context ? context->model()->http().siteURL() : QString();
}

QString WebRules::userAgent(const QString &engineAgent)
{
    return engineAgent + u" TavelinApp/1.0"_qs;
}

} // namespace tavelin::app
