#pragma once

#include "app/AppModel.h"
#include "router/Router.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace tavelin::app {

// What the student typed into the registration form.
struct RegistrationInput {
    QString first;
    QString last;
    QString username;
    QString email;
    QString password;
    QString confirm;
    bool terms = false;
};

// The site's message under each field of the form, empty where it has none.
struct RegistrationFieldMessages {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString firstName MEMBER firstName CONSTANT)
    Q_PROPERTY(QString lastName MEMBER lastName CONSTANT)
    Q_PROPERTY(QString userLogin MEMBER userLogin CONSTANT)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QString password MEMBER password CONSTANT)
    Q_PROPERTY(QString confirm MEMBER confirm CONSTANT)
    Q_PROPERTY(QString terms MEMBER terms CONSTANT)

public:
    QString firstName;
    QString lastName;
    QString userLogin;
    QString email;
    QString password;
    QString confirm;
    QString terms;
};

// The state of one registration screen: the form, the checks made before
// anything is sent, the captcha step, and the three ways the site can answer
// (signed in, waiting for activation, refused with messages per field).
// Made afresh with every screen; the time the form has been open counts from
// then, across failed attempts and captcha sheets.
//
// Requests are not tied to the screen. A screen that is gone when the reply
// comes has nothing to update; one that still exists removes itself (and
// the sign-in screen it was opened from) only from its own tab.
class RegistrationForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tavelin::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QString siteURL READ siteURL NOTIFY modelChanged)
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY formChanged)
    Q_PROPERTY(QString last READ last WRITE setLast NOTIFY formChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY formChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged)
    Q_PROPERTY(QString confirm READ confirm WRITE setConfirm NOTIFY formChanged)
    Q_PROPERTY(bool terms READ terms WRITE setTerms NOTIFY formChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // Field key -> message; see the keys below.
    Q_PROPERTY(tavelin::app::RegistrationFieldMessages fields READ fieldMessages NOTIFY fieldsChanged)
    Q_PROPERTY(bool verifyShown READ verifyShown NOTIFY verifyChanged)
    Q_PROPERTY(QString verifyMessage READ verifyMessage NOTIFY verifyChanged)
    Q_PROPERTY(bool captchaShown READ captchaShown NOTIFY captchaChanged)
    Q_PROPERTY(QString captchaKey READ captchaKey NOTIFY captchaChanged)

public:
    using Clock = std::chrono::steady_clock;

    // The form's fields, named as the site names them in a refusal.
    static constexpr auto firstNameKey = "first_name";
    static constexpr auto lastNameKey = "last_name";
    static constexpr auto userLoginKey = "user_login";
    static constexpr auto emailKey = "email";
    static constexpr auto passwordKey = "password";
    static constexpr auto confirmKey = "password_confirmation";
    static constexpr auto termsKey = "accept_terms";

    // The longest form time reported to the site, in seconds.
    static constexpr qint64 maxFormSeconds = 3600;

    explicit RegistrationForm(QObject *parent = nullptr);

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    Router *router() const { return m_router; }
    void setRouter(Router *router);
    // The tab whose stack holds this screen; -1 means the current tab.
    int tab() const { return m_tab; }
    void setTab(int tab);
    // The captcha page runs on behalf of the site's own address.
    QString siteURL() const { return m_model ? m_model->http().siteURL() : QString(); }

    const RegistrationInput &input() const { return m_input; }
    QString first() const { return m_input.first; }
    void setFirst(const QString &text);
    QString last() const { return m_input.last; }
    void setLast(const QString &text);
    QString username() const { return m_input.username; }
    void setUsername(const QString &text);
    QString email() const { return m_input.email; }
    void setEmail(const QString &text);
    QString password() const { return m_input.password; }
    void setPassword(const QString &text);
    QString confirm() const { return m_input.confirm; }
    void setConfirm(const QString &text);
    bool terms() const { return m_input.terms; }
    void setTerms(bool terms);

    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    const QMap<QString, QString> &fields() const { return m_fields; }
    RegistrationFieldMessages fieldMessages() const;
    bool verifyShown() const { return m_verify.has_value(); }
    QString verifyMessage() const { return m_verify.value_or(QString()); }
    bool captchaShown() const { return m_captchaKey.has_value(); }
    QString captchaKey() const { return m_captchaKey.value_or(QString()); }

    // When the form counts as opened; set at construction.
    Clock::time_point opened() const { return m_opened; }
    void setOpened(Clock::time_point opened) { m_opened = opened; }

    // The messages of the checks made before sending, in the current
    // language; empty when the form may be sent.
    static QMap<QString, QString> check(const RegistrationInput &input);
    // Whole seconds from `opened` to `now`, at most `maxFormSeconds`.
    static qint64 formSeconds(Clock::time_point opened, Clock::time_point now);
    // The number of characters as the student sees them.
    static qsizetype perceivedLength(const QString &text);

    // "Create account": the checks, then the site's captcha key, then either
    // the captcha sheet or the form is sent.
    Q_INVOKABLE void submit();
    // Sends the form with the captcha's answer (empty: no captcha).
    Q_INVOKABLE void send(const QString &captcha = QString());
    // The captcha produced a token: the sheet closes and the form is sent.
    Q_INVOKABLE void captchaSolved(const QString &token);
    // The sheet was cancelled or swiped away; nothing else happens.
    Q_INVOKABLE void cancelCaptcha();
    // The privacy policy in the app, not signed in.
    Q_INVOKABLE void openPrivacy();
    // The activation alert's "OK": the alert closes and the screen goes.
    Q_INVOKABLE void confirmVerify();
    // The alert closed by other means.
    Q_INVOKABLE void closeVerify();

Q_SIGNALS:
    void modelChanged();
    void routerChanged();
    void tabChanged();
    void formChanged();
    void busyChanged();
    void errorChanged();
    void fieldsChanged();
    void verifyChanged();
    void captchaChanged();
    // The site created the account and the session holds the user.
    void signedUp();

private:
    static QCoro::Task<> fetchKey(QPointer<RegistrationForm> self, AppApi api);
    static QCoro::Task<> sendForm(QPointer<RegistrationForm> self, AppApi api, RegistrationInput input,
                                  std::optional<QString> captcha, qint64 seconds);
    void sendWith(std::optional<QString> captcha);
    void refused(const ApiError &error);
    void leaveSignedUp();
    void setBusy(bool busy);
    void setError(const QString &error);
    void setFields(QMap<QString, QString> fields);
    void setCaptchaKey(std::optional<QString> key);
    void setVerify(std::optional<QString> message);
    template <class T> void setInput(T RegistrationInput::*member, const T &value);

    QPointer<AppModel> m_model;
    QPointer<Router> m_router;
    int m_tab = -1;
    RegistrationInput m_input;
    bool m_busy = false;
    QString m_error;
    QMap<QString, QString> m_fields;
    std::optional<QString> m_verify;
    std::optional<QString> m_captchaKey;
    Clock::time_point m_opened = Clock::now();
};

} // namespace tavelin::app
