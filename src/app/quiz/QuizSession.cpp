/*
 * Implements the question list that the taking view draws and the session that holds one attempt's
 * answers, countdown and submission. The answer inputs (choose, toggle, setText, setGap) all go
 * through setAnswer, which updates the in-memory map, asks persist to write now or after the
 * typing pause, refreshes that question's row and emits answersChanged. setStore takes the
 * attempt's file lock and brings back kept answers. The countdown counts toward a deadline fixed
 * in the constructor, and reaching zero submits. The send coroutine ends in one of three ways:
 * closedBefore, a note on screen, or finished.
 */
#include "quiz/QuizSession.h"

#include "common/Lang.h"
#include "components/LoadState.h"
#include "net/Session.h"
#include "quiz/QuizRules.h"
#include "text/Format.h"

#include <QGuiApplication>

#include <algorithm>

namespace tavelin::app {

// ---- QuestionModel ----

QuestionModel::QuestionModel(QuizSession &session) : m_session(session) {}

int QuestionModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_session.m_attempt.questions.size());
}

QVariant QuestionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Question &q = m_session.m_attempt.questions.at(index.row());
    // The answer is looked up once per call and shared by the answer-dependent roles below.
    const std::optional<QuizAnswer> answer = m_session.answer(q.id);
    switch (role) {
    case QuestionIdRole:
        return q.id;
    case NumberRole:
        return index.row() + 1;
    case KindRole:
        return QuizRules::inputKind(q.type);
    case TitleRole:
        return q.title;
    case DescriptionRole:
        return q.descriptionHtml.value_or(QString());
    case OptionsRole: {
        const QString kind = QuizRules::inputKind(q.type);
        const QList<qint64> chosen = QuizRules::chosenOptions(answer);
        const auto *single = answer ? std::get_if<QuizAnswer::Choice>(&answer->value()) : nullptr;
        QVariantList options;
        for (const AnswerOption &o : q.answers) {
            // Multiple-choice questions check the list of chosen ids. Every other kind is selected
            // only when the answer holds a single Choice of this option.
            const bool selected = kind == u"multiple" ? chosen.contains(o.id) : (single && single->option == o.id);
            options.append(QVariant::fromValue(OptionItem{o.id, QuizRules::optionTitle(o.title), selected}));
        }
        return options;
    }
    case TextRole: {
        const auto *text = answer ? std::get_if<QuizAnswer::Text>(&answer->value()) : nullptr;
        return text ? text->text : QString();
    }
    case GapsRole: {
        const int n = QuizRules::gapCount(q.blanks);
        // Pads with empty texts and cuts to the gap count, so the view always gets exactly n
        // fields. For example, with n = 3, kept ["a", "b"] becomes ["a", "b", ""], and four kept
        // gaps are cut to the first three.
        QStringList gaps = QuizRules::currentGaps(answer, n);
        while (gaps.size() < n)
            gaps.append(QString());
        return gaps.mid(0, n);
    }
    case GapLabelsRole: {
        QStringList labels;
        for (int k = 0; k < QuizRules::gapCount(q.blanks); ++k)
            labels.append(L::pick(u"الفراغ "_qs, u"Blank "_qs) + QString::number(k + 1));
        return labels;
    }
    case GapSentenceRole:
        return QuizRules::gapSentence(q.blankText);
    case MinLinesRole:
        return QuizRules::minLines(q.type);
    case MaxLinesRole:
        return QuizRules::maxLines(q.type);
    case AnsweredRole:
        return answer && answer->isAnswered();
    }
    return {};
}

QHash<int, QByteArray> QuestionModel::roleNames() const
{
    return {{QuestionIdRole, "questionId"}, {NumberRole, "number"},       {KindRole, "kind"},
            {TitleRole, "title"},           {DescriptionRole, "descriptionHtml"}, {OptionsRole, "options"},
            {TextRole, "text"},             {GapsRole, "gaps"},           {GapLabelsRole, "gapLabels"},
            {GapSentenceRole, "gapSentence"}, {MinLinesRole, "minLines"}, {MaxLinesRole, "maxLines"},
            {AnsweredRole, "answered"}};
}

void QuestionModel::answerChanged(int row)
{
    // rowOf gives -1 for a question the attempt lacks, so such a change refreshes no row.
    if (row < 0 || row >= rowCount())
        return;
    // Only the answer-dependent roles: a text field bound to `text` is not
    // reset under the cursor by a change of something else.
    Q_EMIT dataChanged(index(row), index(row), {OptionsRole, TextRole, GapsRole, AnsweredRole});
}

// ---- QuizSession ----

