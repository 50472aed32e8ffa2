// The quiz's rules and the taking session: what the screens show for a quiz
// and a result, how answers are given, what a submission sends (to a real
// loopback server), the countdown on a clock the test drives, and the answers
// kept on the device.

#include "TestServer.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "net/SecretStore.h"
#include "net/Session.h"
#include "quiz/AnswerStore.h"
#include "quiz/QuizRules.h"
#include "quiz/QuizSession.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <condition_variable>
#include <limits>
#include <mutex>

#include <time.h>

using namespace tavelin;
using namespace tavelin::app;
using tavelin::test::TestServer;

namespace {

// A clock that moves only when the test says so.
class ManualClock : public QuizClock
{
public:
    // Reads the test-driven time in milliseconds; the session sees only this value, so time moves
    // only through advance().
    qint64 now() const override { return m_now; }
    // Keeps the session's tick callback, replacing any earlier one, and does not tick at once; the
    // first tick comes from the next advance().
    void start(std::function<void()> tick) override
    {
        m_tick = std::move(tick);
        m_running = true;
    }
    // Only clears the running flag and keeps the callback, so advance() still moves time while
    // stopped but calls no tick; this is how the tests make time pass while the view is hidden.
    void stop() override { m_running = false; }

    // Moves time on one second at a time, ticking while running.
    void advance(int seconds)
    {
        // Each step adds 1000 ms before ticking, so a tick already sees the new time: advance(3)
        // on a running clock gives three ticks at +1 s, +2 s and +3 s.
        for (int i = 0; i < seconds; ++i) {
            m_now += 1000;
            if (m_running && m_tick)
                m_tick();
        }
    }
    // Lets a test check that the session stopped its clock, for example once the countdown has
    // reached zero.
    bool running() const { return m_running; }

private:
    qint64 m_now = 1'000'000;
    bool m_running = false;
    std::function<void()> m_tick;
};

// Builds a question titled "Question <id>" with one option per given id, each titled "Option <id>"
// and with no third field; blanks and blankText matter only for fill-in-the-blank questions.
Question question(qint64 id, const QString &type, QList<qint64> options = {}, std::optional<qint64> blanks = {},
                  std::optional<QString> blankText = {})
{
    Question q;
    q.id = id;
    q.type = type;
    q.title = u"Question "_qs + QString::number(id);
    for (qint64 o : options)
        q.answers.append(AnswerOption{o, u"Option "_qs + QString::number(o), std::nullopt});
    q.blanks = blanks;
    q.blankText = blankText;
    return q;
}

// Five questions, one of each kind the screen knows.
Attempt fiveKinds(std::optional<qint64> remaining = std::nullopt)
{
    // Question order matters: submissions send question_ids as 7, 8, 9, 10, 11, and the question
    // model's rows 0 to 4 are these ids in turn. A remaining value of nullopt means no countdown
    // at all.
    Attempt a;
    a.id = 501;
    a.quizId = 10305;
    a.timeLimitSeconds = 600;
    a.remainingSeconds = remaining;
    a.questions = {question(7, u"single_choice"_qs, {31, 32}), question(8, u"multiple_choice"_qs, {40, 41, 42}),
                   question(9, u"open_ended"_qs), question(10, u"fill_in_the_blank"_qs, {}, 2, u"a {dash} b {dash}"_qs),
                   question(11, u"true_false"_qs, {51, 52})};
    return a;
}

// The scripted success body; its percent of 60 is what the submission test reads back from the
// finished signal.
const QByteArray resultReply =
    R"({"result": {"id": 501, "status": "attempt_ended", "earned_marks": 3, "total_marks": 5, "percent": 60,
        "passed": true, "passing_grade": 60, "review": []}})";

// The loopback site's submit endpoint: counts the submissions, keeps the
// bodies, answers as scripted, and can hold its answer until released.
struct Site {
    TestServer server;
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    // With more than one entry, each submission takes the first one off; the last stays and
    // answers every later submission. For {500, 200} the first submission gets 500 and every later
    // one gets 200.
    QList<int> statuses{200}; // one per submission; the last repeats
    QList<QByteArray> bodies;

    Site()
    {
        // The body is appended before the wait, so submissions() already counts a request that
        // hold() keeps pending, while the reply is still held back.
        server.post(R"(/wp-json/tn-app/v1/quiz-attempts/(\d+)/submit)",
                    [this](const httplib::Request &request, httplib::Response &response) {
                        std::unique_lock lock(mutex);
                        bodies.append(QByteArray::fromStdString(request.body));
                        // The predicate form waits while holding is true and gives up the mutex
                        // meanwhile, so hold(), release(), submissions() and lastBody() can still
                        // lock it.
                        released.wait(lock, [this] { return !holding; });
                        const int status = statuses.size() > 1 ? statuses.takeFirst() : statuses.first();
                        response.status = status;
                        // Any other status gets an error body; its message is what the
                        // failed-submission test expects the session to show as its note.
                        if (status == 200)
                            response.set_content(resultReply.toStdString(), "application/json");
                        else
                            response.set_content(R"({"code":"oops","message":"Down for a moment","data":{"status":500}})",
                                                 "application/json");
                    });
    }
    // Releasing in the destructor lets a handler that is still held finish before the Site and its
    // server go away.
    ~Site() { release(); }
    void hold()
    {
        std::lock_guard lock(mutex);
        holding = true;
    }
    // The flag is cleared under the lock and the waiters are woken after it is unlocked, so the
    // woken handler can take the mutex at once.
    void release()
    {
        {
            std::lock_guard lock(mutex);
            holding = false;
        }
        released.notify_all();
    }
    int submissions()
    {
        std::lock_guard lock(mutex);
        return int(bodies.size());
    }
    // Parses the most recent body; with no submission yet, or a body that is not a JSON object,
    // the result is an empty object.
    QJsonObject lastBody()
    {
        std::lock_guard lock(mutex);
        return bodies.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(bodies.last()).object();
    }
};

// A session on the loopback site with the test's clock; the clock stays
// reachable through `clock`.
struct Taking {
    // Members are built in declaration order: the secret store before the model that uses it, and
    // the clock pointer before the session takes ownership of that same clock. The raw pointer
    // therefore stays valid exactly as long as the session.
    MemorySecretStore secrets;
    AppModel model;
    ManualClock *clock;
    QuizSession session;

    Taking(const QString &url, Attempt attempt)
        : model(url, secrets), clock(new ManualClock),
          session(model.api(), std::move(attempt), std::unique_ptr<QuizClock>(clock))
    {
    }
};

// Sorted as strings, so answer keys come back as "10" before "7".
QStringList keysOf(const QJsonObject &o)
{
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

// Defaults to a native quiz; an allowed count of 0 reads as unlimited in the tests below, and open
// carries the id of an attempt still in progress.
QuizInfo quizWith(qint64 allowed, qint64 used, std::optional<qint64> open = {}, std::optional<bool> native = true)
{
    QuizInfo q;
    q.id = 10305;
    q.title = u"Quiz"_qs;
    q.attemptsAllowed = allowed;
    q.attemptsUsed = used;
    q.openAttemptId = open;
    q.native = native;
    q.link = u"http://127.0.0.1/quiz/"_qs;
    return q;
}

} // namespace

