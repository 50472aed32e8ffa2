#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tavelin {
class Session;
}

namespace tavelin::app {

// The browser profile every embedded web view of the app uses: the engine's
// user agent with the app's mark appended, cookies kept in memory for the
// run and dropped when the user signs out of the app, with the HTTP cache
// and (for the views made after) web storage, so the site does not stay
// signed in in the browser after the app has signed out.
//
// Made on first use, by the first web view shown: start-up never pays for
// the web engine. The profile comes from a small library beside the app
// (web/engine), loaded then, so the engine is not even linked into the app;
// it is the web engine's own profile type, seen here as a QObject.
class WebProfile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject *profile READ profile CONSTANT)

public:
    // Made by the engine, through `create`: the engine's App has the session.
    explicit WebProfile(QQmlEngine *engine);
    ~WebProfile() override;

    static WebProfile *create(QQmlEngine *engine, QJSEngine *);

    // Null only when the engine's library cannot be loaded (a broken
    // installation; the reason is logged).
    QObject *profile();

    // `file`, a view that holds a web engine view, for a Loader's source.
    // The engine reads the shared OpenGL context as its module loads; an app
    // on Qt Quick's software renderer starts without one (main), so it is
    // made here first.
    Q_INVOKABLE static QString view(const QString &file);

private:
    void sessionChanged();

    QObject *m_profile = nullptr; // child
    void (*m_clearCookies)(QObject *) = nullptr;
    QPointer<QQmlEngine> m_engine;
    QPointer<Session> m_session;
    bool m_signedIn = false;
};

} // namespace tavelin::app
