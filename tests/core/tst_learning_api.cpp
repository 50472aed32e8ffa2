// Enrolment, completion, lessons and quizzes against a loopback site: the
// requests sent, the records decoded, and when the session's change counter
// moves.

#include "Await.h"
#include "TestServer.h"

#include "api/AppApi.h"
#include "app/AppModel.h"
#include "common/Lang.h"
#include "json/Decoder.h"
#include "model/Learning.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/Session.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <functional>
#include <mutex>

using namespace tavelin;
using tavelin::test::await;
using tavelin::test::TestServer;

namespace {

// Reads a named reply body from the learning folder under the test data directory. A file that
// cannot be opened stops the whole run with qFatal, rather than letting a test compare against an
// empty body.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TAVELIN_TEST_DATA "/learning/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Parses JSON text so that two bodies compare equal regardless of spacing or member order.
QJsonValue parsed(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Only an object comes back as an object. Empty or unparsable text gives a null document,
    // whose array() is an empty array, so an empty POST body can never equal the empty object that
    // requestShape expects.
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

// A quiz reply holding every member the decoder accepts. requestShape and
// changesCountedAcrossCalls both use it as a reply that succeeds.
const QByteArray quizReply =
    R"({"quiz": {"id": 10305, "course_id": 103, "title": "اختبار", "time_limit_seconds": 600, "attempts_allowed": 2,
        "attempts_used": 0, "passing_grade": 60, "questions_count": 5, "native": true, "attempts": [],
        "link": "http://127.0.0.1/quiz/"}})";
// A complete result reply. changesCountedAcrossCalls contrasts it with a result holding only an
// id, which must fail to decode.
const QByteArray resultReply =
    R"({"result": {"id": 501, "status": "attempt_ended", "earned_marks": 1, "total_marks": 1, "percent": 100,
        "passed": true, "passing_grade": 60, "review": []}})";

// Every operation, by name, reduced to "did it fail, and how".
using Call = std::function<std::optional<ApiError>(const AppApi &)>;

// Waits for the task and drops its value, keeping only the error, with std::nullopt meaning
// success. This lets operations returning different record types share the one Call signature.
template <class T> std::optional<ApiError> failureOf(QCoro::Task<Result<T>> task)
{
    const Result<T> result = await(std::move(task));
    return result ? std::nullopt : std::optional<ApiError>(result.error());
}

// The ids passed here must match the paths in requestShape_data, so that enroll(112) is expected
// at /courses/112/enroll and submitQuiz(501) at /quiz-attempts/501/submit.
Call call(const QString &name)
{
    // A function-local static, so the table is built once on first use and shared by every data
    // row.
    static const QHash<QString, Call> calls{
        {u"enroll"_qs, [](const AppApi &api) { return failureOf(api.enroll(112)); }},
        {u"completeCourse"_qs, [](const AppApi &api) { return failureOf(api.completeCourse(112)); }},
        {u"completeLesson"_qs, [](const AppApi &api) { return failureOf(api.completeLesson(11201)); }},
        {u"lesson"_qs, [](const AppApi &api) { return failureOf(api.lesson(11201)); }},
        {u"quiz"_qs, [](const AppApi &api) { return failureOf(api.quiz(10305)); }},
        {u"startQuiz"_qs, [](const AppApi &api) { return failureOf(api.startQuiz(10305)); }},
        {u"submitQuiz"_qs,
         [](const AppApi &api) { return failureOf(api.submitQuiz(501, {7}, {{7, QuizAnswer::choice(31)}})); }},
    };
    // An unknown name is a mistake in test data, so the run stops instead of returning an empty
    // std::function, which would throw when called.
    if (!calls.contains(name))
        qFatal("no such call");
    return calls.value(name);
}

