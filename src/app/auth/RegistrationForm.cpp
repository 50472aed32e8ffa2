/*
 * Runs one registration screen. submit checks the typed input locally, fetches the site's captcha
 * key, then either opens the captcha sheet or sends the form. captchaSolved sends the form with
 * the sheet's token. The reply either becomes messages per field plus a general line (refused),
 * opens the activation alert (m_verify), or removes the screens and emits signedUp. The requests
 * are static coroutines holding a QPointer to the form, so a form destroyed while one waits is
 * never touched. m_busy guards submit from the key fetch until the reply, except while the captcha
 * sheet is open.
 */
#include "RegistrationForm.h"

#include "FormSupport.h"
#include "common/Lang.h"
#include "common/Trim.h"
#include "site/SitePage.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace tavelin::app {

namespace {

// Turns the header's Latin-1 field names into the QString keys used in m_fields.
QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// The site's name for a field when it is not the form's own: some sites
// answer "username" for the user-name field.
QString formKey(const QString &siteKey)
{
    // Any other key passes through unchanged, so a name the form does not know ends on the general
    // line in refused.
    if (siteKey == u"username")
        return key(RegistrationForm::userLoginKey);
    return siteKey;
}

// Only the seven keys the form shows a message under return true; any other key from the site goes
// to the general error line.
bool shownUnderAField(const QString &fieldKey)
{
    for (const char *k : {RegistrationForm::firstNameKey, RegistrationForm::lastNameKey, RegistrationForm::userLoginKey,
                          RegistrationForm::emailKey, RegistrationForm::passwordKey, RegistrationForm::confirmKey,
                          RegistrationForm::termsKey}) {
        if (fieldKey == QLatin1String(k))
            return true;
    }
    return false;
}

} // namespace

RegistrationForm::RegistrationForm(QObject *parent) : QObject(parent) {}

void RegistrationForm::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void RegistrationForm::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