QuizSession::QuizSession(AppApi api, Attempt attempt, std::unique_ptr<QuizClock> clock, QObject *parent)
    : QObject(parent), m_api(std::move(api)), m_attempt(std::move(attempt)), m_clock(std::move(clock))
{
    // The deadline is now plus the clamped seconds in milliseconds. For example, 90 seconds gives
    // now + 90000, and a negative value gives now. Without remainingSeconds there is no deadline
    // and the attempt is untimed.
    if (m_attempt.remainingSeconds)
        m_deadline = m_clock->now() + std::clamp<qint64>(*m_attempt.remainingSeconds, 0, maxRemainingSeconds) * 1000;
    m_saveTimer.setSingleShot(true);
    // The save timer ends a typing pause by writing.
    connect(&m_saveTimer, &QTimer::timeout, this, &QuizSession::write);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(saveRetryMs);
    // A retry goes through flush, so it writes only while something is still unsaved.
    connect(&m_retryTimer, &QTimer::timeout, this, &QuizSession::flush);
    // The cast is null under a plain QCoreApplication; the session then never hears about
    // background changes or a quit.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, &QuizSession::applicationStateChanged);
        // A quit writes too (the view's own goodbye may come too late).
        connect(gui, &QCoreApplication::aboutToQuit, this, &QuizSession::flush);
    }
}

QuizSession::~QuizSession()
{
    // The clock is stopped first so no tick can submit during destruction; then pending answers
    // are written.
    m_clock->stop();
    flush();
}

void QuizSession::setStore(AnswerStore store, AnswerStore::Key key)
{
    m_store = std::move(store);
    m_key = key;
    // Answers are still loaded below when another copy holds the lock; they just cannot be written
    // from here.
    m_lock = m_store->lock(m_key, &m_lockedOut);
    if (m_lockedOut)
        setSaveProblem(openElsewhereText());
    const std::optional<QMap<qint64, QuizAnswer>> kept = m_store->load(m_key);
    if (!kept)
        return;
    bool any = false;
    for (auto it = kept->begin(); it != kept->end(); ++it) {
        // Kept answers to questions the attempt no longer has are skipped.
        if (!question(it.key()))
            continue;
        m_answers.insert(it.key(), it.value());
        any = true;
    }
    if (!any)
        return;
    // Every row is refreshed because any of them may have gained an answer. restored is set only
    // when at least one kept answer survived.
    for (int row = 0; row < questionCount(); ++row)
        m_model.answerChanged(row);
    m_restored = true;
    Q_EMIT restoredChanged();
    Q_EMIT answersChanged();
}

std::optional<QuizAnswer> QuizSession::answer(qint64 question) const
{
    const auto it = m_answers.constFind(question);
    if (it == m_answers.constEnd())
        return std::nullopt;
    return *it;
}

void QuizSession::setAnswer(qint64 question, std::optional<QuizAnswer> answer, bool typing)
{
    // An unchanged answer causes no write and no signals.
    if (this->answer(question) == answer)
        return;
    if (answer)
        m_answers.insert(question, std::move(*answer));
    else
        m_answers.remove(question);
    // The write comes before the row refresh and signal, so the device is updated first for
    // non-typing changes.
    persist(typing);
    m_model.answerChanged(rowOf(question));
    Q_EMIT answersChanged();
}

int QuizSession::answeredCount() const
{
    int n = 0;
    for (const Question &q : m_attempt.questions) {
        const auto it = m_answers.constFind(q.id);
        // An entry that exists but is not answered (isAnswered false) does not count. Only the
        // attempt's own questions are counted.
        if (it != m_answers.constEnd() && it->isAnswered())
            ++n;
    }
    return n;
}

QString QuizSession::counterText() const
{
    const QString answered = QString::number(answeredCount());
    const QString count = QString::number(questionCount());
    return L::pick(u"أجبت "_qs + answered + u" من "_qs + count, u"Answered "_qs + answered + u" of "_qs + count);
}

void QuizSession::choose(qint64 question, qint64 option)
{
    setAnswer(question, QuizAnswer::choice(option));
}

void QuizSession::toggle(qint64 question, qint64 option)
{
    setAnswer(question, QuizRules::toggledChoice(answer(question), option));
}

void QuizSession::setText(qint64 question, const QString &text)
{
    setAnswer(question, QuizAnswer::text(text), true);
}

void QuizSession::setGap(qint64 question, int index, const QString &text)
{
    const Question *q = this->question(question);
    if (!q)
        return;
    // The gap list is rebuilt to the question's gap count around the edited index. Unknown
    // questions are ignored.
    setAnswer(question,
              QuizAnswer::blanks(QuizRules::editedGaps(answer(question), QuizRules::gapCount(q->blanks), index, text)),
              true);
}