// What the loopback site answers next, whatever is asked. It keeps the last
// body it was sent: the server's own record of a request is taken before its
// body has been read.
struct Script {
    // Guards all three fields, since both the handler passed to the server and the test's own
    // calls to set and lastBody touch them.
    std::mutex mutex;
    // Until set is called, every request gets status 200 with an empty body.
    int status = 200;
    std::string body;
    // Overwritten by every request, so only the most recent body is kept; after a GET it is empty.
    QByteArray received;

    void set(int s, const QByteArray &b)
    {
        std::lock_guard lock(mutex);
        status = s;
        body = b.toStdString();
    }
    QByteArray lastBody()
    {
        std::lock_guard lock(mutex);
        return received;
    }
    // The handler captures this, so the Script must outlive the server that holds the handler;
    // cleanup resets the server before the script for that reason.
    TestServer::Handler handler()
    {
        return [this](const httplib::Request &request, httplib::Response &response) {
            std::lock_guard lock(mutex);
            received = QByteArray::fromStdString(request.body);
            response.status = status;
            // The content type is always JSON, even for the steps in changesCountedAcrossCalls
            // whose body is HTML or plain text.
            response.set_content(body, "application/json");
        };
    }
};

} // namespace

// init gives each test function and each data row a fresh server, script, store and signed-in
// model, so no replies, counts or changes carry from one case to the next.
class TestLearningApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void requestShape_data();
    void requestShape();
    void changesCountedAcrossCalls();

    void submissionBodyOfExample();
    void isAnswered_data();
    void isAnswered();

    void lessonDecodes();
    void lessonWithoutOptionalParts();
    void replyThatDoesNotDecode_data();
    void replyThatDoesNotDecode();
    void quizAttempts_data();
    void quizAttempts();
    void attemptAndPendingResultDecode();

private:
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Script> m_script;
    std::unique_ptr<MemorySecretStore> m_store;
    std::unique_ptr<AppModel> m_model;
};

void TestLearningApi::init()
{
    L::setOverride(Lang::en);
    m_server = std::make_unique<TestServer>();
    m_script = std::make_unique<Script>();
    // The pattern ".*" routes every GET and POST path to the same script, so an operation gets the
    // scripted reply whatever path it builds; paths are checked from the server's record in
    // requestShape.
    m_server->get(".*", m_script->handler());
    m_server->post(".*", m_script->handler());
    m_store = std::make_unique<MemorySecretStore>();
    m_model = std::make_unique<AppModel>(m_server->url(), *m_store);
    // Blocks until sign-in finishes, so every test starts signed in as user 7 with token "tok",
    // which requestShape expects in both auth headers.
    QCoro::waitFor(m_model->session().signIn(
        u"tok"_qs, User{7, u"mona"_qs, u"mona@example.com"_qs, u"Mona"_qs, std::nullopt, std::nullopt, std::nullopt}));
}

void TestLearningApi::cleanup()
{
    // The model goes first, as it was built over the store and the server's URL. The server goes
    // before the script whose handler it holds, and the store goes last.
    m_model.reset();
    m_server.reset();
    m_script.reset();
    m_store.reset();
    // Clears the language override that init set, so later code sees the default language again.
    L::setOverride(std::nullopt);
}

// Each row gives an operation, its expected method, its path below the API prefix, and a reply
// that decodes, so the call succeeds and only the shape of the request is judged.
void TestLearningApi::requestShape_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("enroll") << u"enroll"_qs << u"POST"_qs << u"/courses/112/enroll"_qs << QByteArray(R"({"enrolled": true})");
    QTest::newRow("completeCourse") << u"completeCourse"_qs << u"POST"_qs << u"/courses/112/complete"_qs << QByteArray("{}");
    QTest::newRow("completeLesson") << u"completeLesson"_qs << u"POST"_qs << u"/lessons/11201/complete"_qs << QByteArray("{}");
    QTest::newRow("lesson") << u"lesson"_qs << u"GET"_qs << u"/lessons/11201"_qs << fixture("lesson.json");
    QTest::newRow("quiz") << u"quiz"_qs << u"GET"_qs << u"/quizzes/10305"_qs << quizReply;
    QTest::newRow("startQuiz") << u"startQuiz"_qs << u"POST"_qs << u"/quizzes/10305/start"_qs << fixture("attempt.json");
    QTest::newRow("submitQuiz") << u"submitQuiz"_qs << u"POST"_qs << u"/quiz-attempts/501/submit"_qs << resultReply;
}

