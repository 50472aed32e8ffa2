#pragma once

#include "api/AppApi.h"
#include "model/Learning.h"
#include "quiz/AnswerStore.h"
#include "quiz/QuizClock.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QLockFile>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tavelin::app {

class QuizSession;

// One answer option as a question card draws it.
struct OptionItem {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
public:
    qint64 id = 0;
    QString title;
    bool selected = false;
};

// The questions of the attempt, in attempt order, each with what the student
// has answered so far. A row changes whenever its answer does.
class QuestionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        QuestionIdRole = Qt::UserRole + 1,
        NumberRole,
        KindRole, // "single", "multiple", "blanks" or "text"
        TitleRole,
        DescriptionRole,
        OptionsRole, // OptionItem values
        TextRole,
        GapsRole,      // one text per gap field
        GapLabelsRole, // the fields' placeholders
        GapSentenceRole,
        MinLinesRole,
        MaxLinesRole,
        AnsweredRole,
    };

    explicit QuestionModel(QuizSession &session);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void answerChanged(int row);

private:
    QuizSession &m_session;
};

// The taking phase of one attempt: the answers given so far, the countdown,
// and the submission. Answers are written through to the device as they are
// given (when a store is set) and come back when the same attempt is taken
// up again.
//
// The countdown runs against a deadline fixed when the attempt arrived (its
// `remainingSeconds` from then), so time spent away from the view, or with
// the app suspended, counts; it ticks only while the view is shown and never
// submits after it has been stopped.
class QuizSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the quiz screen")
    Q_PROPERTY(tavelin::app::QuestionModel *questions READ questions CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount CONSTANT)
    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY answersChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY answersChanged)
    Q_PROPERTY(bool timed READ timed NOTIFY remainingChanged)
    Q_PROPERTY(int remaining READ remainingSeconds NOTIFY remainingChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY remainingChanged)
    Q_PROPERTY(bool lowTime READ lowTime NOTIFY remainingChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    // The note says the submission needs a sign-in (the site ended the
    // student's sign-in meanwhile): the answers wait on screen for it.
    Q_PROPERTY(bool noteAsksSignIn READ noteAsksSignIn NOTIFY noteChanged)
    Q_PROPERTY(bool restored READ restored NOTIFY restoredChanged)
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged)

