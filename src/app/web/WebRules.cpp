/*
 * Gives QML two kinds of answers. The static ones build pages, user agents and addresses from
 * their arguments alone. The others read the site address from the App of the QML engine that made
 * the singleton, which is held weakly so that a destroyed engine leaves it null.
 */
#include "web/WebRules.h"

#include "AppContext.h"
#include "common/Lang.h"
#include "web/CaptchaPage.h"
#include "web/NavigationPolicy.h"
#include "web/PlayerPage.h"

#include <QQmlEngine>

namespace tavelin::app {

QString WebRules::captchaPage(const QString &siteKey)
{
    // The channel's client script ships with Qt's web channel.
    return CaptchaPage::page(siteKey, L::lang(),
                             u"<script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script>"_qs);
}

QUrl WebRules::baseUrl(const QString &base)
{
    // The slash makes relative links resolve inside the base: with a base ending in /sub, a link
    // "a" resolves to /sub/a rather than replacing sub. A base that fails strict parsing gives an
    // empty URL.
    const QUrl url(base + u"/"_qs, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

WebRules::WebRules(QQmlEngine *engine) : m_engine(engine) {}

WebRules *WebRules::create(QQmlEngine *engine, QJSEngine *)
{
    return new WebRules(engine);
}

QString WebRules::siteURL() const
{
    AppContext *context = AppContext::of(m_engine);
    // This is empty when the engine is gone or AppContext::of finds no context, and barTitle then
    // passes that empty site on.
    return context ? context->model()->http().siteURL() : QString();
}

QString WebRules::userAgent(const QString &engineAgent)
{
    // The same product token as the app's own requests, from the project's version.
    return engineAgent + u" TavelinApp/"_qs + QStringLiteral(TAVELIN_VERSION);
}

QString WebRules::playerPage(const QString &page, const QString &site)
{
    return PlayerPage::withBase(page, site);
}

QUrl WebRules::playerAddress()
{
    return PlayerPage::address();
}

QString WebRules::barTitle(const QString &title, const QUrl &page) const
{
    return NavigationPolicy::barTitle(title, page, siteURL());
}

} // namespace tavelin::app
