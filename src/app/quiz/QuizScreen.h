#pragma once

#include "app/AppModel.h"
#include "components/LoadState.h"
#include "model/Learning.h"
#include "quiz/QuizRules.h"
#include "quiz/QuizSession.h"
#include "router/Router.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin::app {

// The quiz description as the introduction draws it.
struct QuizIntro {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString descriptionHtml MEMBER descriptionHtml CONSTANT)
    Q_PROPERTY(QVariantList facts MEMBER facts CONSTANT)
    Q_PROPERTY(bool onWebsite MEMBER onWebsite CONSTANT)
    Q_PROPERTY(QString startLabel MEMBER startLabel CONSTANT)
    Q_PROPERTY(bool startBlocked MEMBER startBlocked CONSTANT)
    Q_PROPERTY(QVariantList attempts MEMBER attempts CONSTANT)
public:
    QString title;
    QString descriptionHtml;
    QVariantList facts; // QuizFact
    bool onWebsite = false; // taken on the quiz's web page
    QString startLabel;
    bool startBlocked = false;
    QVariantList attempts; // AttemptRow
};

// The graded attempt as the result phase draws it.
struct QuizOutcome {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString percent MEMBER percent CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString headline MEMBER headline CONSTANT)
    Q_PROPERTY(QString scoreLine MEMBER scoreLine CONSTANT)
    Q_PROPERTY(bool tryAgain MEMBER tryAgain CONSTANT)
    Q_PROPERTY(bool hasReview MEMBER hasReview CONSTANT)
    Q_PROPERTY(QVariantList review MEMBER review CONSTANT)
public:
    QString percent; // "75%"
    double fraction = 0;
    QString tone;
    QString headline;
    QString scoreLine;
    bool tryAgain = false;
    bool hasReview = false;
    QVariantList review; // ReviewRow
};

// The quiz screen: loads the quiz description, starts (or resumes) an
// attempt, hands it to a taking session, and keeps the graded result.
// The phase follows from what it holds: a result and an attempt -> "result",
// an attempt -> "taking", otherwise "intro".
class QuizScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(tavelin::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(qint64 quizId READ quizId WRITE setQuizId NOTIFY quizIdChanged)
    Q_PROPERTY(tavelin::app::LoadState *load READ load CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY infoChanged)
    Q_PROPERTY(QVariant intro READ introValue NOTIFY infoChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(tavelin::app::QuizSession *session READ session NOTIFY phaseChanged)
    Q_PROPERTY(QVariant outcome READ outcomeValue NOTIFY phaseChanged)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)

public:
    explicit QuizScreen(QObject *parent = nullptr);
    ~QuizScreen() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    Router *router() const { return m_router; }
    void setRouter(Router *router);
    qint64 quizId() const { return m_quizId; }
    void setQuizId(qint64 id);
    // Where attempts in progress keep their answers (the app's data folder
    // unless set).
    void setAnswerDirectory(QString directory) { m_answerDirectory = std::move(directory); }

    LoadState *load() const { return m_load; }
    // "12-0": the quiz id and the number of "Try again"s.
    QString loadKey() const;
    const std::optional<QuizInfo> &info() const { return m_info; }
    QString title() const { return m_info ? m_info->title : QString(); }
    QuizIntro intro() const;
    QVariant introValue() const { return QVariant::fromValue(intro()); }

    QString phase() const;
    QuizSession *session() const { return m_session; }
    const std::optional<Attempt> &attempt() const { return m_attempt; }
    const std::optional<QuizResult> &result() const { return m_result; }
    QuizOutcome outcome() const;
    QVariant outcomeValue() const { return QVariant::fromValue(outcome()); }
    bool starting() const { return m_starting; }
    QString note() const { return m_note; }

    // The start button: the web page of a quiz taken there, else a new or
    // resumed attempt.
    Q_INVOKABLE void start();
    // "Try again": back to a freshly loaded introduction.
    Q_INVOKABLE void again();
    // "Back to course": leaves the quiz screen.
    Q_INVOKABLE void leave();
    Q_INVOKABLE void dismissNote();

Q_SIGNALS:
    void modelChanged();
    void routerChanged();
    void quizIdChanged();
    void infoChanged();
    void phaseChanged();
    void startingChanged();
    void noteChanged();

private:
    void loaded();
    void began(Attempt attempt);
    void finished(const QuizResult &result);
    void dropSession();
    void setStarting(bool starting);
    void setNote(QString note);
    qint64 userId() const;
    // Where this site's attempts keep their answers.
    AnswerStore answerStore() const;
    static QCoro::Task<> startTask(QPointer<QuizScreen> self, AppApi api, qint64 quizId);

    QPointer<AppModel> m_model;
    QPointer<Router> m_router;
    qint64 m_quizId = 0;
    int m_round = 0;
    LoadState *m_load;
    QString m_answerDirectory;
    std::optional<QuizInfo> m_info;
    // The description as it stood when the attempt started: the result's
    // attempts-left rule counts from it, not from a later reload.
    std::optional<QuizInfo> m_infoAtStart;
    std::optional<Attempt> m_attempt;
    std::optional<QuizResult> m_result;
    QPointer<QuizSession> m_session;
    bool m_starting = false;
    QString m_note;
};

} // namespace tavelin::app
