/*
 * Drives the quiz screen for QML through three phases read off its state: intro while no attempt
 * exists, taking once start has opened one, and result after the session reports finished. The
 * quiz record is fetched by a LoadState whose key joins the quiz id and a round counter, so both
 * setQuizId and again trigger a fresh fetch; loaded then prunes stored answers. began hands the
 * attempt to a QuizSession, backed by an AnswerStore when a user is signed in, and dropSession
 * retires that session whenever the phase moves on.
 */
#include "quiz/QuizScreen.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "net/Session.h"
#include "router/Router.h"

namespace tavelin::app {

namespace {

// Wraps the quiz record in a QVariant, the form LoadState carries; an API error is passed through
// unchanged.
QCoro::Task<Result<QVariant>> fetchQuiz(AppApi api, qint64 id)
{
    Result<QuizInfo> quiz = co_await api.quiz(id);
    if (!quiz)
        co_return quiz.error();
    co_return QVariant::fromValue(std::move(quiz).value());
}

// The failure returned when the screen or its model is gone, so the load ends instead of touching
// a missing object.
QCoro::Task<Result<QVariant>> noModel()
{
    co_return ApiError::network(QString());
}

template <class T> QVariantList variants(const QList<T> &items)
{
    QVariantList out;
    for (const T &item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

} // namespace

QuizScreen::QuizScreen(QObject *parent) : QObject(parent), m_load(new LoadState(this))
{
    // The QPointer lets a load that runs after the screen is destroyed detect that and give up.
    m_load->setLoad([self = QPointer<QuizScreen>(this)]() {
        if (!self || !self->m_model)
            return noModel();
        return fetchQuiz(self->m_model->api(), self->m_quizId);
    });
    connect(m_load, &LoadState::statusChanged, this, &QuizScreen::loaded);
    m_load->setKey(loadKey());
}

QuizScreen::~QuizScreen() = default;

void QuizScreen::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

void QuizScreen::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

void QuizScreen::setQuizId(qint64 id)
{
    if (m_quizId == id)
        return;
    m_quizId = id;
    Q_EMIT quizIdChanged();
    m_load->setKey(loadKey());
}

QString QuizScreen::loadKey() const
{
    // Quiz 12 in round 0 gives "12-0"; again moves it to "12-1", a new key, so the same quiz is
    // fetched again.
    return QString::number(m_quizId) + u'-' + QString::number(m_round);
}

AnswerStore QuizScreen::answerStore() const
{
    const QString directory = m_answerDirectory.isEmpty() ? AnswerStore::defaultDirectory() : m_answerDirectory;
    // Without a model there is no site URL, so the files go straight into the directory with no
    // site folder.
    return AnswerStore(directory, m_model ? m_model->http().siteURL() : QString());
}

qint64 QuizScreen::userId() const
{
    // 0 means nobody is signed in, which every AnswerStore method treats as having no files.
    if (!m_model || !m_model->session().user())
        return 0;
    return m_model->session().user()->id;
}

void QuizScreen::loaded()
{
    // While loading or after a failure, the previous info and the stored answers are left
    // untouched.
    if (m_load->status() != LoadState::Ready)
        return;
    m_info = m_load->value().value<QuizInfo>();
    Q_EMIT infoChanged();
    // Answers kept for attempts the site no longer holds open are of no use
    // to anyone; the attempt on screen (or the open one) keeps its own.
    const std::optional<qint64> keep = m_attempt ? std::optional<qint64>(m_attempt->id) : m_info->openAttemptId;
    answerStore().removeOthers(userId(), m_quizId, keep);
}

QuizIntro QuizScreen::intro() const
{
    QuizIntro out;
    if (!m_info)
        return out;
    out.title = m_info->title;
    out.descriptionHtml = m_info->descriptionHtml.value_or(QString());
    out.facts = variants(QuizRules::facts(*m_info));
    out.onWebsite = !m_info->native.value_or(true);
    out.startLabel = QuizRules::startLabel(*m_info);
    out.startBlocked = QuizRules::startBlocked(*m_info);
    out.attempts = variants(QuizRules::earlierAttempts(*m_info));
    return out;
}

QString QuizScreen::phase() const
{
    if (m_attempt && m_result)
        return u"result"_qs;
    if (m_attempt)
        return u"taking"_qs;
    return u"intro"_qs;
}

QuizOutcome QuizScreen::outcome() const
{
    QuizOutcome out;
    if (!m_result || !m_attempt)
        return out;
    const QuizResultBody &r = m_result->result;
    // Uses the info as it was when the attempt began, so attemptsUsed does not yet count this
    // attempt, as attemptsLeftAfter expects. Failing that, it falls back to the current info, or
    // to an empty record.
    const QuizInfo quiz = m_infoAtStart.value_or(m_info.value_or(QuizInfo{}));
    out.percent = QuizRules::fmt(r.percent) + u'%';
    out.fraction = QuizRules::ringFraction(r.percent);
    out.tone = QuizRules::outcomeTone(r.passed);
    out.headline = QuizRules::headline(r);
    out.scoreLine = QuizRules::scoreLine(r);
    out.tryAgain = QuizRules::showsTryAgain(r, quiz);
    out.hasReview = !r.review.isEmpty();
    out.review = variants(QuizRules::reviewRows(r, *m_attempt));
    return out;
}

void QuizScreen::start()
{
    // The same conditions that disable the button.
    if (!m_info || m_starting || QuizRules::startBlocked(*m_info))
        return;
    if (!m_info->native.value_or(true)) {
        if (m_router)
            m_router->push(Route::web(m_info->link, m_info->title, true));
        return;
    }
    if (!m_model)
        return;
    setStarting(true);
    // starting is raised before the request, so a second tap is stopped by the check above until
    // startTask lowers it again.
    startTask(QPointer<QuizScreen>(this), m_model->api(), m_quizId);
}

QCoro::Task<> QuizScreen::startTask(QPointer<QuizScreen> self, AppApi api, qint64 quizId)
{
    Result<Attempt> attempt = co_await api.startQuiz(quizId);
    // The screen may have been destroyed while the request ran; in that case nothing is touched.
    if (!self)
        co_return;
    // Lowered on both success and failure, before the error note or the new session.
    self->setStarting(false);
    if (!attempt) {
        self->setNote(ApiError::describe(attempt.error()));
        co_return;
    }
    self->began(std::move(attempt).value());
}

void QuizScreen::began(Attempt attempt)
{
    // Any earlier session is retired before the new one replaces m_session.
    dropSession();
    m_infoAtStart = m_info;
    m_attempt = attempt;
    m_result.reset();
    auto *session = new QuizSession(m_model->api(), std::move(attempt), QuizClock::system(), this);
    // The store key is this user, this quiz and the new attempt's id, the same name that
    // removeOthers spares when loaded runs again.
    if (const qint64 user = userId())
        session->setStore(answerStore(), {user, m_quizId, m_attempt->id});
    connect(session, &QuizSession::finished, this, &QuizScreen::finished);
    connect(session, &QuizSession::closedBefore, this, [this] {
        // Back to a fresh introduction, which lists the attempt with its score.
        again();
        // The note is set after again, which does not clear it, so it shows over the fresh
        // introduction.
        setNote(L::pick(u"المحاولة دي اتسلّمت قبل كده، ونتيجتها في محاولاتك السابقة."_qs,
                        u"This attempt was already submitted; its result is under your previous attempts."_qs));
    });
    m_session = session;
    Q_EMIT phaseChanged();
}

void QuizScreen::finished(const QuizResult &result)
{
    m_result = result;
    // The taking view goes; its session with it, once the signal is done.
    dropSession();
    Q_EMIT phaseChanged();
}

void QuizScreen::again()
{
    m_result.reset();
    m_attempt.reset();
    m_infoAtStart.reset();
    dropSession();
    // Bumping the round changes the load key, so the quiz record, with its attempt counts, is
    // fetched again.
    ++m_round;
    Q_EMIT phaseChanged();
    m_load->setKey(loadKey());
}

void QuizScreen::leave()
{
    if (m_router)
        m_router->back();
}

void QuizScreen::dismissNote()
{
    setNote(QString());
}

void QuizScreen::dropSession()
{
    if (m_session) {
        // disappear is called first, then deletion is deferred, so a session whose own signal led
        // here is not deleted mid-emit.
        m_session->disappear();
        m_session->deleteLater();
    }
    m_session = nullptr;
}

void QuizScreen::setStarting(bool starting)
{
    if (m_starting == starting)
        return;
    m_starting = starting;
    Q_EMIT startingChanged();
}

void QuizScreen::setNote(QString note)
{
    if (m_note == note)
        return;
    m_note = std::move(note);
    Q_EMIT noteChanged();
}

} // namespace tavelin::app
