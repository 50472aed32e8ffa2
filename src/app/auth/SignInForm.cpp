/*
 * Holds what a sign-in screen has typed and sends login and password through the app's api in a
 * detached coroutine. On success it removes the login screen from its tab and emits signedIn; on
 * failure it shows the error. canSubmit is derived from busy and both texts. Each setter that
 * touches one of them compares canSubmit before and after, and emits canSubmitChanged only when it
 * actually flips.
 */
#include "SignInForm.h"

#include "FormSupport.h"
#include "common/Lang.h"
#include "site/SitePage.h"

namespace tavelin::app {

SignInForm::SignInForm(QObject *parent) : QObject(parent) {}

void SignInForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void SignInForm::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

void SignInForm::setTab(int tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

void SignInForm::setLogin(const QString &login)
{
    if (m_login == login)
        return;
    const bool could = canSubmit();
    m_login = login;
    Q_EMIT loginChanged();
    // With the password already set, a login going from empty to "a" flips canSubmit to true, so
    // canSubmitChanged fires once.
    if (could != canSubmit())
        Q_EMIT canSubmitChanged();
}

void SignInForm::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    const bool could = canSubmit();
    m_password = password;
    Q_EMIT passwordChanged();
    if (could != canSubmit())
        Q_EMIT canSubmitChanged();
}

bool SignInForm::canSubmit() const
{
    return !m_busy && !m_login.isEmpty() && !m_password.isEmpty();
}

void SignInForm::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    const bool could = canSubmit();
    m_busy = busy;
    Q_EMIT busyChanged();
    if (could != canSubmit())
        Q_EMIT canSubmitChanged();
}

void SignInForm::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void SignInForm::submit()
{
    if (!canSubmit() || !m_model)
        return;
    setBusy(true);
    setError(QString());
    // The coroutine gets copies of both texts. Its QPointer lets it see whether the form was
    // destroyed before the reply.
    run(QPointer<SignInForm>(this), m_model->api(), m_login, m_password);
}

QCoro::Task<> SignInForm::run(QPointer<SignInForm> self, AppApi api, QString login, QString password)
{
    const Result<User> user = co_await api.login(std::move(login), std::move(password));
    // The session already holds a successful sign-in; a screen that is gone
    // has nothing left to update.
    if (!self)
        co_return;
    if (user) {
        self->leave();
        // Removing the screen may destroy the form, so self is checked again before setBusy and
        // signedIn.
        if (!self)
            co_return;
        self->setBusy(false);
        Q_EMIT self->signedIn();
    } else {
        // What was typed stays, so the student corrects it and tries again.
        self->setError(ApiError::describe(user.error()));
        self->setBusy(false);
    }
}

void SignInForm::forgotPassword()
{
    if (!m_router || !m_model)
        return;
    m_router->push(Route::web(m_model->http().siteURL() + path(SitePage::lostPassword, L::lang()),
                              L::pick(u"استعادة كلمة المرور"_qs, u"Reset password"_qs), false));
}

void SignInForm::leave()
{
    // Only a login screen on top of its own tab is removed; a screen the student pushed since
    // stays.
    if (m_router)
        removeTopScreen(*m_router, m_tab, Route::Kind::login);
}

} // namespace tavelin::app
