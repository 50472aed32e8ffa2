// My learning's order and the lesson screen's rules: attachment texts, the
// video's fallback, the neighbours' routes, and completion against a real
// loopback server.

#include "TestServer.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "learning/LessonScreen.h"
#include "learning/MyCourses.h"
#include "net/SecretStore.h"
#include "net/Session.h"
#include "router/Router.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>

using namespace tavelin;
using namespace tavelin::app;
using tavelin::test::TestServer;

namespace {

// Builds a minimal course whose title is its id. Without a completion flag, progress stays unset.
// With one, a finished course gets 100 and an unfinished one 40, and the flag is copied in, so
// course(4, true) has progress 100 and completed true.
Course course(qint64 id, std::optional<bool> completed)
{
    Course c;
    c.id = id;
    c.title = QString::number(id);
    if (completed)
        c.progress = Progress{*completed ? 100 : 40, std::nullopt, std::nullopt, *completed};
    return c;
}

// Flattens courses to their ids in order, so ordering checks compare plain numbers.
QList<qint64> ids(const QList<Course> &courses)
{
    QList<qint64> out;
    for (const Course &c : courses)
        out << c.id;
    return out;
}

// Lesson 11201 of course 112, not completed, with no previous neighbour or video and a quiz 11205
// as next. The completion test's page checks and goNext expectation rest on these values.
const QByteArray lessonReply =
    "{\"lesson\": {\"id\": 11201, \"course_id\": 112, \"title\": \"Warm-up\", \"link\": \"http://127.0.0.1/lesson/\", "
    "\"is_completed\": false, \"next\": {\"id\": 11205, \"type\": \"quiz\", \"title\": \"Quiz\", "
    "\"link\": \"http://127.0.0.1/quiz/\"}}}";

} // namespace

class TestLearningScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the language to English so labels such as "Next quiz" do not depend on the machine.
    // cleanup removes the override after each test.
    void init() { L::setOverride(Lang::en); }
    void cleanup() { L::setOverride(std::nullopt); }

    void unfinishedCoursesFirst();
    void attachmentTexts_data();
    void attachmentTexts();
    void videoFallback_data();
    void videoFallback();
    void neighbours();
    void completion();
};

void TestLearningScreens::unfinishedCoursesFirst()
{
    // A finished course sent first moves after every unfinished one; the
    // groups keep the site's order; no progress counts as unfinished.
    const QList<Course> sent{course(1, true), course(2, false), course(3, std::nullopt), course(4, true),
                             course(5, false)};
    // The expected order is a stable partition. Unfinished courses 2, 3 (no progress) and 5 keep
    // the order they were sent in, and finished courses 1 and 4 follow, also in their sent order.
    // An empty list must come back empty.
    QCOMPARE(ids(MyCourses::ordered(sent)), (QList<qint64>{2, 3, 5, 1, 4}));
    QCOMPARE(ids(MyCourses::ordered({})), QList<qint64>{});
}

void TestLearningScreens::attachmentTexts_data()
{
    QTest::addColumn<Attachment>("attachment");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("meta");

    // With every field present, meta joins the upper-cased extension and the size with a middle
    // dot.
    QTest::newRow("everything") << Attachment{u"Plan"_qs, u"http://x/a/plan.pdf"_qs, u"1.2 MB"_qs, u"pdf"_qs}
                                << u"Plan"_qs << u"PDF · 1.2 MB"_qs;
    // Without a title, the title comes from the link's last path segment, percent-decoded and
    // without its query, so "week%201.docx?v=2" becomes "week 1.docx". With only an extension,
    // meta is just "DOCX".
    QTest::newRow("no title: the file name") << Attachment{QString(), u"http://x/files/week%201.docx?v=2"_qs, std::nullopt, u"docx"_qs}
                                             << u"week 1.docx"_qs << u"DOCX"_qs;
    // A trailing slash is skipped, so the last non-empty segment "sheet" becomes the title. With
    // no extension, meta is the size alone.
    QTest::newRow("trailing slash") << Attachment{QString(), u"http://x/files/sheet/"_qs, u"20 KB"_qs, std::nullopt}
                                    << u"sheet"_qs << u"20 KB"_qs;
    // Empty strings behave like absent ones, so meta is empty rather than a lone separator.
    QTest::newRow("empty ext and size") << Attachment{u"Notes"_qs, u"http://x/n"_qs, u""_qs, u""_qs} << u"Notes"_qs
                                        << QString();
    QTest::newRow("neither") << Attachment{u"Notes"_qs, u"http://x/n"_qs, std::nullopt, std::nullopt} << u"Notes"_qs
                             << QString();
}

void TestLearningScreens::attachmentTexts()
{
    QFETCH(Attachment, attachment);
    QFETCH(QString, title);
    QFETCH(QString, meta);
    QCOMPARE(LessonScreen::attachmentTitle(attachment), title);
    QCOMPARE(LessonScreen::attachmentMeta(attachment), meta);
}

void TestLearningScreens::videoFallback_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("watch"); // empty: the lesson's web page instead

    // Every accepted link form must give the same canonical watch URL carrying only v, so extras
    // such as t=42 or feature=share are dropped.
    const QString id = u"dQw4w9WgXcQ"_qs;
    const QString watch = u"https://www.youtube.com/watch?v="_qs + id;
    QTest::newRow("short link") << u"youtube"_qs << u"https://youtu.be/"_qs + id + u"?t=42"_qs << watch;
    QTest::newRow("embed") << u"youtube"_qs << u"https://www.youtube.com/embed/"_qs + id << watch;
    QTest::newRow("shorts") << u"youtube"_qs << u"https://youtube.com/shorts/"_qs + id << watch;
    QTest::newRow("v after other parameters")
        << u"youtube"_qs << u"https://www.youtube.com/watch?feature=share&v="_qs + id << watch;
    // A channel page has no video id, so no watch URL is found.
    QTest::newRow("channel page") << u"youtube"_qs << u"https://www.youtube.com/@institute"_qs << QString();
    // The kind decides, not the host: a non-YouTube kind gives nothing even with a youtu.be link.
    QTest::newRow("not YouTube") << u"vimeo"_qs << u"https://youtu.be/"_qs + id << QString();
}