void TestLearningApi::requestShape()
{
    QFETCH(QString, op);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, reply);

    m_script->set(200, reply);
    const std::optional<ApiError> failure = call(op)(m_model->api());
    QVERIFY2(!failure, failure ? qPrintable(failure->code) : "");

    // Exactly one request per operation: a successful call makes no retry and no follow-up fetch.
    QCOMPARE(m_server->count(), 1);
    const test::SeenRequest seen = m_server->last();
    QCOMPARE(seen.method, method);
    QCOMPARE(seen.path, u"/wp-json/tn-app/v1"_qs + path);
    QCOMPARE(seen.header("Authorization"), QByteArray("Bearer tok"));
    QCOMPARE(seen.header("X-TN-App-Token"), QByteArray("tok"));
    // GET requests carry no body. POSTs other than submitQuiz send an empty JSON object, so enroll
    // posting nothing would fail here. The submitQuiz body is checked in submissionBodyOfExample.
    if (method == u"GET")
        QVERIFY(m_script->lastBody().isEmpty());
    else if (op != u"submitQuiz")
        QCOMPARE(parsed(m_script->lastBody()), QJsonValue(QJsonObject()));
}

// Only successful enroll, completeLesson, submitQuiz and completeCourse calls raise the counter,
// by one each. lesson, quiz and startQuiz never move it, and no failed call does. Across the
// thirteen steps that gives 0,1,1,1,1,2,2,3,3,3,4,4,4 and four signals in all.
void TestLearningApi::changesCountedAcrossCalls()
{
    struct Step {
        const char *op;
        int status;
        QByteArray reply;
        bool succeeds;
        int changes; // the counter after the call
    };
    const QByteArray refusal = R"({"code": "tn_app_not_enrolled", "message": "You are not enrolled in this course."})";
    // A successful completeLesson with an empty body and completeCourse with non-JSON text both
    // pass, because their bodies are not read. The submitQuiz reply with only a result id fails
    // because the result is decoded before the counter moves.
    const QList<Step> steps{
        {"lesson", 200, fixture("lesson.json"), true, 0},
        {"enroll", 200, R"({"enrolled": true})", true, 1},
        {"enroll", 403, refusal, false, 1},
        {"quiz", 200, quizReply, true, 1},
        {"startQuiz", 200, fixture("attempt.json"), true, 1},
        {"completeLesson", 200, "", true, 2}, // a 2xx body is never read
        {"completeLesson", 500, "<html>critical error</html>", false, 2},
        {"submitQuiz", 200, resultReply, true, 3},
        {"submitQuiz", 200, R"({"result": {"id": 501}})", false, 3},
        {"submitQuiz", 400, R"({"code": "tn_app_attempt_closed", "message": "closed"})", false, 3},
        {"completeCourse", 200, "not JSON at all", true, 4},
        {"startQuiz", 400, R"({"code": "tn_app_no_attempts_left", "message": "none left"})", false, 4},
        {"quiz", 200, R"({"quiz": {"id": 1}})", false, 4},
    };
    QSignalSpy moved(&m_model->session(), &Session::changesChanged);
    // Counts are taken as differences from this value, so the test does not depend on where the
    // counter stood after sign-in.
    const int start = m_model->session().changes();

    for (const Step &step : steps) {
        m_script->set(step.status, step.reply);
        const std::optional<ApiError> failure = call(QString::fromLatin1(step.op))(m_model->api());
        QVERIFY2(!failure == step.succeeds, qPrintable(QStringLiteral("%1 (%2): %3").arg(QLatin1String(step.op)).arg(step.status).arg(failure ? failure->code : u"ok"_qs)));
        QVERIFY2(m_model->session().changes() - start == step.changes,
                 qPrintable(QStringLiteral("after %1 (%2): %3 changes, expected %4")
                                .arg(QLatin1String(step.op))
                                .arg(step.status)
                                .arg(m_model->session().changes() - start)
                                .arg(step.changes)));
    }
    QCOMPARE(moved.count(), 4);
    // The 403, 400 and 500 replies in the steps leave the user signed in.
    QVERIFY(m_model->session().signedIn());
}