// QtTest runs each private slot as a test, feeding each one from the _data slot of the same name,
// with init() before and cleanup() after every test.
class TestQuizSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test starts in English; tests that switch to Arabic are put back by cleanup().
    void init() { L::setOverride(Lang::en); }
    void cleanup() { L::setOverride(std::nullopt); }

    void startButton_data();
    void startButton();
    void facts_data();
    void facts();
    void numbersAndOptionTitles();
    void earlierAttempts();
    void tryAgain_data();
    void tryAgain();
    void resultTexts();
    void reviewRows();
    void fillInTheBlankRules();

    void multipleChoiceToggles();
    void answersOfEveryKind();
    void submissionSendsEveryIdAndOnlyAnswers();
    void failedSubmissionKeepsEverythingAndSendsAgain();
    void countdownSubmitsOnceAtZero();
    void countdownStopsWhenHiddenAndCountsTimeAway();
    void remainingZeroSubmitsOnAppearance();
    void noRemainingSecondsNoCountdown();
    void answersKeptOnTheDevice();
    void storeRefusesWhatIsNotThisAttempts();
    void typingIsWrittenTwiceASecondAtMost();
    void failedSaveIsShownAndRetried();
    void secondCopyIsLockedOut();
    void answersAreKeptPerSite();
    void answersGoWithTheirUserAtSignOut();
    void remainingSecondsClamped_data();
    void remainingSecondsClamped();
    void countdownCountsTheTimeTheDeviceSlept();
};

// Expected rules: a web-page quiz (native false) always says "Open the quiz" but is blocked once
// the attempts are used up; an open attempt allows resuming even when used up; allowed 0 is
// unlimited; a missing native flag counts as native.
void TestQuizSession::startButton_data()
{
    QTest::addColumn<QuizInfo>("quiz");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("blocked");

    QTest::newRow("web page") << quizWith(2, 0, {}, false) << u"Open the quiz"_qs << false;
    QTest::newRow("web page, attempts used up") << quizWith(3, 3, {}, false) << u"Open the quiz"_qs << true;
    QTest::newRow("used up") << quizWith(3, 3) << u"No attempts left"_qs << true;
    QTest::newRow("used up, attempt open") << quizWith(3, 3, 77) << u"Resume attempt"_qs << false;
    QTest::newRow("more used than allowed") << quizWith(2, 5) << u"No attempts left"_qs << true;
    QTest::newRow("unlimited, two used") << quizWith(0, 2) << u"Start the quiz"_qs << false;
    QTest::newRow("one left") << quizWith(3, 2) << u"Start the quiz"_qs << false;
    QTest::newRow("native missing counts as native") << quizWith(1, 0, {}, std::nullopt) << u"Start the quiz"_qs << false;
}

void TestQuizSession::startButton()
{
    QFETCH(QuizInfo, quiz);
    QFETCH(QString, label);
    QFETCH(bool, blocked);
    QCOMPARE(QuizRules::startLabel(quiz), label);
    QCOMPARE(QuizRules::startBlocked(quiz), blocked);
}

// Four facts in a fixed order: question count, time limit, pass mark, attempts. A time limit of 0
// or below shows as no limit, and 3725 s shows as 1:02:05. The pass mark is cut down, not rounded
// (72.5 gives 72%, 99.99 gives 99%). An allowed count of 0 or below is unlimited and shows only
// the used count.
void TestQuizSession::facts_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<qint64>("timeLimit");
    QTest::addColumn<double>("passing");
    QTest::addColumn<qint64>("allowed");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("no limit, unlimited") << u"en"_qs << qint64(0) << 72.5 << qint64(0) << qint64(2)
                                         << QStringList{u"5"_qs, u"No limit"_qs, u"72%"_qs, u"2 (unlimited)"_qs};
    QTest::newRow("ten minutes, one of three") << u"en"_qs << qint64(600) << 60.0 << qint64(3) << qint64(1)
                                               << QStringList{u"5"_qs, u"10:00"_qs, u"60%"_qs, u"1 of 3"_qs};
    QTest::newRow("Arabic") << u"ar"_qs << qint64(-1) << 99.99 << qint64(-4) << qint64(0)
                            << QStringList{u"5"_qs, u"مفتوح"_qs, u"99%"_qs, u"0 (غير محدودة)"_qs};
    QTest::newRow("Arabic, limited") << u"ar"_qs << qint64(3725) << 0.0 << qint64(2) << qint64(1)
                                     << QStringList{u"5"_qs, u"1:02:05"_qs, u"0%"_qs, u"1 من 2"_qs};
}

void TestQuizSession::facts()
{
    QFETCH(QString, lang);
    QFETCH(qint64, timeLimit);
    QFETCH(double, passing);
    QFETCH(qint64, allowed);
    QFETCH(qint64, used);
    QFETCH(QStringList, values);
    // The language is set inside the test because it comes from the row; cleanup() puts back the
    // override.
    L::setOverride(lang == u"ar" ? Lang::ar : Lang::en);
    QuizInfo quiz = quizWith(allowed, used);
    quiz.questionsCount = 5;
    quiz.timeLimitSeconds = timeLimit;
    quiz.passingGrade = passing;
    const QList<QuizFact> facts = QuizRules::facts(quiz);
    QStringList shown;
    for (const QuizFact &f : facts)
        shown << f.value;
    QCOMPARE(shown, values);
    // Only the first label is checked, in both languages.
    QCOMPARE(facts.first().label, lang == u"ar" ? u"عدد الأسئلة"_qs : u"Questions"_qs);
}

void TestQuizSession::numbersAndOptionTitles()
{
    // fmt keeps at most one decimal: 66.666 gives 66.7, and a whole 80.0 loses its decimal. The
    // value 0.04 is not whole, so it keeps the decimal and shows as "0.0".
    const QList<std::pair<double, QString>> numbers{{80.0, u"80"_qs}, {66.666, u"66.7"_qs}, {7.5, u"7.5"_qs},
                                                    {130, u"130"_qs},  {-5, u"-5"_qs},       {0.04, u"0.0"_qs},
                                                    {10, u"10"_qs}};
    for (const auto &[value, text] : numbers)
        QCOMPARE(QuizRules::fmt(value), text);

    // Only a trimmed true or false, in any case, is turned into the shown word; every other title
    // comes back untouched, spaces and all, so "  11 " stays as it is and "truely" is not matched.
    const QList<std::pair<QString, QString>> titles{
        {u"True"_qs, u"True"_qs}, {u" FALSE \n"_qs, u"False"_qs}, {u"true"_qs, u"True"_qs},
        {u"Maybe"_qs, u"Maybe"_qs}, {u"  11 "_qs, u"  11 "_qs}, {u"truely"_qs, u"truely"_qs}};
    for (const auto &[title, shown] : titles)
        QCOMPARE(QuizRules::optionTitle(title), shown);
    // In Arabic the same true and false titles map to that language's words.
    L::setOverride(Lang::ar);
    QCOMPARE(QuizRules::optionTitle(u"\ttrue "_qs), u"صح"_qs);
    QCOMPARE(QuizRules::optionTitle(u"False"_qs), u"خطأ"_qs);
}