void TestLearningScreens::videoFallback()
{
    QFETCH(QString, kind);
    QFETCH(QString, url);
    QFETCH(QString, watch);
    Video video;
    video.kind = kind;
    video.url = url;
    const std::optional<QUrl> found = LessonScreen::youtubeWatchUrl(video);
    // An absent result maps to an empty string, so one column covers both outcomes.
    QCOMPARE(found ? found->toString() : QString(), watch);
}

void TestLearningScreens::neighbours()
{
    // Lesson and quiz neighbours get native routes by id. Any other type opens its own link as a
    // web route titled with its title and with true as the third argument.
    QCOMPARE(LessonScreen::routeFor({5, u"lesson"_qs, u"L"_qs, u"http://x/l"_qs}), Route::lesson(5));
    QCOMPARE(LessonScreen::routeFor({6, u"quiz"_qs, u"Q"_qs, u"http://x/q"_qs}), Route::quiz(6));
    QCOMPARE(LessonScreen::routeFor({7, u"assignment"_qs, u"A"_qs, u"http://x/a"_qs}),
             Route::web(u"http://x/a"_qs, u"A"_qs, true));
    // The label follows the neighbour's type for a quiz. An unrecognised type such as "live" falls
    // back to "Next lesson".
    QCOMPARE(LessonScreen::nextLabel({6, u"quiz"_qs, {}, {}}), u"Next quiz"_qs);
    QCOMPARE(LessonScreen::nextLabel({5, u"live"_qs, {}, {}}), u"Next lesson"_qs);

    // attachmentUrl rejects a host containing a space and a relative path. The absolute https link
    // comes back as the same QUrl.
    QVERIFY(!LessonScreen::attachmentUrl(u"http://exa mple.com/a b"_qs));
    QVERIFY(!LessonScreen::attachmentUrl(u"files/plan.pdf"_qs));
    QCOMPARE(LessonScreen::attachmentUrl(u"https://x.example/plan.pdf"_qs), QUrl(u"https://x.example/plan.pdf"_qs));
}

void TestLearningScreens::completion()
{
    // The loopback server answers the lesson GET with the fixed reply. The completion POST answers
    // according to the current status, which starts at 500, so the first attempt is refused with
    // the error body.
    TestServer server;
    server.reply("GET", "/wp-json/tn-app/v1/lessons/11201", 200, lessonReply);
    // The handler reads status and the test writes it between requests, and it is atomic so the
    // two sides can run on different threads.
    std::atomic<int> status = 500;
    server.post("/wp-json/tn-app/v1/lessons/11201/complete", [&](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_content(status == 200 ? R"({"completed":true})"
                                           : R"({"code":"oops","message":"Try later","data":{"status":500}})",
                             "application/json");
    });
    MemorySecretStore secrets;
    // The model talks to the loopback server and keeps secrets in memory only.
    AppModel model(server.url(), secrets);
    // The courses stack holds course 112 under lesson 11201, so goNext's replacement of the top
    // entry can be checked at the end.
    Router router;
    router.setTab(Tab::courses);
    router.push(Route::course(112));
    router.push(Route::lesson(11201));

    LessonScreen screen;
    screen.setModel(&model);
    screen.setRouter(&router);
    screen.setLessonId(11201);
    // Loading starts once activated. QTRY waits for the reply to arrive through the event loop.
    screen.load()->setActive(true);
    QTRY_VERIFY(screen.lesson().has_value());
    QVERIFY(!screen.completed());
    const LessonPage page = screen.page();
    // The reply has no video and no previous neighbour, and its next is the quiz, hence the quiz
    // label.
    QVERIFY(!page.hasVideo && !page.hasPrevious && page.hasNext);
    QCOMPARE(page.nextLabel, u"Next quiz"_qs);

    // A refusal: the message, and the button back.
    const int changes = model.session().changes();
    screen.complete();
    // saving turns on as soon as complete() is called, before any reply, and turns off when the
    // refusal arrives.
    QVERIFY(screen.saving());
    QTRY_VERIFY(!screen.saving());
    QCOMPARE(screen.note(), u"Try later"_qs);
    QVERIFY(!screen.completed());
    QCOMPARE(model.session().changes(), changes);

    // The note is cleared and the server switched to success before retrying.
    screen.dismissNote();
    status = 200;
    screen.complete();
    QTRY_VERIFY(screen.completed());
    QVERIFY(!screen.saving());
    // A successful completion bumps the session's change counter exactly once.
    QCOMPARE(model.session().changes(), changes + 1);
    // Done stays done; another tap sends nothing.
    const int posts = server.count();
    screen.complete();
    QTest::qWait(50);
    QCOMPARE(server.count(), posts);

    // "Next quiz" takes the lesson's place on the stack.
    screen.goNext();
    // The course 112 below the lesson is untouched, and only the top entry changes.
    QCOMPARE(router.stack(Tab::courses), (Router::Stack{Route::course(112), Route::quiz(11205)}));
}

// No window is needed here, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestLearningScreens)
#include "tst_learning_screens.moc"