void TestLearningApi::submissionBodyOfExample()
{
    m_script->set(200, resultReply);
    const QMap<qint64, QuizAnswer> answers{
        {7, QuizAnswer::choice(31)},
        {8, QuizAnswer::choices({40, 42})},
        {9, QuizAnswer::text(u"الإطالة الثابتة بعد التمرين"_qs)},
        {10, QuizAnswer::blanks({u"عشر"_qs, QString()})},
    };
    // Question 11 is listed as asked but has no answer, so it appears in question_ids and is left
    // out of answers.
    const Result<QuizResult> result = await(m_model->api().submitQuiz(501, {7, 8, 9, 10, 11}, answers));
    QVERIFY(result.ok());

    // A single choice is sent as a number, several choices as an array, text as a string, and
    // blanks as an array of strings that keeps empty blanks, like ["عشر", ""].
    const QByteArray expected = R"({
        "question_ids": [7, 8, 9, 10, 11],
        "answers": {"7": 31, "8": [40, 42], "9": "الإطالة الثابتة بعد التمرين", "10": ["عشر", ""]}
    })";
    QCOMPARE(parsed(m_script->lastBody()), parsed(expected));
    const QJsonObject sent = parsed(m_script->lastBody()).toObject().value(u"answers"_qs).toObject();
    // The answer to question 7 must be a JSON number, not the text "31", while the text answer to
    // question 9 stays a string.
    QVERIFY(sent.value(u"7"_qs).isDouble());
    QVERIFY(sent.value(u"9"_qs).isString());
}

// A single choice counts as answered even with id 0. Several choices need at least one id, and
// text needs a character other than spaces, tabs or line breaks. Blanks count spaces and tabs as
// empty but a lone line break as filled: {"", "\n"} is answered while {" \t", "  "} is not.
void TestLearningApi::isAnswered_data()
{
    QTest::addColumn<QuizAnswer>("answer");
    QTest::addColumn<bool>("answered");

    QTest::newRow("choice") << QuizAnswer::choice(0) << true;
    QTest::newRow("choices, none") << QuizAnswer::choices({}) << false;
    QTest::newRow("choices, one") << QuizAnswer::choices({40}) << true;
    QTest::newRow("text") << QuizAnswer::text(u" a "_qs) << true;
    QTest::newRow("text of spaces and line breaks") << QuizAnswer::text(u" \n\t \r\n"_qs) << false;
    QTest::newRow("text, empty") << QuizAnswer::text(QString()) << false;
    QTest::newRow("default answer") << QuizAnswer() << false;
    QTest::newRow("blanks, none") << QuizAnswer::blanks({}) << false;
    QTest::newRow("blanks, all empty") << QuizAnswer::blanks({QString(), QString()}) << false;
    QTest::newRow("blanks, spaces and tabs") << QuizAnswer::blanks({u" \t"_qs, u"  "_qs}) << false;
    QTest::newRow("blanks, second filled") << QuizAnswer::blanks({QString(), u"x"_qs}) << true;
    QTest::newRow("blanks, only a line break") << QuizAnswer::blanks({QString(), u"\n"_qs}) << true;
}

void TestLearningApi::isAnswered()
{
    QFETCH(QuizAnswer, answer);
    QFETCH(bool, answered);
    QCOMPARE(answer.isAnswered(), answered);
}

