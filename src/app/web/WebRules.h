#pragma once

#include <QObject>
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
    using QObject::QObject;

    // True when the in-app browser hands `url` to the system instead of
    // loading it.
    Q_INVOKABLE static bool opensExternally(const QUrl &url);
    // The captcha page in the current language, with the web channel's
    // script so that the page can hand its token back.
    Q_INVOKABLE static QString captchaPage(const QString &siteKey);
    // `base` + "/" as a URL; an empty URL when that does not parse.
    Q_INVOKABLE static QUrl baseUrl(const QString &base);
    // The site's own address.
    Q_INVOKABLE static QString siteURL();
    // The user agent of the in-app browser: the engine's own, then the app.
    static QString userAgent(const QString &engineAgent);
};

} // namespace tavelin::app
