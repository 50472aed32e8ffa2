#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickWebEngineProfile;

namespace tavelin::app {

// The browser profile every embedded web view of the app uses: the engine's
// user agent with the app's mark appended, cookies kept in memory for the
// run and dropped when the user signs out of the app (so the site does not
// stay signed in in the browser after the app has signed out).
//
// Made on first use, by the first web view shown: start-up never pays for
// the web engine.
class WebProfile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickWebEngineProfile *profile READ profile CONSTANT)
    Q_MOC_INCLUDE(<QQuickWebEngineProfile>)

public:
    explicit WebProfile(QObject *parent = nullptr);
    ~WebProfile() override;

    static WebProfile *create(QQmlEngine *, QJSEngine *);

    QQuickWebEngineProfile *profile();

private:
    void sessionChanged();

    QQuickWebEngineProfile *m_profile = nullptr; // child
    bool m_signedIn = false;
};

} // namespace tavelin::app
