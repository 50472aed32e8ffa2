/*
 * Runs the certificate check behind its screen: setNumber and isValid gate check, which hides the
 * keyboard, clears the last outcome and starts run. run stores either the site's reply or an error
 * message and clears busy. The outcome, not-found text, rows and statement are all read from the
 * stored reply, so they change together with stateChanged.
 */
#include "content/VerifyForm.h"

#include "app/AppModel.h"
#include "common/Lang.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRegularExpression>

namespace tavelin::app {

VerifyForm::VerifyForm(QObject *parent) : QObject(parent) {}

void VerifyForm::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    Q_EMIT appChanged();
}

bool VerifyForm::isValid(const QString &number)
{
    // \A and \z: "$" would also match before a final line break.
    static const QRegularExpression pattern(u"\\A[A-Za-z0-9-]+\\z"_qs);
    return pattern.match(number).hasMatch();
}

QList<VerifyForm::Row> VerifyForm::foundRows(const Certificate &certificate)
{
    // Labels are picked in the current language; example: a certificate with no English name gives
    // three rows, the English-name row skipped.
    const std::pair<QString, const QString *> all[] = {
        {L::pick(u"الاسم"_qs, u"Name"_qs), &certificate.nameAr},
        {L::pick(u"الاسم بالإنجليزية"_qs, u"Name (English)"_qs), &certificate.nameEn},
        {L::pick(u"رقم الشهادة"_qs, u"Number"_qs), &certificate.number},
        {L::pick(u"التخصص"_qs, u"Specialization"_qs), &certificate.specialization},
    };
    QList<Row> out;
    for (const auto &[label, value] : all) {
        if (!value->isEmpty())
            out.append(Row{label, *value});
    }
    return out;
}

QString VerifyForm::notFoundMessage(const QString &siteMessage)
{
    return siteMessage.isEmpty() ? L::pick(u"مفيش شهادة بالرقم ده."_qs, u"No certificate with this number."_qs)
                                 : siteMessage;
}

void VerifyForm::setNumber(const QString &number)
{
    if (m_number == number)
        return;
    m_number = number;
    Q_EMIT numberChanged();
}

VerifyForm::Outcome VerifyForm::outcome() const
{
    // None before any reply, while a check runs, and after a failed one.
    if (!m_result)
        return None;
    return m_result->isFound() ? Found : NotFound;
}

QString VerifyForm::notFoundText() const
{
    return m_result && !m_result->isFound() ? notFoundMessage(m_result->message()) : QString();
}

QVariantList VerifyForm::rows() const
{
    QVariantList out;
    if (!m_result || !m_result->isFound())
        return out;
    for (const Row &row : foundRows(m_result->certificate()))
        out.append(QVariantMap{{u"label"_qs, row.label}, {u"value"_qs, row.value}});
    return out;
}

QString VerifyForm::statement() const
{
    return m_result && m_result->isFound() ? m_result->certificate().statement : QString();
}

void VerifyForm::check()
{
    if (m_busy || !valid())
        return;
    // Once set, by setSite or by the first check, the site is kept, so a later setApp does not
    // change where checks go.
    if (!m_site) {
        if (!m_app)
            return;
        m_site = m_app->site();
    }
    if (QInputMethod *keyboard = QGuiApplication::inputMethod())
        keyboard->hide();
    m_busy = true;
    // Both are cleared so neither an old outcome nor an old error shows while the new check runs.
    m_error.reset();
    m_result.reset();
    Q_EMIT stateChanged();
    // run receives its own site object, number and language, so editing the number during the
    // check does not change what was sent.
    run(QPointer<VerifyForm>(this), *m_site, m_number, L::lang());
}

QCoro::Task<> VerifyForm::run(QPointer<VerifyForm> self, SiteApi site, QString number, Lang lang)
{
    Result<CertificateCheck> outcome = co_await site.verifyCertificate(std::move(number), lang);
    // The form may have been destroyed during the request.
    if (!self)
        co_return;
    // Exactly one of the reply and the error is set by a finished check.
    if (outcome)
        self->m_result = std::move(outcome).value();
    else
        self->m_error = ApiError::describe(outcome.error());
    self->m_busy = false;
    Q_EMIT self->stateChanged();
}

} // namespace tavelin::app