void QuizSession::requestSubmit()
{
    // With any question unanswered, this only opens the confirmation; nothing is sent.
    if (answeredCount() < questionCount())
        setConfirming(true);
    else
        submit();
}

void QuizSession::cancelConfirm()
{
    setConfirming(false);
}

void QuizSession::forgetKept()
{
    // Without a store, or while another copy holds the file, nothing on the device belongs to this
    // session, so the file is left alone.
    if (!m_store || m_lockedOut)
        return;
    // Graded: nothing is left to keep, and the file is free again.
    m_saveTimer.stop();
    m_retryTimer.stop();
    m_unsaved = false;
    m_store->remove(m_key);
    // Dropping the lock frees the attempt's file.
    m_lock.reset();
    setSaveProblem(QString());
}

void QuizSession::dismissNote()
{
    m_noteAsksSignIn = false;
    setNote(QString());
}

QList<qint64> QuizSession::questionIds() const
{
    QList<qint64> ids;
    for (const Question &q : m_attempt.questions)
        ids.append(q.id);
    return ids;
}

QMap<qint64, QuizAnswer> QuizSession::answeredEntries() const
{
    QMap<qint64, QuizAnswer> out;
    for (auto it = m_answers.begin(); it != m_answers.end(); ++it) {
        if (it->isAnswered())
            out.insert(it.key(), it.value());
    }
    return out;
}

void QuizSession::submit()
{
    // Guards against a second submission, for example a time-up while the button's request runs.
    if (m_sending)
        return;
    flush(); // what is sent is on the device too, should the sending fail
    setConfirming(false);
    setSending(true);
    // The coroutine is started and not awaited. The QPointer lets it notice if the session is
    // deleted meanwhile.
    send(QPointer<QuizSession>(this), m_api, m_attempt.id, questionIds(), answeredEntries());
}

QCoro::Task<> QuizSession::send(QPointer<QuizSession> self, AppApi api, qint64 attempt, QList<qint64> ids,
                                QMap<qint64, QuizAnswer> answers)
{
    Result<QuizResult> result = co_await api.submitQuiz(attempt, std::move(ids), std::move(answers));
    // The session went away while the request ran: nothing is touched.
    if (!self)
        co_return;
    // An attempt the site has already closed is handled apart from other failures. Its kept
    // answers are dropped, since nothing can be sent again.
    if (!result && result.error().code == u"tn_app_attempt_closed") {
        self->forgetKept();
        self->setSending(false);
        Q_EMIT self->closedBefore();
        co_return;
    }
    if (!result) {
        // Everything stays as it was, on screen and on the device: the
        // student sends again with the button. Refused because nobody is
        // signed in any more (the site no longer took the token): said in
        // the app's language, and the student signs in first.
        const QPointer<Session> session = self->m_api.http().session();
        const bool signIn = LoadState::wantsSignIn(result.error(), session && session->signedIn());
        self->m_noteAsksSignIn = signIn;
        self->setNote(signIn ? L::pick(u"سجّل الدخول تاني بحساب الموقع علشان تسلّم إجاباتك. إجاباتك لسه موجودة."_qs,
                                       u"Sign in again with your website account to submit your answers. They are still here."_qs)
                             : ApiError::describe(result.error()));
        self->setSending(false);
        co_return;
    }
    self->forgetKept();
    // A handler of finished may delete the session, hence the check of self before touching it
    // again.
    Q_EMIT self->finished(*result);
    if (self)
        self->setSending(false);
}

void QuizSession::appear()
{
    m_shown = true;
    // Untimed: remaining is cleared, so timed reads false and no clock runs.
    if (!m_deadline) {
        setRemaining(std::nullopt);
        return;
    }
    // If the time ran out while the view was away, showing it submits at once without starting the
    // clock.
    if (updateRemaining()) {
        submit();
        return;
    }
    // The callback holds this. disappear and the destructor stop the clock before the session
    // stops listening.
    m_clock->start([this] { tick(); });
}

void QuizSession::disappear()
{
    m_shown = false;
    m_clock->stop();
    flush();
}

void QuizSession::applicationStateChanged(Qt::ApplicationState state)
{
    // Any state other than active (inactive, hidden, suspended) writes pending answers.
    if (state != Qt::ApplicationActive) {
        flush();
        return;
    }
    // Back from the background, or from a sleep: the time gone is read off
    // the clock at once, not a second later.
    if (m_shown && m_deadline && !m_sending)
        tick();
}

void QuizSession::tick()
{
    // A tick that arrives after the view was hidden does nothing.
    if (!m_shown)
        return;
    if (updateRemaining()) {
        // The clock is stopped before submitting, so no later tick submits again.
        m_clock->stop();
        submit();
    }
}

