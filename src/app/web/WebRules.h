#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tavelin::app {

// The decisions of the embedded web views, for QML: where a navigation goes,
// what the captcha page is, the base address of a page loaded from text.
class WebRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Made by the engine, through `create`: the engine's App has the site.
    explicit WebRules(QQmlEngine *engine);

    static WebRules *create(QQmlEngine *engine, QJSEngine *);

    // The captcha page in the current language, with the web channel's
    // script so that the page can hand its token back.
    Q_INVOKABLE static QString captchaPage(const QString &siteKey);
    // `base` + "/" as a URL; an empty URL when that does not parse.
    Q_INVOKABLE static QUrl baseUrl(const QString &base);
    // The site's own address (of the App of the engine that made this).
    Q_INVOKABLE QString siteURL() const;
    // The user agent of the app's web views: the engine's own, then the app.
    Q_INVOKABLE static QString userAgent(const QString &engineAgent);
    // The embedded player's page and the address it runs at (web/PlayerPage):
    // apart from the site's origin, its links resolving against `site`.
    Q_INVOKABLE static QString playerPage(const QString &page, const QString &site);
    Q_INVOKABLE static QUrl playerAddress();
    // The in-app browser's title over `page`: `title` on the site, the
    // page's host elsewhere.
    Q_INVOKABLE QString barTitle(const QString &title, const QUrl &page) const;

private:
    QPointer<QQmlEngine> m_engine;
};

} // namespace tavelin::app
