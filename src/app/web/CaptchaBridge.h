#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The object the captcha page reaches through the web channel (as
// "tnCaptcha"). Everything public here is callable by the page's script, so
// it holds nothing but the one entry point.
class CaptchaBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // A message from the page: a non-empty text is a token; anything else is
    // ignored.
    Q_INVOKABLE void post(const QVariant &message);

Q_SIGNALS:
    void token(const QString &token);
};

} // namespace tavelin::app