public:
    QuizSession(AppApi api, Attempt attempt, std::unique_ptr<QuizClock> clock = QuizClock::system(),
                QObject *parent = nullptr);
    ~QuizSession() override;

    // Keeps the answers under `key` from now on and brings back what was kept
    // there before (answers to questions the attempt no longer has are
    // dropped). The attempt's file is held by this session until it goes:
    // a second running copy of the app keeps nothing while this one lives.
    //
    // A choice is written at once; typing at most twice a second (the last
    // text always follows); everything pending on leaving the view, when the
    // app goes to the background, and when the session ends. A write that
    // fails is told on the screen (`saveProblem`) and tried again every few
    // seconds until one succeeds.
    void setStore(AnswerStore store, AnswerStore::Key key);
    static constexpr int typingSaveMs = 500;
    static constexpr int saveRetryMs = 3000;
    // The longest countdown taken as sent; a larger `remainingSeconds` is
    // cut to it (one near the range of a 64-bit number of milliseconds
    // wrapped around and submitted the attempt at once).
    static constexpr qint64 maxRemainingSeconds = 30LL * 24 * 3600;

    const Attempt &attempt() const { return m_attempt; }
    QuestionModel *questions() { return &m_model; }
    int questionCount() const { return int(m_attempt.questions.size()); }

    const QMap<qint64, QuizAnswer> &answers() const { return m_answers; }
    std::optional<QuizAnswer> answer(qint64 question) const;
    // Writing none removes the entry. `typing`: a keystroke in a text field.
    void setAnswer(qint64 question, std::optional<QuizAnswer> answer, bool typing = false);
    int answeredCount() const;
    QString counterText() const;

    // The answer inputs of the question cards.
    Q_INVOKABLE void choose(qint64 question, qint64 option);
    Q_INVOKABLE void toggle(qint64 question, qint64 option);
    Q_INVOKABLE void setText(qint64 question, const QString &text);
    Q_INVOKABLE void setGap(qint64 question, int index, const QString &text);

    // The submit button: asks first while questions are unanswered.
    Q_INVOKABLE void requestSubmit();
    Q_INVOKABLE void cancelConfirm();
    // Sends the answers; does nothing while a submission is running.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void dismissNote();

    // The taking view was shown, or went away.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // The app went to the background (answers written at once) or came back
    // (the countdown catches up with the time the device slept).
    void applicationStateChanged(Qt::ApplicationState state);
    // Writes what has not been written yet.
    void flush();

    bool timed() const { return m_remaining.has_value(); }
    std::optional<int> remaining() const { return m_remaining; }
    int remainingSeconds() const { return m_remaining.value_or(0); }
    QString clockText() const;
    bool lowTime() const { return m_remaining && *m_remaining <= 59; }
    bool sending() const { return m_sending; }
    bool confirming() const { return m_confirming; }
    QString note() const { return m_note; }
    bool noteAsksSignIn() const { return m_noteAsksSignIn; }
    bool restored() const { return m_restored; }
    // Why the answers are not (all) on the device; empty when they are.
    QString saveProblem() const { return m_saveProblem; }

    // What a submission sends: every question id in attempt order, and the
    // answered entries only.
    QList<qint64> questionIds() const;
    QMap<qint64, QuizAnswer> answeredEntries() const;

Q_SIGNALS:
    void answersChanged();
    void remainingChanged();
    void sendingChanged();
    void confirmingChanged();
    void noteChanged();
    void restoredChanged();
    void saveProblemChanged();
    // The graded result of a successful submission.
    void finished(const tavelin::QuizResult &result);
    // The site had closed the attempt already: graded from a submission
    // whose answer never arrived, or ended by its time limit. Nothing is
    // left to send; its result is among the quiz's earlier attempts.
    void closedBefore();

private:
    friend class QuestionModel;

    int rowOf(qint64 question) const;
    const Question *question(qint64 id) const;
    // Typing waits for the next free moment; anything else is written now.
    void persist(bool typing);
    void write();
    void setSaveProblem(QString problem);
    static QString openElsewhereText();
    void tick();
    // Reads the clock; true when time is up.
    bool updateRemaining();
    void setRemaining(std::optional<int> remaining);
    void setSending(bool sending);
    void setConfirming(bool confirming);
    void setNote(QString note);
    // The answers kept on the device go, once the site has graded them.
    void forgetKept();
    static QCoro::Task<> send(QPointer<QuizSession> self, AppApi api, qint64 attempt, QList<qint64> ids,
                              QMap<qint64, QuizAnswer> answers);

    AppApi m_api;
    Attempt m_attempt;
    std::unique_ptr<QuizClock> m_clock;
    QuestionModel m_model{*this};
    QMap<qint64, QuizAnswer> m_answers;
    std::optional<AnswerStore> m_store;
    AnswerStore::Key m_key;
    std::unique_ptr<QLockFile> m_lock;
    bool m_lockedOut = false; // another copy of the app holds the attempt's file
    bool m_unsaved = false;
    QTimer m_saveTimer;  // the typing pause
    QTimer m_retryTimer; // after a failed write
    QElapsedTimer m_sinceWrite;
    QString m_saveProblem;
    std::optional<qint64> m_deadline; // on the clock's scale; none without a countdown
    std::optional<int> m_remaining;
    bool m_shown = false;
    bool m_sending = false;
    bool m_confirming = false;
    bool m_restored = false;
    QString m_note;
    bool m_noteAsksSignIn = false;
};

} // namespace tavelin::app
