#pragma once

#include "app/AppModel.h"
#include "router/Router.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tavelin::app {

// The state of one sign-in screen: what is typed, whether a request runs,
// and the line that says why the last one failed. Made afresh with every
// screen (and so with every change of language).
//
// The request is not tied to the screen: the core stores the sign-in even
// when the screen is gone by the time the reply comes. Only a screen that
// still exists removes itself, and only from its own tab, so a late reply
// never takes away a screen the student went on to.
class SignInForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tavelin::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY loginChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    explicit SignInForm(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    Router *router() const { return m_router; }
    void setRouter(Router *router);
    // The tab whose stack holds this screen; -1 means the current tab.
    int tab() const { return m_tab; }
    void setTab(int tab);

    QString login() const { return m_login; }
    void setLogin(const QString &login);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    bool busy() const { return m_busy; }
    // Empty when there is nothing to say.
    QString error() const { return m_error; }
    // Both fields hold something as typed (a login of spaces counts) and no
    // request runs.
    bool canSubmit() const;

    // Sends the two texts as they stand. Does nothing while a request runs
    // or while a field is empty.
    Q_INVOKABLE void submit();
    // "Forgot your password?": the site's password-reset page in the app,
    // not signed in.
    Q_INVOKABLE void forgotPassword();

Q_SIGNALS:
    void modelChanged();
    void routerChanged();
    void tabChanged();
    void loginChanged();
    void passwordChanged();
    void busyChanged();
    void errorChanged();
    void canSubmitChanged();
    // The site accepted; the session holds the user.
    void signedIn();

private:
    static QCoro::Task<> run(QPointer<SignInForm> self, AppApi api, QString login, QString password);
    void setBusy(bool busy);
    void setError(const QString &error);
    void leave();

    QPointer<AppModel> m_model;
    QPointer<Router> m_router;
    int m_tab = -1;
    QString m_login;
    QString m_password;
    bool m_busy = false;
    QString m_error;
};

} // namespace tavelin::app
