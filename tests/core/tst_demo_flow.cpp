// One student's whole visit against the real demo site, with the token in the
// real secure store: sign in, enrol in a free course, study a lesson, take
// its quiz, watch the progress move, sign out.

#include "Await.h"
#include "TestServer.h"

#include "api/AppApi.h"
#include "app/AppModel.h"
#include "common/Lang.h"
#include "net/Keychain.h"
#include "net/Preferences.h"
#include "net/Session.h"

#include <QFileInfo>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace tavelin;
using tavelin::test::await;

namespace {

// `result` names a variable: it is evaluated more than once.
#define REQUIRE_OK(result)                                                                                                       \
    QVERIFY2((result).ok(), (result).ok() ? "" : qPrintable((result).error().code + u": "_qs + (result).error().message))

// Something the quiz screen could send for each kind of question.
QuizAnswer someAnswer(const Question &question)
{
    if (question.type == u"multiple_choice" && !question.answers.isEmpty())
        return QuizAnswer::choices({question.answers.first().id});
    if (!question.answers.isEmpty())
        return QuizAnswer::choice(question.answers.first().id);
    if (question.type == u"fill_in_the_blank") {
        QStringList gaps;
        for (qint64 i = 0; i < question.blanks.value_or(1); ++i)
            gaps << u"x"_qs;
        return QuizAnswer::blanks(gaps);
    }
    return QuizAnswer::text(u"My answer"_qs);
}

} // namespace

class TestDemoFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeVisit();
};

void TestDemoFlow::wholeVisit()
{
    if (!QFileInfo::exists(QStringLiteral(TAVELIN_DEMO_SITE_BIN)))
        QSKIP("the demo site is not built (configure with TAVELIN_BUILD_DEMO_SITE=ON)");
    test::DemoSite site;
    QVERIFY2(site.started(), "the demo site did not start");

    L::setOverride(Lang::en);
    Keychain keychain;
    AppModel model(site.url(), keychain);
    const AppApi api = model.api();
    Session &session = model.session();
    const qint64 courseId = 112; // free, and the demo account is not enrolled

    const Result<User> user = await(api.login(u" demo\t"_qs, u"tavelin-demo"_qs));
    REQUIRE_OK(user);
    QCOMPARE(user->username, u"demo"_qs);
    QVERIFY(session.signedIn());
    const std::optional<QString> token = await(keychain.get(session.tokenKey()));
    QVERIFY(token && !token->isEmpty());

    // A second model, as after a restart, finds the same sign-in.
    {
        AppModel again(site.url(), keychain);
        QCoro::waitFor(again.session().restore());
        QCOMPARE(again.session().user(), std::optional<User>(*user));
    }

    Result<Course> before = await(api.course(courseId));
    REQUIRE_OK(before);
    QCOMPARE(before->isEnrolled, std::optional<bool>(false));

    int changes = session.changes();
    const Result<Done> enrolled = await(api.enroll(courseId));
    REQUIRE_OK(enrolled);
    QCOMPARE(session.changes(), ++changes);

    Result<Course> course = await(api.course(courseId));
    REQUIRE_OK(course);
    QCOMPARE(course->isEnrolled, std::optional<bool>(true));
    QVERIFY(course->progress);
    const qint64 startPercent = course->progress->percent;
    std::optional<CurriculumItem> lessonItem, quizItem;
    for (const CurriculumItem &item : course->items()) {
        if (!lessonItem && item.type == u"lesson")
            lessonItem = item;
        if (!quizItem && item.type == u"quiz")
            quizItem = item;
    }
    QVERIFY(lessonItem && quizItem);

    const Result<Lesson> lesson = await(api.lesson(lessonItem->id));
    REQUIRE_OK(lesson);
    QCOMPARE(lesson->courseId, courseId);
    QCOMPARE(lesson->isCompleted, std::optional<bool>(false));
    QCOMPARE(session.changes(), changes);

    const Result<Done> completed = await(api.completeLesson(lessonItem->id));
    REQUIRE_OK(completed);
    QCOMPARE(session.changes(), ++changes);
    const Result<Lesson> done = await(api.lesson(lessonItem->id));
    REQUIRE_OK(done);
    QCOMPARE(done->isCompleted, std::optional<bool>(true));

    const Result<Course> afterLesson = await(api.course(courseId));
    REQUIRE_OK(afterLesson);
    QVERIFY(afterLesson->progress->percent > startPercent);

    const Result<QuizInfo> quiz = await(api.quiz(quizItem->id));
    REQUIRE_OK(quiz);
    QCOMPARE(quiz->attemptsUsed, 0);
    const Result<Attempt> attempt = await(api.startQuiz(quizItem->id));
    REQUIRE_OK(attempt);
    QCOMPARE(session.changes(), changes);
    QVERIFY(!attempt->questions.isEmpty());

    QList<qint64> questionIds;
    QMap<qint64, QuizAnswer> answers;
    for (const Question &question : attempt->questions) {
        questionIds << question.id;
        const QuizAnswer answer = someAnswer(question);
        if (answer.isAnswered())
            answers.insert(question.id, answer);
    }
    const Result<QuizResult> result = await(api.submitQuiz(attempt->id, questionIds, answers));
    REQUIRE_OK(result);
    QCOMPARE(session.changes(), ++changes);
    QCOMPARE(result->result.id, attempt->id);
    QCOMPARE(result->result.review.size(), attempt->questions.size());
    QVERIFY(result->progress);
    QVERIFY(result->progress->percent > afterLesson->progress->percent);

    const Result<QuizInfo> taken = await(api.quiz(quizItem->id));
    REQUIRE_OK(taken);
    QCOMPARE(taken->attemptsUsed, 1);
    QCOMPARE(taken->attempts.size(), 1);

    const Result<QList<Course>> mine = await(api.myCourses());
    REQUIRE_OK(mine);
    QVERIFY(std::any_of(mine->begin(), mine->end(), [&](const Course &c) { return c.id == courseId; }));

    QCoro::waitFor(api.logout());
    QVERIFY(!session.signedIn());
    QCOMPARE(session.changes(), ++changes);
    QCOMPARE(await(keychain.get(session.tokenKey())), std::nullopt);
    QVERIFY(!Preferences().user(session.origin()));
    L::setOverride(std::nullopt);
}

QTEST_GUILESS_MAIN(TestDemoFlow)
#include "tst_demo_flow.moc"