bool QuizSession::updateRemaining()
{
    // Callers make sure a deadline exists before this dereference.
    const qint64 left = *m_deadline - m_clock->now();
    // To the nearest second, so a tick a few milliseconds early or late
    // still shows the second it stands for.
    const int seconds = left <= 0 ? 0 : int(std::min<qint64>((left + 500) / 1000, std::numeric_limits<int>::max()));
    // Worked values: 1499 ms left shows 1, 1500 ms shows 2, and 400 ms rounds to 0, which counts
    // as time up.
    setRemaining(seconds);
    return seconds <= 0;
}

QString QuizSession::clockText() const
{
    return m_remaining ? Format::clock(*m_remaining) : QString();
}

int QuizSession::rowOf(qint64 question) const
{
    for (int i = 0; i < questionCount(); ++i) {
        if (m_attempt.questions[i].id == question)
            return i;
    }
    return -1;
}

const Question *QuizSession::question(qint64 id) const
{
    const int row = rowOf(id);
    // The returned pointer points into the attempt's question list.
    return row < 0 ? nullptr : &m_attempt.questions[row];
}

void QuizSession::persist(bool typing)
{
    // Without a store, answers live only in memory and m_unsaved stays false.
    if (!m_store)
        return;
    m_unsaved = true;
    if (!typing) {
        write();
        return;
    }
    if (m_saveTimer.isActive())
        return; // the pending write takes this change along
    // Before the first write, since counts as a full pause, so the first keystroke writes at once.
    // If 200 ms have passed since the last write, the timer waits 300 ms more.
    const qint64 since = m_sinceWrite.isValid() ? m_sinceWrite.elapsed() : typingSaveMs;
    if (since >= typingSaveMs)
        write();
    else
        m_saveTimer.start(int(typingSaveMs - since));
}

void QuizSession::flush()
{
    if (m_unsaved)
        write();
}

void QuizSession::write()
{
    // This write covers any pending typing pause.
    m_saveTimer.stop();
    if (!m_store || !m_unsaved)
        return;
    // The lock is taken again here, since the other copy may have quit since.
    if (!m_lock) {
        // Another copy held the file; it may have gone since. (A lock that
        // could not be written at all is no reason not to try the file.)
        m_lock = m_store->lock(m_key, &m_lockedOut);
        if (m_lockedOut) {
            setSaveProblem(openElsewhereText());
            // The retry timer keeps trying every saveRetryMs while the file is held elsewhere; the
            // answers stay unsaved.
            m_retryTimer.start();
            return;
        }
    }
    // Timed from this attempt to write, even if it fails, so typing spacing counts from it.
    m_sinceWrite.start();
    // An empty answer set removes the file instead of saving an empty map. A removal always counts
    // as written.
    const bool written = m_answers.isEmpty() ? (m_store->remove(m_key), true) : m_store->save(m_key, m_answers);
    if (!written) {
        setSaveProblem(L::pick(u"مقدرناش نحفظ إجاباتك على الجهاز ده. هنحاول تاني لوحدنا، وإجاباتك لسه قدامك."_qs,
                               u"Your answers couldn't be saved on this device. We'll keep trying; your answers are still here."_qs));
        m_retryTimer.start();
        return;
    }
    // Success clears the unsaved flag, stops retrying and clears any shown problem.
    m_unsaved = false;
    m_retryTimer.stop();
    setSaveProblem(QString());
}

QString QuizSession::openElsewhereText()
{
    return L::pick(u"الاختبار ده مفتوح في نسخة تانية من التطبيق، فإجاباتك هنا مش بتتحفظ على الجهاز."_qs,
                   u"This quiz is open in another copy of the app, so your answers here aren't saved on this device."_qs);
}

void QuizSession::setSaveProblem(QString problem)
{
    // This setter, and the ones below it, emit a signal only when the value really changes.
    if (m_saveProblem == problem)
        return;
    m_saveProblem = std::move(problem);
    Q_EMIT saveProblemChanged();
}

void QuizSession::setRemaining(std::optional<int> remaining)
{
    if (m_remaining == remaining)
        return;
    m_remaining = remaining;
    Q_EMIT remainingChanged();
}

void QuizSession::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    Q_EMIT sendingChanged();
}

void QuizSession::setConfirming(bool confirming)
{
    if (m_confirming == confirming)
        return;
    m_confirming = confirming;
    Q_EMIT confirmingChanged();
}

void QuizSession::setNote(QString note)
{
    if (m_note == note)
        return;
    m_note = std::move(note);
    Q_EMIT noteChanged();
}

} // namespace tavelin::app