void TestQuizSession::earlierAttempts()
{
    // The started attempt is left out. The rest keep their order and are numbered down from their
    // count, so attempt 2 is "2." and attempt 3 is "1.". The date is the part before the space,
    // empty when missing, and the percent goes through fmt.
    QuizInfo quiz = quizWith(3, 3);
    quiz.attempts = {
        AttemptSummary{1, u"attempt_started"_qs, u"2024-05-01 10:00:00"_qs, 0, 5, 0, std::nullopt},
        AttemptSummary{2, u"attempt_ended"_qs, u"2024-05-02 11:30:00"_qs, 3.3333, 5, 66.666, false},
        AttemptSummary{3, u"attempt_timeout"_qs, std::nullopt, 4, 5, 80.0, true},
    };
    const QList<AttemptRow> rows = QuizRules::earlierAttempts(quiz);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].number, u"2."_qs);
    QCOMPARE(rows[0].date, u"2024-05-02"_qs);
    QCOMPARE(rows[0].percent, u"66.7%"_qs);
    QCOMPARE(rows[0].status, (Badge{u"Not passed"_qs, u"sale"_qs}));
    QCOMPARE(rows[1].number, u"1."_qs);
    QCOMPARE(rows[1].date, QString());
    QCOMPARE(rows[1].percent, u"80%"_qs);
    // A timed-out attempt says so, whatever its grade.
    QCOMPARE(rows[1].status, (Badge{u"Timed out"_qs, u"sale"_qs}));

    // An ended attempt with no pass flag yet is in review (cyan); a passed one is turquoise.
    QCOMPARE(QuizRules::statusBadge(std::nullopt, u"attempt_ended"_qs), (Badge{u"In review"_qs, u"cyan"_qs}));
    QCOMPARE(QuizRules::statusBadge(true, u"attempt_ended"_qs), (Badge{u"Passed"_qs, u"turq"_qs}));
}

// Every finite row fits left = allowed − used − 1 (3, 1 gives 1; 3, 3 gives −1), and unlimited
// gives 0. Try again is never shown once passed; the resumed last attempt, left −1, still shows
// it.
void TestQuizSession::tryAgain_data()
{
    QTest::addColumn<qint64>("allowed");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<std::optional<bool>>("passed");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<bool>("shown");

    QTest::newRow("1 of 3 used, failed") << qint64(3) << qint64(1) << std::optional<bool>(false) << qint64(1) << true;
    QTest::newRow("2 of 3 used, failed") << qint64(3) << qint64(2) << std::optional<bool>(false) << qint64(0) << false;
    QTest::newRow("3 of 3 used (resumed), failed")
        << qint64(3) << qint64(3) << std::optional<bool>(false) << qint64(-1) << true;
    QTest::newRow("unlimited, failed") << qint64(0) << qint64(9) << std::optional<bool>(false) << qint64(0) << true;
    QTest::newRow("unlimited, in review") << qint64(0) << qint64(1) << std::optional<bool>() << qint64(0) << true;
    QTest::newRow("in review, last attempt") << qint64(2) << qint64(1) << std::optional<bool>() << qint64(0) << false;
    QTest::newRow("passed, attempts left") << qint64(3) << qint64(0) << std::optional<bool>(true) << qint64(2) << false;
    QTest::newRow("unlimited, passed") << qint64(0) << qint64(0) << std::optional<bool>(true) << qint64(0) << false;
}

void TestQuizSession::tryAgain()
{
    QFETCH(qint64, allowed);
    QFETCH(qint64, used);
    QFETCH(std::optional<bool>, passed);
    QFETCH(qint64, left);
    QFETCH(bool, shown);
    const QuizInfo quiz = quizWith(allowed, used);
    QuizResultBody result;
    result.passed = passed;
    QCOMPARE(QuizRules::attemptsLeftAfter(quiz), left);
    QCOMPARE(QuizRules::showsTryAgain(result, quiz), shown);
}

// With passed unset the headline speaks of review and the tone is cyan. The pass mark in the
// headline is cut down: 59.9 shows as 59%. The score uses fmt for both marks.
void TestQuizSession::resultTexts()
{
    QuizResultBody r;
    r.earnedMarks = 7.5;
    r.totalMarks = 10;
    r.passingGrade = 60.0;
    QCOMPARE(QuizRules::headline(r), u"Your written answers will be reviewed by the instructor"_qs);
    QCOMPARE(QuizRules::outcomeTone(r.passed), u"cyan"_qs);
    r.passed = false;
    QCOMPARE(QuizRules::headline(r), u"Below the pass mark (60%)"_qs);
    r.passingGrade = 59.9;
    QCOMPARE(QuizRules::headline(r), u"Below the pass mark (59%)"_qs);
    QCOMPARE(QuizRules::outcomeTone(r.passed), u"sale"_qs);
    r.passed = true;
    QCOMPARE(QuizRules::headline(r), u"Well done! You passed"_qs);
    QCOMPARE(QuizRules::outcomeTone(r.passed), u"turq"_qs);
    QCOMPARE(QuizRules::scoreLine(r), u"Score: 7.5 of 10"_qs);

    // The ring takes the percent over 100, held between 0 and 1: 62.5 gives 0.625, and 130 and −5
    // are clamped.
    QCOMPARE(QuizRules::ringFraction(130), 1.0);
    QCOMPARE(QuizRules::ringFraction(-5), 0.0);
    QCOMPARE(QuizRules::ringFraction(62.5), 0.625);

    L::setOverride(Lang::ar);
    r.passed = false;
    QCOMPARE(QuizRules::headline(r), u"لم تصل لدرجة النجاح (59%)"_qs);
    QCOMPARE(QuizRules::scoreLine(r), u"الدرجة: 7.5 من 10"_qs);
}

// Question 3 is true/false, and its option titles here go through optionTitle when listed as
// correct.
void TestQuizSession::reviewRows()
{
    Attempt attempt;
    attempt.questions = {question(1, u"single_choice"_qs, {11, 12}), question(3, u"true_false"_qs),
                         question(4, u"open_ended"_qs), question(5, u"multiple_choice"_qs, {51})};
    attempt.questions[1].answers = {AnswerOption{31, u"true"_qs, {}}, AnswerOption{32, u" False "_qs, {}}};

    // Review items are matched to the attempt's questions by id. Item 2 has no question, so four
    // rows remain. The second field false marks "not answered"; the third gives the icon and tone
    // (true checkmark, false cross, unset hourglass).
    QuizResultBody r;
    r.review = {
        ReviewItem{1, true, true, QList<qint64>{11}},
        ReviewItem{2, true, false, QList<qint64>{99}},            // a question the attempt does not hold
        ReviewItem{3, false, false, QList<qint64>{32, 77, 31}},    // unknown ids are skipped
        ReviewItem{4, true, std::nullopt, std::nullopt},
        ReviewItem{5, true, false, std::nullopt},                  // nothing to show as correct
    };
    const QList<ReviewRow> rows = QuizRules::reviewRows(r, attempt);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].title, u"1. Question 1"_qs);
    QCOMPARE(rows[0].icon, u"checkmark.circle"_qs);
    QCOMPARE(rows[0].correct, QString()); // only wrong answers show the correct options
    QCOMPARE(rows[1].title, u"3. Question 3"_qs); // the numbering keeps the gap
    QCOMPARE(rows[1].icon, u"xmark.circle"_qs);
    QCOMPARE(rows[1].tone, u"sale"_qs);
    // Correct options follow the review's id order (32 then 31), skip the unknown 77, and use
    // optionTitle, so " False " and "true" show as "False, True".
    QCOMPARE(rows[1].correct, u"Correct: False, True"_qs);
    QVERIFY(rows[1].notAnswered);
    QCOMPARE(rows[2].icon, u"hourglass"_qs);
    QCOMPARE(rows[2].tone, u"cyan"_qs);
    QVERIFY(!rows[2].notAnswered);
    QCOMPARE(rows[3].number, 5);
    QCOMPARE(rows[3].correct, QString());

    L::setOverride(Lang::ar);
    // Arabic changes the label and the separator between the titles.
    QCOMPARE(QuizRules::reviewRows(r, attempt)[1].correct, u"الصح: خطأ، صح"_qs);
}