void RegistrationForm::setTab(int tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

template <class T> void RegistrationForm::setInput(T RegistrationInput::*member, const T &value)
{
    // An equal value emits nothing, so a binding that writes back the same text raises no
    // formChanged; every field shares that one signal.
    if (m_input.*member == value)
        return;
    m_input.*member = value;
    Q_EMIT formChanged();
}

void RegistrationForm::setFirst(const QString &text) { setInput(&RegistrationInput::first, text); }
void RegistrationForm::setLast(const QString &text) { setInput(&RegistrationInput::last, text); }
void RegistrationForm::setUsername(const QString &text) { setInput(&RegistrationInput::username, text); }
void RegistrationForm::setEmail(const QString &text) { setInput(&RegistrationInput::email, text); }
void RegistrationForm::setPassword(const QString &text) { setInput(&RegistrationInput::password, text); }
void RegistrationForm::setConfirm(const QString &text) { setInput(&RegistrationInput::confirm, text); }
void RegistrationForm::setTerms(bool terms) { setInput(&RegistrationInput::terms, terms); }

RegistrationFieldMessages RegistrationForm::fieldMessages() const
{
    // A key with no message yields an empty QString, so that field shows nothing.
    const auto at = [this](const char *key) { return m_fields.value(QString::fromLatin1(key)); };
    return {at(firstNameKey), at(lastNameKey), at(userLoginKey), at(emailKey),
            at(passwordKey),  at(confirmKey),  at(termsKey)};
}

qsizetype RegistrationForm::perceivedLength(const QString &text)
{
    // Counts grapheme clusters, not QChars: "ab" gives boundaries at 1 and 2, so 2; e plus a
    // combining accent is 2 QChars but 1; empty text gives 0.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QMap<QString, QString> RegistrationForm::check(const RegistrationInput &input)
{
    QMap<QString, QString> errors;
    // The messages are made in the language current at check time and stay as stored.
    const QString required = L::pick(u"مطلوب"_qs, u"Required"_qs);
    // Blank means empty after trimSpacesAndTabs; the texts themselves are sent untrimmed.
    if (trimSpacesAndTabs(input.first).isEmpty())
        errors.insert(key(firstNameKey), required);
    if (trimSpacesAndTabs(input.last).isEmpty())
        errors.insert(key(lastNameKey), required);
    if (trimSpacesAndTabs(input.username).isEmpty())
        errors.insert(key(userLoginKey), required);
    // One at-sign with text before it, a dot after it with text on both
    // sides, and no white space anywhere. The address is checked as typed:
    // a stray space is the student's to see and remove. \z, not $: a
    // trailing line break is white space too.
    static const QRegularExpression address(uR"(\A[^@\s]+@[^@\s]+\.[^@\s]+\z)"_qs,
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (!address.match(input.email).hasMatch())
        errors.insert(key(emailKey), L::pick(u"بريد غير صحيح"_qs, u"Invalid email"_qs));
    // A password of five graphemes or fewer fails, so six is the least accepted; an empty one
    // fails too.
    if (perceivedLength(input.password) <= 5)
        errors.insert(key(passwordKey), L::pick(u"6 حروف على الأقل"_qs, u"At least 6 characters"_qs));
    // Checked even when the password itself failed, so both messages can show at once.
    if (input.password != input.confirm)
        errors.insert(key(confirmKey), L::pick(u"كلمتا المرور مش متطابقتين"_qs, u"Passwords don't match"_qs));
    if (!input.terms)
        errors.insert(key(termsKey), L::pick(u"لازم توافق على الشروط"_qs, u"Please accept the terms"_qs));
    return errors;
}

qint64 RegistrationForm::formSeconds(Clock::time_point opened, Clock::time_point now)
{
    // duration_cast truncates, so 59.9 s gives 59. An `opened` later than `now`, which setOpened
    // allows, gives a negative count that becomes 0. Ninety minutes becomes 3600.
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(now - opened).count();
    return std::clamp<qint64>(seconds, 0, maxFormSeconds);
}

void RegistrationForm::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void RegistrationForm::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void RegistrationForm::setFields(QMap<QString, QString> fields)
{
    if (m_fields == fields)
        return;
    m_fields = std::move(fields);
    Q_EMIT fieldsChanged();
}

void RegistrationForm::setCaptchaKey(std::optional<QString> key)
{
    if (m_captchaKey == key)
        return;
    m_captchaKey = std::move(key);
    Q_EMIT captchaChanged();
}

void RegistrationForm::setVerify(std::optional<QString> message)
{
    if (m_verify == message)
        return;
    m_verify = std::move(message);
    Q_EMIT verifyChanged();
}

void RegistrationForm::submit()
{
    // From the key fetch until the reply, another press does nothing; while the sheet is open busy
    // is false, so pressing again fetches a new key.
    if (m_busy)
        return;
    // A fresh set of messages: the earlier ones, the site's included, go.
    setFields(check(m_input));
    // Local messages stop the send here. Without a model there is no api, and the messages just
    // set stay.
    if (!m_fields.isEmpty() || !m_model)
        return;
    setBusy(true);
    setError(QString());
    // The task runs detached. Its QPointer lets it tell whether the form was destroyed in the
    // meantime.
    fetchKey(QPointer<RegistrationForm>(this), m_model->api());
}

QCoro::Task<> RegistrationForm::fetchKey(QPointer<RegistrationForm> self, AppApi api)
{
    const Result<std::optional<QString>> key = co_await api.signupCaptchaKey();
    // After each co_await the form may be gone, and then nothing more is done.
    if (!self)
        co_return;
    if (!key) {
        self->setError(ApiError::describe(key.error()));
        self->setBusy(false);
    } else if (*key) {
        // The sheet takes over; the form is idle until it yields a token.
        self->setBusy(false);
        self->setCaptchaKey(**key);
    } else {
        // No key means the site wants no captcha: the form goes out at once, and busy stays set.
        self->sendWith(std::nullopt);
    }
}

void RegistrationForm::send(const QString &captcha)
{
    // An empty string counts as no captcha at all.
    sendWith(captcha.isEmpty() ? std::nullopt : std::optional<QString>(captcha));
}

void RegistrationForm::sendWith(std::optional<QString> captcha)
{
    if (!m_model)
        return;
    // Set again because busy was cleared while the captcha sheet was open.
    setBusy(true);
    setError(QString());
    // The input is passed by value, so edits made while the request runs do not change what is
    // sent; the seconds count from m_opened to this moment.
    sendForm(QPointer<RegistrationForm>(this), m_model->api(), m_input, std::move(captcha),
             formSeconds(m_opened, Clock::now()));
}

QCoro::Task<> RegistrationForm::sendForm(QPointer<RegistrationForm> self, AppApi api, RegistrationInput input,
                                         std::optional<QString> captcha, qint64 seconds)
{
    // The texts go exactly as typed; the site trims what it wants to.
    const Result<SignUpOutcome> outcome =
        co_await api.registerAccount(input.first, input.last, input.username, input.email, input.password, input.terms,
                                     std::move(captcha), seconds);
    if (!self)
        co_return;
    if (!outcome) {
        self->refused(outcome.error());
        self->setBusy(false);
        co_return;
    }
    // The account is made but waits for activation. The alert shows the site's message, and the
    // screen stays until confirmVerify.
    if (outcome->kind() == SignUpOutcome::Kind::pendingVerification) {
        self->setVerify(outcome->message());
        self->setBusy(false);
        co_return;
    }
    self->leaveSignedUp();
    // Removing the screen may destroy the form, so self is checked again before setBusy and
    // signedUp.
    if (!self)
        co_return;
    self->setBusy(false);
    Q_EMIT self->signedUp();
}

void RegistrationForm::refused(const ApiError &error)
{
    // The site's messages replace the local ones, each under its field.
    // Messages about something the form has no field for (the captcha, say)
    // would otherwise never be seen: they join the general line.
    QMap<QString, QString> fields;
    QStringList elsewhere;
    for (auto it = error.fields.begin(); it != error.fields.end(); ++it) {
        // A site key "username" becomes user_login and shows under that field. A key outside the
        // seven, such as one for the captcha, puts its non-blank text in `elsewhere`.
        const QString k = formKey(it.key());
        if (shownUnderAField(k))
            fields.insert(k, it.value());
        else if (!it.value().trimmed().isEmpty())
            elsewhere << it.value();
    }
    setFields(std::move(fields));
    QString line = error.friendly().trimmed();
    for (const QString &text : std::as_const(elsewhere)) {
        // A text equal to the whole line so far is skipped. A friendly line "Error" plus one other
        // text gives two lines.
        if (text != line)
            line = line.isEmpty() ? text : line + u'\n' + text;
    }
    // A refusal that says nothing at all still says something.
    if (line.isEmpty() && m_fields.isEmpty())
        line = ApiError::describe(error);
    setError(line);
}

void RegistrationForm::leaveSignedUp()
{
    // Without a router nothing is removed; signedUp still follows in sendForm.
    if (!m_router)
        return;
    // This screen, then the sign-in screen it was opened from, if that is
    // what lies below; a screen of another kind below stays.
    if (removeTopScreen(*m_router, m_tab, Route::Kind::registration))
        removeTopScreen(*m_router, m_tab, Route::Kind::login);
}

void RegistrationForm::captchaSolved(const QString &token)
{
    // A token with no open sheet, because it was already solved or cancelled, is ignored, so one
    // sheet sends the form at most once.
    if (token.isEmpty() || !m_captchaKey)
        return;
    setCaptchaKey(std::nullopt);
    sendWith(token);
}

void RegistrationForm::cancelCaptcha()
{
    // Busy was already cleared when the sheet opened, so the form is idle again.
    setCaptchaKey(std::nullopt);
}

void RegistrationForm::openPrivacy()
{
    if (!m_router || !m_model)
        return;
    // The address is the site's URL plus the privacy page's path for the current language.
    m_router->push(Route::web(m_model->http().siteURL() + path(SitePage::privacy, L::lang()),
                              L::pick(u"سياسة الخصوصية"_qs, u"Privacy policy"_qs), false));
}

void RegistrationForm::confirmVerify()
{
    // Only the registration screen goes here; the sign-in screen below it stays, unlike after a
    // full sign-up.
    setVerify(std::nullopt);
    if (m_router)
        removeTopScreen(*m_router, m_tab, Route::Kind::registration);
}

void RegistrationForm::closeVerify()
{
    // The screen stays, with the form as typed.
    setVerify(std::nullopt);
}

} // namespace tavelin::app