void TestLearningApi::lessonDecodes()
{
    m_script->set(200, fixture("lesson.json"));
    // The requested id is 11202, and the checked id comes from the reply body, since the script
    // returns the same fixture whatever is asked.
    const Result<Lesson> lesson = await(m_model->api().lesson(11202));
    QVERIFY(lesson.ok());
    QCOMPARE(lesson->id, 11202);
    QCOMPARE(lesson->courseId, 112);
    QVERIFY(lesson->video);
    QCOMPARE(lesson->video->durationSeconds, std::optional<qint64>(540));
    QVERIFY(lesson->attachments);
    QCOMPARE(lesson->attachments->size(), 2);
    QCOMPARE(lesson->attachments->at(0).size, std::optional<QString>(u"1.2 MB"_qs));
    // An absent optional member such as ext decodes as std::nullopt, while isCompleted false stays
    // distinct from a missing value.
    QCOMPARE(lesson->attachments->at(1).ext, std::nullopt);
    QCOMPARE(lesson->isCompleted, std::optional<bool>(false));
    QCOMPARE(lesson->previous->id, 11201);
    QCOMPARE(lesson->next->type, u"quiz"_qs);
}

void TestLearningApi::lessonWithoutOptionalParts()
{
    // An explicit null video or previous decodes to std::nullopt, just as if the member were left
    // out, so the whole record compares equal to one built with only the required members.
    m_script->set(200, R"({"lesson": {"id": 5, "course_id": 1, "title": "T", "link": "http://127.0.0.1/l/",
                           "video": null, "previous": null}})");
    const Result<Lesson> lesson = await(m_model->api().lesson(5));
    QVERIFY(lesson.ok());
    QCOMPARE(*lesson, (Lesson{5, 1, u"T"_qs, std::nullopt, std::nullopt, std::nullopt, std::nullopt, u"http://127.0.0.1/l/"_qs,
                              std::nullopt, std::nullopt}));
}

void TestLearningApi::replyThatDoesNotDecode_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QByteArray>("reply");

    // Each row is a decodable reply with one fault: a missing wrapper member, an id or percent
    // sent as text, a null title, an attachment without a url, or a question without answers.
    QTest::newRow("lesson member missing") << u"lesson"_qs << QByteArray(R"({"id": 5, "course_id": 1, "title": "T", "link": "l"})");
    QTest::newRow("lesson id as text")
        << u"lesson"_qs << QByteArray(R"({"lesson": {"id": "5", "course_id": 1, "title": "T", "link": "l"}})");
    QTest::newRow("lesson title null")
        << u"lesson"_qs << QByteArray(R"({"lesson": {"id": 5, "course_id": 1, "title": null, "link": "l"}})");
    QTest::newRow("attachment without url")
        << u"lesson"_qs
        << QByteArray(R"({"lesson": {"id": 5, "course_id": 1, "title": "T", "link": "l", "attachments": [{"title": "a"}]}})");
    QTest::newRow("attempt member missing") << u"startQuiz"_qs << QByteArray(R"({"id": 1})");
    QTest::newRow("question without answers")
        << u"startQuiz"_qs
        << QByteArray(R"({"attempt": {"id": 1, "quiz_id": 2, "time_limit_seconds": 0, "questions": [{"id": 3, "type": "open_ended", "title": "q"}]}})");
    QTest::newRow("result at the top level missing") << u"submitQuiz"_qs << QByteArray(R"({"progress": {"percent": 10, "is_completed": false}})");
    QTest::newRow("result percent as text")
        << u"submitQuiz"_qs
        << QByteArray(R"({"result": {"id": 501, "status": "s", "earned_marks": 1, "total_marks": 1, "percent": "100", "passing_grade": 60, "review": []}})");
}

void TestLearningApi::replyThatDoesNotDecode()
{
    QFETCH(QString, op);
    QFETCH(QByteArray, reply);

    m_script->set(200, reply);
    const std::optional<ApiError> failure = call(op)(m_model->api());
    QVERIFY(failure);
    // Every such fault becomes the same bad_reply code with the same English message, whatever the
    // operation.
    QCOMPARE(failure->code, u"bad_reply"_qs);
    QCOMPARE(failure->message, u"Unexpected reply from the site."_qs);
}