// Each {dash} becomes " ____(n) ", spaces included and numbered from 1, so a gap between words
// leaves two spaces on each side. No text gives an empty string, and text without gaps is
// unchanged.
void TestQuizSession::fillInTheBlankRules()
{
    QCOMPARE(QuizRules::gapSentence(u"The half lasts {dash} minutes, {dash} halves."_qs),
             u"The half lasts  ____(1)  minutes,  ____(2)  halves."_qs);
    QCOMPARE(QuizRules::gapSentence(u"{dash}"_qs), u" ____(1) "_qs);
    QCOMPARE(QuizRules::gapSentence(std::nullopt), QString());
    QCOMPARE(QuizRules::gapSentence(u"No gaps"_qs), u"No gaps"_qs);

    // No count, or a count below 1, still gives one field; very large counts are capped.
    QCOMPARE(QuizRules::gapCount(std::nullopt), 1);
    QCOMPARE(QuizRules::gapCount(1), 1);
    QCOMPARE(QuizRules::gapCount(0), 1);
    QCOMPARE(QuizRules::gapCount(2), 2);
    // A broken count does not build millions of fields.
    QVERIFY(QuizRules::gapCount(2'000'000'000) <= 100);

    // Padding: a short list grows to the gap count, a field past the end of
    // the old list still lands in its place.
    QCOMPARE(QuizRules::editedGaps(std::nullopt, 3, 1, u"x"_qs), (QStringList{u""_qs, u"x"_qs, u""_qs}));
    // The stored list {"a"} is padded to three entries before index 2 is set.
    QCOMPARE(QuizRules::editedGaps(QuizAnswer::blanks({u"a"_qs}), 3, 2, u"c"_qs),
             (QStringList{u"a"_qs, u""_qs, u"c"_qs}));
    // A text answer is not a gap list, so editing starts from empty fields of the gap count.
    QCOMPARE(QuizRules::editedGaps(QuizAnswer::text(u"not gaps"_qs), 2, 0, u"a"_qs), (QStringList{u"a"_qs, u""_qs}));
}

// The Taking session points at the loopback site, but nothing is submitted here; only the toggles
// are tested.
void TestQuizSession::multipleChoiceToggles()
{
    Site site;
    Taking t(site.server.url(), fiveKinds());
    QSignalSpy changed(&t.session, &QuizSession::answersChanged);

    // toggle adds an option that is not chosen and removes one that is. Removing the last option
    // clears the answer instead of leaving an empty choice, so answeredCount drops to 0.
    // answersChanged fires once per toggle: four times.
    t.session.toggle(8, 40);
    t.session.toggle(8, 42);
    QCOMPARE(t.session.answer(8), QuizAnswer::choices({40, 42}));
    t.session.toggle(8, 40);
    QCOMPARE(t.session.answer(8), QuizAnswer::choices({42}));
    QCOMPARE(t.session.answeredCount(), 1);
    t.session.toggle(8, 42);
    QVERIFY(!t.session.answer(8).has_value());
    QCOMPARE(t.session.answeredCount(), 0);
    QCOMPARE(changed.count(), 4);

    // What the card draws follows: the selection marks of the options.
    QuestionModel *model = t.session.questions();
    t.session.toggle(8, 41);
    // Row 1 is question 8; its options come in option order, so 41, toggled on, is the second
    // item.
    const QVariantList options = model->data(model->index(1), QuestionModel::OptionsRole).toList();
    QCOMPARE(options.size(), 3);
    QVERIFY(!options[0].value<OptionItem>().selected);
    QVERIFY(options[1].value<OptionItem>().selected);
    QCOMPARE(t.session.counterText(), u"Answered 1 of 5"_qs);
}

// On the five-kind attempt, model rows 0 to 4 are questions 7 to 11.
void TestQuizSession::answersOfEveryKind()
{
    Site site;
    Taking t(site.server.url(), fiveKinds());
    QuestionModel *model = t.session.questions();

    // Single choice: a tap replaces the choice.
    t.session.choose(7, 31);
    // A second choose replaces the first choice instead of adding to it.
    t.session.choose(7, 32);
    QCOMPARE(t.session.answer(7), QuizAnswer::choice(32));

    // Text: kept as typed, counted only when it holds more than blanks.
    t.session.setText(9, u"  \n\t "_qs);
    // Blank-only text is stored as typed but does not count; the count of 1 here is question 7.
    QCOMPARE(t.session.answer(9), QuizAnswer::text(u"  \n\t "_qs));
    QCOMPARE(t.session.answeredCount(), 1);
    t.session.setText(9, u"Warm-up first"_qs);
    QCOMPARE(t.session.answeredCount(), 2);
    QCOMPARE(model->data(model->index(2), QuestionModel::TextRole).toString(), u"Warm-up first"_qs);

    // Gaps: typing in the second field first pads the first.
    t.session.setGap(10, 1, u"2"_qs);
    // Setting field 1 first pads field 0 with an empty string; one non-blank field is enough to
    // count the question.
    QCOMPARE(t.session.answer(10), QuizAnswer::blanks({u""_qs, u"2"_qs}));
    QCOMPARE(t.session.answeredCount(), 3);
    QCOMPARE(model->data(model->index(3), QuestionModel::GapsRole).toStringList(), (QStringList{u""_qs, u"2"_qs}));
    QCOMPARE(model->data(model->index(3), QuestionModel::GapLabelsRole).toStringList(),
             (QStringList{u"Blank 1"_qs, u"Blank 2"_qs}));
    QCOMPARE(model->data(model->index(3), QuestionModel::GapSentenceRole).toString(), u"a  ____(1)  b  ____(2) "_qs);
    // Making the only filled field blank-only un-counts the question again: the count goes from 3
    // to 2.
    t.session.setGap(10, 1, u"  "_qs);
    QCOMPARE(t.session.answeredCount(), 2);

    // The kinds of input and the text field's line ranges.
    QCOMPARE(model->data(model->index(0), QuestionModel::KindRole).toString(), u"single"_qs);
    QCOMPARE(model->data(model->index(1), QuestionModel::KindRole).toString(), u"multiple"_qs);
    QCOMPARE(model->data(model->index(2), QuestionModel::MinLinesRole).toInt(), 4);
    QCOMPARE(model->data(model->index(2), QuestionModel::MaxLinesRole).toInt(), 8);
    // True/false is drawn as a single choice.
    QCOMPARE(model->data(model->index(4), QuestionModel::KindRole).toString(), u"single"_qs);

    // A kind the screen does not know is a short text field.
    Attempt other;
    other.questions = {question(1, u"ordering"_qs, {5, 6})};
    // This second session shares the same site; its attempt keeps default fields apart from its
    // one question.
    Taking u(site.server.url(), other);
    QuestionModel *m = u.session.questions();
    QCOMPARE(m->data(m->index(0), QuestionModel::KindRole).toString(), u"text"_qs);
    QCOMPARE(m->data(m->index(0), QuestionModel::MinLinesRole).toInt(), 1);
    // An unknown kind becomes a short text field of one to three lines, even though it has
    // options.
    QCOMPARE(m->data(m->index(0), QuestionModel::MaxLinesRole).toInt(), 3);
}

void TestQuizSession::submissionSendsEveryIdAndOnlyAnswers()
{
    Site site;
    Taking t(site.server.url(), fiveKinds());
    t.session.choose(7, 31);
    t.session.toggle(8, 40);
    t.session.toggle(8, 42);
    t.session.setText(9, u" \n "_qs); // given but blank: not sent
    t.session.setGap(10, 1, u"2"_qs);
    QSignalSpy finished(&t.session, &QuizSession::finished);
    // changes() on the model's session counts changes; a graded submission is expected to add
    // exactly one.
    const int changes = t.model.session().changes();

    // 3 of 5 answered: the button asks first and sends nothing yet.
    t.session.requestSubmit();
    // With 3 of 5 answered, requestSubmit only opens the confirmation and nothing reaches the
    // site.
    QVERIFY(t.session.confirming());
    QCOMPARE(site.submissions(), 0);
    t.session.cancelConfirm();
    QVERIFY(!t.session.confirming());
    t.session.requestSubmit();
    t.session.submit(); // the confirmation's "Submit"
    QVERIFY(!t.session.confirming());
    QVERIFY(t.session.sending());
    // The tap while sending is ignored: the site still sees only one submission.
    t.session.submit(); // a second tap while sending
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!t.session.sending());
    QCOMPARE(site.submissions(), 1);
    QCOMPARE(t.model.session().changes(), changes + 1);

    const QJsonObject body = site.lastBody();
    // Every question id is sent in attempt order, but answers only for questions with a non-blank
    // answer. A single choice is sent as a number, several choices as an array, and gaps as
    // strings, empty ones included.
    QCOMPARE(body.value(u"question_ids").toArray(), (QJsonArray{7, 8, 9, 10, 11}));
    const QJsonObject answers = body.value(u"answers").toObject();
    QCOMPARE(keysOf(answers), (QStringList{u"10"_qs, u"7"_qs, u"8"_qs}));
    QCOMPARE(answers.value(u"7").toInt(), 31);
    QCOMPARE(answers.value(u"8").toArray(), (QJsonArray{40, 42}));
    QCOMPARE(answers.value(u"10").toArray(), (QJsonArray{u""_qs, u"2"_qs}));
    // The finished signal carries the result parsed from resultReply.
    QCOMPARE(finished.first().first().value<QuizResult>().result.percent, 60.0);

    // Everything answered: no question asked.
    Taking all(site.server.url(), fiveKinds());
    for (const Question &q : all.session.attempt().questions) {
        if (q.answers.isEmpty())
            all.session.setText(q.id, u"x"_qs);
        else
            all.session.choose(q.id, q.answers.first().id);
    }
    all.session.requestSubmit();
    QVERIFY(!all.session.confirming());
    QVERIFY(all.session.sending());
    QTRY_COMPARE(site.submissions(), 2);
    QTRY_VERIFY(!all.session.sending());
}

void TestQuizSession::failedSubmissionKeepsEverythingAndSendsAgain()
{
    QTemporaryDir dir;
    Site site;
    // The first submission fails with 500 and the retry succeeds with 200.
    site.statuses = {500, 200};
    Taking t(site.server.url(), fiveKinds(120));
    const AnswerStore store(dir.path());
    // The key is user, quiz and attempt; the tests below change each part in turn.
    const AnswerStore::Key key{42, 10305, 501};
    t.session.setStore(store, key);
    t.session.choose(7, 31);
    t.session.setText(9, u"My plan"_qs);
    const QMap<qint64, QuizAnswer> given = t.session.answers();
    QSignalSpy finished(&t.session, &QuizSession::finished);
    const int changes = t.model.session().changes();

    t.session.appear();
    // Reaching zero submits without asking, although questions are unanswered.
    t.clock->advance(120); // time runs out: submitted without asking
    QCOMPARE(t.session.remaining(), 0);
    QVERIFY(t.session.sending());
    QTRY_VERIFY(!t.session.sending());
    // After the failure the server's message is the note, finished is not emitted, changes() is
    // unchanged, and the answers stay both in memory and on the device.
    QCOMPARE(t.session.note(), u"Down for a moment"_qs);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(t.model.session().changes(), changes);
    QCOMPARE(t.session.answers(), given);
    QCOMPARE(*store.load(key), given);

    // The countdown that reached zero does not send again by itself.
    t.clock->advance(5);
    // Five more seconds and a short wait give the clock a chance to trigger a second send; the
    // count stays at 1.
    QTest::qWait(50);
    QCOMPARE(site.submissions(), 1);

    // The button does, with the same answers.
    t.session.dismissNote();
    // Three questions are unanswered, so requestSubmit asks first and submit() confirms.
    t.session.requestSubmit();
    t.session.submit();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(site.submissions(), 2);
    QCOMPARE(keysOf(site.lastBody().value(u"answers").toObject()), (QStringList{u"7"_qs, u"9"_qs}));
    // Graded: nothing of the attempt stays on the device.
    QVERIFY(!QFile::exists(store.path(key)));
}

// The countdown starts on appear(), not at construction.
void TestQuizSession::countdownSubmitsOnceAtZero()
{
    Site site;
    Taking t(site.server.url(), fiveKinds(61));
    QVERIFY(!t.session.timed()); // nothing before the view shows
    t.session.appear();
    QVERIFY(t.session.timed());
    QCOMPARE(t.session.remaining(), 61);
    // Remaining seconds show as minutes:seconds: 61 gives 1:01.
    QCOMPARE(t.session.clockText(), u"1:01"_qs);
    t.clock->advance(1);
    QCOMPARE(t.session.remaining(), 60);
    QVERIFY(!t.session.lowTime());
    t.clock->advance(1);
    QCOMPARE(t.session.remaining(), 59);
    // Low time begins below 60: false at 60, true at 59.
    QVERIFY(t.session.lowTime());

    // Holding makes the handler keep its reply, so sending stays true for the checks that follow.
    site.hold(); // the submission stays pending
    t.clock->advance(59);
    QCOMPARE(t.session.remaining(), 0);
    QVERIFY(t.session.sending());
    QVERIFY(!t.clock->running());
    // QTRY because the handler records the body on its own, after the request has left.
    QTRY_COMPARE(site.submissions(), 1);

    // Neither a tap, nor the view coming back at zero, sends a second time.
    t.session.requestSubmit();
    t.session.submit();
    t.session.disappear();
    t.session.appear();
    t.clock->advance(3);
    QTest::qWait(100);
    QCOMPARE(site.submissions(), 1);
    // The spy is made before release so it catches the only finished signal.
    QSignalSpy finished(&t.session, &QuizSession::finished);
    site.release();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(site.submissions(), 1);
}

// The attempt starts with 10 seconds left.
void TestQuizSession::countdownStopsWhenHiddenAndCountsTimeAway()
{
    Site site;
    Taking t(site.server.url(), fiveKinds(10));
    t.session.appear();
    t.clock->advance(3);
    QCOMPARE(t.session.remaining(), 7);

    // Away (another tab): no tick, no submission, even past the deadline.
    t.session.disappear();
    QVERIFY(!t.clock->running());
    // Four seconds pass on the stopped clock; remaining keeps its value until the view comes back.
    t.clock->advance(4);
    QCOMPARE(t.session.remaining(), 7);
    QCOMPARE(site.submissions(), 0);

    // Back: the time spent away has gone from the clock.
    t.session.appear();
    // appear() works out the remaining time from the clock, not by counting ticks: 7 − 4 = 3.
    QCOMPARE(t.session.remaining(), 3);
    t.session.disappear();
    t.clock->advance(30);
    QTest::qWait(50);
    QCOMPARE(site.submissions(), 0);
    t.session.appear();
    // Thirty seconds away takes the time below zero; appear() shows 0 and submits at once.
    QCOMPARE(t.session.remaining(), 0);
    QVERIFY(t.session.sending());
    QTRY_COMPARE(site.submissions(), 1);
}

void TestQuizSession::remainingZeroSubmitsOnAppearance()
{
    Site site;
    // The attempt starts with zero seconds left.
    Taking t(site.server.url(), fiveKinds(0));
    t.session.choose(7, 31);
    QSignalSpy finished(&t.session, &QuizSession::finished);
    t.session.appear();
    // With zero left, appear() submits at once, and only question 7, the one answered, goes in the
    // body.
    QVERIFY(!t.session.confirming()); // never asks: unanswered questions are just not sent
    QVERIFY(t.session.sending());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(keysOf(site.lastBody().value(u"answers").toObject()), QStringList{u"7"_qs});
}

// The attempt has no remaining seconds.
void TestQuizSession::noRemainingSecondsNoCountdown()
{
    Site site;
    Taking t(site.server.url(), fiveKinds(std::nullopt));
    t.session.appear();
    QVERIFY(!t.session.timed());
    QCOMPARE(t.session.clockText(), QString());
    // Even 10,000 seconds give no countdown and no automatic submission.
    t.clock->advance(10'000);
    QTest::qWait(50);
    QVERIFY(!t.session.sending());
    QCOMPARE(site.submissions(), 0);
}

void TestQuizSession::answersKeptOnTheDevice()
{
    QTemporaryDir dir;
    Site site;
    // The store is put in a subfolder that does not exist yet.
    const AnswerStore store(dir.path() + u"/answers"_qs);
    const AnswerStore::Key key{42, 10305, 501};
    {
        Taking t(site.server.url(), fiveKinds());
        t.session.setStore(store, key);
        QVERIFY(!t.session.restored());
        t.session.choose(7, 32);
        t.session.toggle(8, 41);
        // A choice is written as it is made.
        QCOMPARE(store.load(key)->size(), 2);
        t.session.setText(9, u"Half written"_qs);
        t.session.setGap(10, 0, u"45"_qs);
    } // the app goes away without submitting: what was typed is written too
    // Destroying the Taking at the end of the block writes the pending text and gap as well,
    // giving four answers.
    QCOMPARE(store.load(key)->size(), 4);

    QFile file(store.path(key));
    // The User bits are masked out because Qt reports them for the current user next to the Owner
    // bits. Only the owner may read and write the file, and only the owner may enter the folder.
    QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(QFile::permissions(store.directory()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // The stored file must not hold the sign-in token.
    QVERIFY(!stored.contains("token"));

    // The same attempt taken up again: every answer is back.
    Taking again(site.server.url(), fiveKinds(300));
    again.session.setStore(store, key);
    QVERIFY(again.session.restored());
    QCOMPARE(again.session.answer(7), QuizAnswer::choice(32));
    QCOMPARE(again.session.answer(8), QuizAnswer::choices({41}));
    QCOMPARE(again.session.answer(9), QuizAnswer::text(u"Half written"_qs));
    // The gap answer comes back padded to the question's two fields.
    QCOMPARE(again.session.answer(10), QuizAnswer::blanks({u"45"_qs, u""_qs}));
    QCOMPARE(again.session.answeredCount(), 4);

    // Another user, quiz or attempt finds nothing.
    for (const AnswerStore::Key &other : {AnswerStore::Key{43, 10305, 501}, AnswerStore::Key{42, 10405, 501},
                                          AnswerStore::Key{42, 10305, 502}}) {
        // Each differing key finds no file, so nothing is restored.
        Taking t(site.server.url(), fiveKinds());
        t.session.setStore(store, other);
        QVERIFY(!t.session.restored());
        QVERIFY(t.session.answers().isEmpty());
    }

    // Clearing every answer leaves no file behind; so does a graded attempt.
    again.session.setText(9, QString());
    again.session.choose(7, 31);
    QVERIFY(QFile::exists(store.path(key)));
    again.session.submit();
    QTRY_VERIFY(!again.session.sending());
    QVERIFY(!QFile::exists(store.path(key)));
}

void TestQuizSession::storeRefusesWhatIsNotThisAttempts()
{
    QTemporaryDir dir;
    const AnswerStore store(dir.path());
    const AnswerStore::Key key{42, 10305, 501};
    const QMap<qint64, QuizAnswer> answers{{7, QuizAnswer::choice(31)}, {9, QuizAnswer::text(u"x"_qs)}};
    // save reports success as a bool.
    QVERIFY(store.save(key, answers));

    // Someone else's file copied under this attempt's name is not loaded.
    QVERIFY(QFile::copy(store.path(key), store.path({43, 10305, 501})));
    // The file's content names its user, quiz and attempt; a copy under another user's key does
    // not match and is refused.
    QVERIFY(!store.load({43, 10305, 501}));
    // Nor is a damaged one.
    for (const QByteArray &junk : {QByteArray("{"), QByteArray("[]"),
                                   QByteArray(R"({"version":1,"user":42,"quiz":10305,"attempt":501,"answers":{"7":{"kind":"choice","value":"31"}}})"),
                                   QByteArray(R"({"version":1,"user":42,"quiz":10305,"attempt":501,"answers":{"x":{"kind":"text","value":"a"}}})")}) {
        // Each junk body is written over the attempt's own file, so only its content causes the
        // refusal. The rejects are: broken JSON, an array, a choice whose value is a string, and
        // an answer under a key that is not a number.
        QFile f(store.path(key));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(junk);
        f.close();
        QVERIFY2(!store.load(key), junk.constData());
    }
    // Nobody signed in: nothing is kept.
    QVERIFY(!store.save({0, 10305, 501}, answers));

    // Answers to questions the attempt no longer has are dropped on restore.
    QVERIFY(store.save(key, {{7, QuizAnswer::choice(31)}, {999, QuizAnswer::text(u"gone"_qs)}}));
    MemorySecretStore secrets;
    // This session is never submitted, so the model's address is never contacted.
    AppModel model(u"http://127.0.0.1:9"_qs, secrets);
    QuizSession session(model.api(), fiveKinds());
    session.setStore(store, key);
    QCOMPARE(session.answers().keys(), QList<qint64>{7});

    // Forgetting the attempts the site no longer holds open.
    QVERIFY(store.save({42, 10305, 502}, answers));
    QVERIFY(store.save({42, 103050, 1}, answers)); // another quiz whose id starts alike
    // Removes user 42's other attempts of quiz 10305 and keeps 502; quiz 103050 is untouched even
    // though its id starts the same way. A keep of nullopt removes every attempt of the quiz.
    store.removeOthers(42, 10305, 502);
    QVERIFY(!QFile::exists(store.path(key)));
    QVERIFY(QFile::exists(store.path({42, 10305, 502})));
    QVERIFY(QFile::exists(store.path({42, 103050, 1})));
    store.removeOthers(42, 10305, std::nullopt);
    QVERIFY(!QFile::exists(store.path({42, 10305, 502})));
    QVERIFY(QFile::exists(store.path({42, 103050, 1})));
}

namespace {

// The text answer kept on the device for question 9, or "(none)".
QString keptText(const AnswerStore &store, const AnswerStore::Key &key)
{
    // Loads the whole file on each call. It gives "(none)" when there is no file, no entry for
    // question 9, or an entry that is not text.
    const auto kept = store.load(key);
    if (!kept || !kept->contains(9))
        return u"(none)"_qs;
    const QuizAnswer answer = kept->value(9);
    const auto *text = std::get_if<QuizAnswer::Text>(&answer.value());
    return text ? text->text : u"(none)"_qs;
}

User student(qint64 id)
{
    // The three trailing fields are left empty for these tests.
    return User{id, u"s"_qs + QString::number(id), u"s@example.com"_qs, u"S"_qs, std::nullopt, std::nullopt, std::nullopt};
}

} // namespace

// Typing reaches the file at most twice a second, the last text always
// following; a choice, leaving the view and the app going to the
// background write at once whatever is pending.
void TestQuizSession::typingIsWrittenTwiceASecondAtMost()
{
    // Uses a fresh temporary store for the attempt.
    QTemporaryDir dir;
    Site site;
    const AnswerStore store(dir.path());
    const AnswerStore::Key key{42, 10305, 501};
    Taking t(site.server.url(), fiveKinds());
    t.session.setStore(store, key);

    // Nothing has been written lately, so the first text is written at once.
    t.session.setText(9, u"a"_qs); // nothing written lately: at once
    QCOMPARE(keptText(store, key), u"a"_qs);
    t.session.setText(9, u"ab"_qs);
    t.session.setText(9, u"abc"_qs);
    // Typing within the window is held back; the deferred write then carries only the last text,
    // "abc", within two seconds.
    QCOMPARE(keptText(store, key), u"a"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(keptText(store, key), u"abc"_qs, 2000);

    t.session.setText(9, u"abcd"_qs);
    t.session.choose(7, 31);
    // A choice writes at once and takes the pending text with it.
    QCOMPARE(keptText(store, key), u"abcd"_qs);
    QCOMPARE(store.load(key)->value(7), QuizAnswer::choice(31));

    t.session.setText(9, u"abcde"_qs);
    t.session.disappear();
    // Leaving the view writes the pending text at once.
    QCOMPARE(keptText(store, key), u"abcde"_qs);

    t.session.appear();
    t.session.setGap(10, 1, u"x"_qs);
    t.session.setText(9, u"abcdef"_qs);
    // The app going inactive writes everything pending. QString() and an empty string compare
    // equal, so the padded first field matches either.
    t.session.applicationStateChanged(Qt::ApplicationInactive);
    QCOMPARE(keptText(store, key), u"abcdef"_qs);
    QCOMPARE(store.load(key)->value(10), QuizAnswer::blanks({QString(), u"x"_qs}));
}

// A write that fails (here the folder cannot be made: a file has its name)
// is said on the quiz screen, in the user's language; the answers stay, and
// the write is tried again until it goes through.
void TestQuizSession::failedSaveIsShownAndRetried()
{
    // A plain file is created at the store's path, so the folder cannot be made there.
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/answers"_qs;
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Site site;
    const AnswerStore store(folder);
    const AnswerStore::Key key{42, 10305, 501};
    Taking t(site.server.url(), fiveKinds());
    t.session.setStore(store, key);
    // No problem is shown before any write has been tried.
    QCOMPARE(t.session.saveProblem(), QString());

    QSignalSpy problem(&t.session, &QuizSession::saveProblemChanged);
    // The first write fails: the message appears, the signal fires once, the answer stays in
    // memory, and nothing can be loaded.
    t.session.choose(7, 31);
    QCOMPARE(t.session.saveProblem(),
             u"Your answers couldn't be saved on this device. We'll keep trying; your answers are still here."_qs);
    QCOMPARE(problem.count(), 1);
    QCOMPARE(t.session.answer(7), QuizAnswer::choice(31));
    QVERIFY(!store.load(key));

    QVERIFY(QFile::remove(folder)); // room on the device again
    // The timeout is one retry period plus two seconds, enough for the retry to write once the
    // blocking file is gone.
    QTRY_COMPARE_WITH_TIMEOUT(t.session.saveProblem(), QString(), QuizSession::saveRetryMs + 2000);
    QCOMPARE(store.load(key)->value(7), QuizAnswer::choice(31));

    L::setOverride(Lang::ar);
    // The saved file and the folder are removed and the blocking file made again, so the next
    // write fails, now reported in Arabic.
    QVERIFY(QFile::remove(store.path(key)));
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.session.choose(7, 32);
    QCOMPARE(t.session.saveProblem(), u"مقدرناش نحفظ إجاباتك على الجهاز ده. هنحاول تاني لوحدنا، وإجاباتك لسه قدامك."_qs);
}

// Two running copies taking the same attempt: the first holds its file, the
// second keeps nothing there (and says so) until the first has gone.
void TestQuizSession::secondCopyIsLockedOut()
{
    QTemporaryDir dir;
    Site site;
    const AnswerStore store(dir.path());
    const AnswerStore::Key key{42, 10305, 501};
    // Held in a unique_ptr so the first copy can be ended halfway through the test.
    auto first = std::make_unique<Taking>(site.server.url(), fiveKinds());
    first->session.setStore(store, key);
    first->session.choose(7, 31);

    Taking second(site.server.url(), fiveKinds());
    // The second setStore finds the attempt's file taken. It still shows what the first kept, but
    // what it chooses is not written.
    second.session.setStore(store, key);
    QCOMPARE(second.session.saveProblem(),
             u"This quiz is open in another copy of the app, so your answers here aren't saved on this device."_qs);
    QCOMPARE(second.session.answer(7), QuizAnswer::choice(31)); // what the first kept shows
    second.session.choose(7, 32);
    QCOMPARE(store.load(key)->value(7), QuizAnswer::choice(31));
    // The first copy reports no problem.
    QCOMPARE(first->session.saveProblem(), QString());

    first.reset(); // the first copy ends
    // After the first copy ends, the second's retry gets the file and writes its own choice, 32.
    QTRY_COMPARE_WITH_TIMEOUT(second.session.saveProblem(), QString(), QuizSession::saveRetryMs + 2000);
    QCOMPARE(store.load(key)->value(7), QuizAnswer::choice(32));
}

// The same ids on two sites are two different attempts.
void TestQuizSession::answersAreKeptPerSite()
{
    QTemporaryDir dir;
    const AnswerStore::Key key{42, 10305, 501};
    // Each store is tied to a site address, so the same key gives a different file per site.
    const AnswerStore real(dir.path(), u"https://tavelininstitute.com"_qs);
    const AnswerStore demo(dir.path(), u"http://127.0.0.1:8080"_qs);
    QVERIFY(real.save(key, {{7, QuizAnswer::choice(31)}}));
    QVERIFY(!demo.load(key));
    QVERIFY(demo.save(key, {{7, QuizAnswer::choice(32)}}));
    QCOMPARE(real.load(key)->value(7), QuizAnswer::choice(31));
    QVERIFY(real.path(key) != demo.path(key));
    // One origin, however the address is written.
    QCOMPARE(AnswerStore(dir.path(), u"https://TavelinInstitute.com:443/"_qs).path(key), real.path(key));
    QVERIFY(real.path(key).startsWith(dir.path() + u'/'));
    // The file sits under the given folder, and the first path part below it holds no colon,
    // although the origin has one.
    QVERIFY(!real.path(key).mid(dir.path().size() + 1).section(u'/', 0, 0).contains(u':'));
}

// Signing out (or another user signing in) takes the leaving user's answers
// on this site off the device; other users and other sites keep theirs.
void TestQuizSession::answersGoWithTheirUserAtSignOut()
{
    // Uses a model address that no test server answers.
    QTemporaryDir dir;
    MemorySecretStore secrets;
    const QString url = u"http://127.0.0.1:9"_qs;
    AppModel model(url, secrets);
    const AnswerStore store(dir.path(), url);
    const AnswerStore elsewhere(dir.path(), u"https://tavelininstitute.com"_qs);
    // Ties the store to the model's session; the store's address matches the model's, so its files
    // are the ones affected.
    AnswerStore::forgetOnSignOut(model.session(), store);
    const QMap<qint64, QuizAnswer> answers{{7, QuizAnswer::choice(31)}};

    // waitFor runs the sign-in coroutine to its end before the test goes on.
    QCoro::waitFor(model.session().signIn(u"tok-42"_qs, student(42)));
    QVERIFY(store.save({42, 10305, 501}, answers));
    QVERIFY(store.save({42, 20000, 7}, answers));
    QVERIFY(store.save({43, 10305, 601}, answers));
    QVERIFY(elsewhere.save({42, 10305, 501}, answers));

    // Sign-out removes every file of user 42 on this site, whatever the quiz, and keeps user 43's
    // and the other site's files.
    QCoro::waitFor(model.session().signOut());
    QVERIFY(!QFile::exists(store.path({42, 10305, 501})));
    QVERIFY(!QFile::exists(store.path({42, 20000, 7})));
    QVERIFY(QFile::exists(store.path({43, 10305, 601})));
    QVERIFY(QFile::exists(elsewhere.path({42, 10305, 501})));

    QCoro::waitFor(model.session().signIn(u"tok-43"_qs, student(43)));
    // Signing 43 in leaves its file, saved while 42 was signed in; 44 taking 43's place removes
    // it.
    QCoro::waitFor(model.session().signIn(u"tok-44"_qs, student(44)));
    QVERIFY(!QFile::exists(store.path({43, 10305, 601})));
}

// However large the time left the site names, the countdown starts from a
// sane value and never submits at once; a negative one is zero.
void TestQuizSession::remainingSecondsClamped_data()
{
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<int>("shown");
    // maxRemainingSeconds is the cap; larger values show as the cap and negative ones as 0.
    const int most = int(QuizSession::maxRemainingSeconds);
    QTest::newRow("ten minutes") << qint64(600) << 600;
    QTest::newRow("the longest taken as sent") << QuizSession::maxRemainingSeconds << most;
    QTest::newRow("a year") << qint64(365) * 24 * 3600 << most;
    // This many seconds times 1000 would pass the largest qint64, so the cap must hold before any
    // change to milliseconds.
    QTest::newRow("past the milliseconds of 64 bits") << qint64(9'300'000'000'000'000) << most;
    QTest::newRow("the largest 64-bit number") << std::numeric_limits<qint64>::max() << most;
    QTest::newRow("negative") << qint64(-5) << 0;
    QTest::newRow("the smallest 64-bit number") << std::numeric_limits<qint64>::min() << 0;
}

void TestQuizSession::remainingSecondsClamped()
{
    QFETCH(qint64, sent);
    QFETCH(int, shown);
    Site site;
    Taking t(site.server.url(), fiveKinds(sent));
    t.session.appear();
    QCOMPARE(t.session.remaining(), shown);
    // Only a zero start submits at once.
    QCOMPARE(t.session.sending(), shown == 0);
    t.clock->advance(2);
    // Two ticks take off two seconds, never below zero.
    QCOMPARE(t.session.remaining(), std::max(shown - 2, 0));
    // Waits for any submission to end before the Site goes away.
    QTRY_VERIFY(!t.session.sending());
}

// The system clock reads the time since boot with the time slept in it, so
// a countdown left on screen while the device sleeps has less left when it
// wakes; the sleep is simulated through the clock's source.
void TestQuizSession::countdownCountsTheTimeTheDeviceSlept()
{
#ifdef CLOCK_BOOTTIME
    // Only where CLOCK_BOOTTIME exists: checks that sinceBoot() agrees, within a second, with the
    // boot-time clock in milliseconds.
    timespec ts{};
    QCOMPARE(clock_gettime(CLOCK_BOOTTIME, &ts), 0);
    const qint64 boot = qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
    QVERIFY(qAbs(SystemQuizClock::sinceBoot() - boot) < 1000);
#endif
    Site site;
    MemorySecretStore secrets;
    AppModel model(site.server.url(), secrets);
    qint64 reading = 5'000'000;
    // The clock reads its time from the lambda, which captures reading by reference; every later
    // change is seen, and reading outlives the session declared after it.
    QuizSession session(model.api(), fiveKinds(600), std::make_unique<SystemQuizClock>([&reading] { return reading; }));
    session.appear();
    QCOMPARE(session.remaining(), 600);

    // No tick runs while the device sleeps. Becoming active reads the source again: 600 − 500 =
    // 100 seconds left, and nothing is sent.
    reading += 500'000; // asleep for 500 s: no tick meanwhile
    session.applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(session.remaining(), 100);
    QVERIFY(!session.sending());

    // Another 200 seconds would leave −100; the countdown shows 0 and submits.
    reading += 200'000;
    session.applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(session.remaining(), 0);
    QVERIFY(session.sending());
    QTRY_COMPARE(site.submissions(), 1);
    QTRY_VERIFY(!session.sending());
}

// Runs the tests without a GUI application; the moc include below is needed because this Q_OBJECT
// class is declared in the .cpp.
QTEST_GUILESS_MAIN(TestQuizSession)
#include "tst_quiz_session.moc"