void TestLearningApi::quizAttempts_data()
{
    // Each attempts text ends with a comma, because it is spliced just before the link member.
    QTest::addColumn<QByteArray>("attempts"); // the member as it appears in the reply; empty: left out
    QTest::addColumn<int>("count");           // -1: the reply must fail

    // The attempts member is required and must be an array: left out or null, the whole quiz
    // fails; an empty array gives zero attempts. Each attempt needs percent, while passed and
    // started_at may be absent.
    QTest::newRow("missing") << QByteArray() << -1;
    QTest::newRow("null") << QByteArray(R"("attempts": null,)") << -1;
    QTest::newRow("empty") << QByteArray(R"("attempts": [],)") << 0;
    QTest::newRow("one pending review")
        << QByteArray(R"("attempts": [{"id": 9, "status": "attempt_ended", "earned_marks": 2, "total_marks": 5, "percent": 40}],)") << 1;
    QTest::newRow("one timed out")
        << QByteArray(R"("attempts": [{"id": 9, "status": "attempt_timeout", "started_at": "2026-12-01 10:00", "earned_marks": 0,)"
                      R"( "total_marks": 5, "percent": 0, "passed": false}],)")
        << 1;
    QTest::newRow("attempt without percent")
        << QByteArray(R"("attempts": [{"id": 9, "status": "attempt_ended", "earned_marks": 2, "total_marks": 5}],)") << -1;
}

void TestLearningApi::quizAttempts()
{
    QFETCH(QByteArray, attempts);
    QFETCH(int, count);

    const QByteArray reply = R"({"quiz": {"id": 10305, "course_id": 103, "title": "Q", "time_limit_seconds": 0,)"
                             R"( "attempts_allowed": 0, "attempts_used": 0, "passing_grade": 50, "questions_count": 5,)" +
                             attempts + R"( "link": "http://127.0.0.1/q/"}})";
    m_script->set(200, reply);
    const Result<QuizInfo> quiz = await(m_model->api().quiz(10305));

    if (count < 0) {
        QVERIFY(!quiz.ok());
        QCOMPARE(quiz.error().code, u"bad_reply"_qs);
        return;
    }
    QVERIFY(quiz.ok());
    QCOMPARE(quiz->attempts.size(), count);
    // This reply leaves out native, which decodes as std::nullopt rather than false.
    QCOMPARE(quiz->native, std::nullopt);
}

void TestLearningApi::attemptAndPendingResultDecode()
{
    const std::optional<Attempt> attempt = json::decodeMember<Attempt>(fixture("attempt.json"), "attempt");
    QVERIFY(attempt);
    QCOMPARE(attempt->remainingSeconds, std::optional<qint64>(412));
    QCOMPARE(attempt->questions.size(), 4);
    QCOMPARE(attempt->questions[1].mark, std::optional<double>(2.5));
    QCOMPARE(attempt->questions[1].answers[0].image, std::optional<QString>(u"http://127.0.0.1:8080/img/ham.svg"_qs));
    QCOMPARE(attempt->questions[3].blanks, std::optional<qint64>(2));

    const std::optional<QuizResult> result = json::decode<QuizResult>(fixture("result-pending.json"));
    QVERIFY(result);
    // A result still pending review has no passed value, and the ungraded question's isCorrect is
    // std::nullopt rather than false.
    QCOMPARE(result->result.passed, std::nullopt);
    QCOMPARE(result->result.review.size(), 4);
    QCOMPARE(result->result.review[2].isCorrect, std::nullopt);
    QCOMPARE(result->result.review[1].correctAnswerIds, std::optional<QList<qint64>>(QList<qint64>{40, 42}));
    QCOMPARE(result->progress->percent, 40);
}

QTEST_GUILESS_MAIN(TestLearningApi)
#include "tst_learning_api.moc"
