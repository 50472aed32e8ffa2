// Screens that keep the student's place and tell the truth: one table of the
// faults a student met, each against the real screens or their real backing
// objects on a loopback server.
//   place kept on return        the catalogue, scrolled, left for a course and back
//   previous user's fields gone a sign-out (and a change of user) whose reload fails
//   double press                the course action from both surfaces; sign-in twice
//   media paused on leaving     a playing video, covered, then shown again
//   plain text for readers      a chat bubble with entities and line breaks
//   failed pull to refresh      the student's refresh fails: content kept, notice shown

#include "live_app.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "assistant/Conversation.h"
#include "auth/SignInForm.h"
#include "components/LoadState.h"
#include "components/SpokenText.h"
#include "content/RecordModel.h"
#include "course/CoursePage.h"
#include "courses/CatalogueModel.h"
#include "home/HomeScreen.h"
#include "learning/MyCourses.h"
#include "net/SecretStore.h"
#include "net/Session.h"
#include "router/Router.h"
#include "TestServer.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QAbstractItemModelTester>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// The Tavelin QML plugin is linked in statically, so LiveApp's windows and the bare QQuickViews
// below can import its types. The metatype declaration lets a std::function<void()> travel as a
// QTest data column, which is how faults_data and listModels_data hand each check to faults and
// listModels.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)
Q_DECLARE_METATYPE(std::function<void()>)

using namespace tavelin;
using namespace tavelin::app;
using tavelin::test::TestServer;

namespace {

// Content-Type given to every body the loopback handlers send.
constexpr const char *json = "application/json";

// Builds one course object as JSON bytes. The title is written as it is, so callers pass titles
// without quotes or backslashes. Each course gets one topic with one lesson, numbered from the id:
// course 1 has topic 10 and lesson 100, which is the Route::lesson(100) doublePress expects to see
// opened.
QByteArray courseJson(qint64 id, const QString &title, bool enrolled, int percent)
{
    QByteArray out = "{\"id\":" + QByteArray::number(id) + ",\"title\":\"" + title.toUtf8()
                     + "\",\"link\":\"https://site/course-" + QByteArray::number(id) + "/\"";
    // Only an enrolled course carries is_enrolled and a progress block; a course not enrolled
    // leaves both out, not false.
    if (enrolled)
        out += ",\"is_enrolled\":true,\"progress\":{\"percent\":" + QByteArray::number(percent)
               + ",\"is_completed\":false}";
    out += ",\"curriculum\":[{\"id\":" + QByteArray::number(id * 10) + ",\"title\":\"Unit\",\"items\":[{\"id\":"
           + QByteArray::number(id * 100) + ",\"type\":\"lesson\",\"title\":\"Lesson\",\"link\":\"https://site/l/\"}]}]";
    return out + "}";
}

// Courses 1 to count, titled prefix plus number and none enrolled: catalogueJson(59, "Renamed")
// gives "Renamed 1" to "Renamed 59", so one call both renames every course and drops course 60.
QByteArray catalogueJson(int count, const QString &titlePrefix = u"Course"_qs)
{
    QByteArray out = "{\"courses\":[";
    for (int i = 1; i <= count; ++i)
        out += (i > 1 ? "," : "") + courseJson(i, titlePrefix + u' ' + QString::number(i), false, 0);
    return out + "]}";
}

User someone(qint64 id)
{
    User u;
    u.id = id;
    u.username = u"student"_qs + QString::number(id);
    u.email = u.username + u"@example.com"_qs;
    u.displayName = u.username;
    return u;
}

// Counts the requests the server has recorded whose method and path both match exactly; tests take
// it before and after an action and compare the two counts.
int requestsTo(const TestServer &server, const QString &method, const QString &path)
{
    int n = 0;
    for (const auto &r : server.requests())
        n += r.method == method && r.path == path ? 1 : 0;
    return n;
}

// The app's shared objects for a view made outside the app's window.
struct Shared {
    // Members are built in declaration order, so the store exists before the model is given it,
    // and the model and router exist before the context is built on them; they are destroyed in
    // the reverse order.
    MemorySecretStore store;
    AppModel model;
    Router router;
    Theme theme{nullptr};
    AppContext context;
    // Registers the context and theme through provide so components made outside the app's window
    // find them. The destructor hands nullptr back so that nothing later reaches these members
    // after they are gone.
    explicit Shared(const QString &site) : model(site, store), context(model, router, false)
    {
        AppContext::provide(&context);
        Theme::provide(&theme);
    }
    ~Shared()
    {
        AppContext::provide(nullptr);
        Theme::provide(nullptr);
    }
};

// Asks the view's indexAt for the item at its horizontal middle, one pixel below contentY. The
// extra pixel puts the point inside the top row the viewport shows rather than on its upper edge.
// The result stays -1 when no item is found there.
int firstVisibleIndex(QQuickItem *grid)
{
    int index = -1;
    const qreal y = grid->property("contentY").toReal() + 1;
    QMetaObject::invokeMethod(grid, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, grid->width() / 2), Q_ARG(qreal, y));
    return index;
}

// The catalogue, scrolled deep on a phone, is left for a course page and come back to twice. The
// place must hold both when the list is unchanged and when the site renamed every course and
// dropped the last.
void placeKeptOnReturn()
{
    TestServer server;
    // Shared between the test, which sets the visit, and the request handler, which reads it when
    // the reload arrives; hence atomic.
    std::atomic<int> version{0};
    server.get("/wp-json/tn-app/v1/courses", [&](const httplib::Request &, httplib::Response &res) {
        // After the second visit the site renamed one course and dropped the last.
        const QByteArray body = version.load() == 0 ? catalogueJson(60) : catalogueJson(59, u"Renamed"_qs);
        res.set_content(body.toStdString(), json);
    });
    server.reply("GET", "/wp-json/tn-app/v1/categories", 200, R"({"categories":[]})");
    // The digits caught by the pattern are req.matches[1], turned into the course id; any course
    // id gets a page titled "One".
    server.get(R"(/wp-json/tn-app/v1/courses/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
        res.set_content(("{\"course\":" + courseJson(std::stoll(req.matches[1]), u"One"_qs, false, 0) + "}").toStdString(), json);
    });

    test::LiveApp app(server.url(), Tab::courses);
    QVERIFY(app.window);
    // Phone width, where the catalogue is one column and 60 cards are far taller than the window.
    app.window->resize(390, 844);
    QQuickItem *grid = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((grid = app.item(u"catalogueGrid"_qs)) && grid->property("count").toInt() == 60, 10000);
    // Scrolled far down, then checked to be past 1000 pixels and past the sixth card, so that
    // "kept" below cannot pass merely because the list never moved.
    test::LiveApp::scrollTo(grid, 4000);
    QTest::qWait(100);
    const qreal y = grid->property("contentY").toReal();
    const int first = firstVisibleIndex(grid);
    QVERIFY(y > 1000);
    QVERIFY(first > 5);
    // No reset may happen over both visits: a reset would rebuild every delegate and drop the view
    // back to the top, which is what the place checks would catch.
    QSignalSpy resets(grid->property("model").value<QObject *>(), SIGNAL(modelReset()));

    // The version is stored before the course is pushed, so the silent reload that back triggers
    // already sees it: visit 0 serves the same 60 courses, visit 1 the 59 renamed ones.
    for (int visit = 0; visit < 2; ++visit) {
        version.store(visit);
        const int before = requestsTo(server, u"GET"_qs, u"/wp-json/tn-app/v1/courses"_qs);
        app.router.push(Route::course(3));
        // Waits until the course page covers the catalogue before going back, so the return is a
        // real leave and come back.
        QTRY_VERIFY_WITH_TIMEOUT(app.settled() && !grid->isVisible(), 10000);
        app.router.back();
        // Coming back reloads the list silently.
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo(server, u"GET"_qs, u"/wp-json/tn-app/v1/courses"_qs) > before, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(app.settled() && app.context.loading() == 0, 10000);
        QTest::qWait(200);
        // Looked up again after the return, in case the screen built its grid anew; the checks
        // must hold for whatever grid is now shown.
        grid = app.item(u"catalogueGrid"_qs);
        QVERIFY(grid);
        QCOMPARE(grid->property("count").toInt(), visit == 0 ? 60 : 59);
        // Exact equality: the same contentY and the same first card, even after course 60
        // vanished, since 59 cards still reach far past the saved offset.
        QCOMPARE(grid->property("contentY").toReal(), y);
        QCOMPARE(firstVisibleIndex(grid), first);
    }
    QCOMPARE(resets.count(), 0);
}

// Student A's enrolment and progress must not survive a change of student, even when the reload
// that would replace them fails.
void previousUsersFieldsGone()
{
    TestServer server;
    // One flag fails the course page, the catalogue and "my courses" together: the detail answers
    // 500 with an error body, the lists with no body.
    std::atomic<bool> failing{false};
    server.get(R"(/wp-json/tn-app/v1/courses/(\d+))", [&](const httplib::Request &req, httplib::Response &res) {
        if (failing.load()) {
            res.status = 500;
            res.set_content(R"({"code":"boom","message":"down"})", json);
            return;
        }
        res.set_content(("{\"course\":" + courseJson(std::stoll(req.matches[1]), u"One"_qs, true, 40) + "}").toStdString(),
                        json);
    });
    // The same handler serves the catalogue and "my courses", both listing course 1 as enrolled at
    // 40 percent while the site is up.
    const auto list = [&](const httplib::Request &, httplib::Response &res) {
        if (failing.load()) {
            res.status = 500;
            return;
        }
        res.set_content(("{\"courses\":[" + courseJson(1, u"One"_qs, true, 40) + "]}").toStdString(), json);
    };
    server.get("/wp-json/tn-app/v1/courses", list);
    server.get("/wp-json/tn-app/v1/my/courses", list);

    Shared s(server.url());
    QCoro::waitFor(s.model.session().signIn(u"token-a"_qs, someone(1)));

    CoursePage page;
    // Attached before any data arrives, so every row signal the curriculum model sends while the
    // page loads and reloads is checked.
    QAbstractItemModelTester curriculumTester(page.curriculum(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    page.setApp(&s.model);
    page.setRouter(&s.router);
    page.setCourseId(1);
    // The key is set from session().changes() here and again after each sign-in or sign-out below,
    // so the load is told of every change of student.
    page.load()->setKey(s.model.session().changes());
    page.load()->setActive(true);
    QTRY_COMPARE(page.load()->status(), LoadState::Ready);
    QVERIFY(page.enrolled());
    QCOMPARE(page.actionLabel(), u"Continue learning"_qs);

    HomeScreen home(&s.model, nullptr);
    QAbstractItemModelTester homeTester(&home, QAbstractItemModelTester::FailureReportingMode::QtTest);
    home.coursesLoad()->setKey(s.model.session().changes());
    home.coursesLoad()->setActive(true);
    QTRY_COMPARE(home.coursesLoad()->status(), LoadState::Ready);
    QVERIFY(home.continueCourseItem().isValid());

    // Student B signs in on the same device; the site is down.
    failing.store(true);
    // Checked straight after B's sign-in, before the failing reload has finished: A's enrolment
    // and "continue" card are already gone, and they stay gone once the reload has failed.
    QCoro::waitFor(s.model.session().signIn(u"token-b"_qs, someone(2)));
    page.load()->setKey(s.model.session().changes());
    home.coursesLoad()->setKey(s.model.session().changes());
    QVERIFY(!page.enrolled());
    QVERIFY(!home.continueCourseItem().isValid());
    QTRY_COMPARE(page.load()->status(), LoadState::Failed);
    QTRY_COMPARE(home.coursesLoad()->status(), LoadState::Failed);
    QVERIFY(!page.enrolled());
    QVERIFY(!page.showsProgress());
    QVERIFY(!home.continueCourseItem().isValid());

    // Signed out, with the reload failing: nothing of B's either, and the
    // visitor is never offered to continue, finish or see a certificate.
    failing.store(false);
    // The site is briefly back so the page reaches Ready again for B; only then does the reload
    // fail, this time after a sign-out.
    page.load()->retry();
    QTRY_COMPARE(page.load()->status(), LoadState::Ready);
    failing.store(true);
    QCoro::waitFor(s.model.session().signOut());
    page.load()->setKey(s.model.session().changes());
    QTRY_COMPARE(page.load()->status(), LoadState::Failed);
    QVERIFY(!page.enrolled());
    QVERIFY(page.actionLabel().isEmpty());

    // Whatever record it is handed, a signed-out visitor gets "Sign in".
    Course stale;
    stale.id = 1;
    stale.isEnrolled = true;
    stale.progress = Progress{100, std::nullopt, std::nullopt, true};
    stale.canComplete = true;
    QCOMPARE(app::action(stale, std::nullopt)->label, u"Sign in"_qs);
    stale.progress->isCompleted = false;
    QCOMPARE(app::action(stale, std::nullopt)->label, u"Sign in"_qs);

    // My learning: the list goes with its student.
    failing.store(false);
    QCoro::waitFor(s.model.session().signIn(u"token-a"_qs, someone(1)));
    // My learning must follow its student: course 1 is listed for A, emptied the moment C signs
    // in, and still empty after C's load fails.
    MyCourses mine;
    QAbstractItemModelTester mineTester(&mine, QAbstractItemModelTester::FailureReportingMode::QtTest);
    mine.setApp(&s.model);
    mine.load()->setActive(true);
    QTRY_COMPARE(mine.count(), 1);
    failing.store(true);
    QCoro::waitFor(s.model.session().signIn(u"token-c"_qs, someone(3)));
    QCOMPARE(mine.count(), 0);
    QTRY_COMPARE(mine.load()->status(), LoadState::Failed);
    QCOMPARE(mine.count(), 0);
}

// Each slow handler sleeps 300 ms, so a second press lands while the first request is still in
// flight. The enroll handler also flips the flag, so the next course fetch reports course 1
// enrolled.
void doublePress()
{
    TestServer server;
    std::atomic<bool> enrolled{false};
    server.get(R"(/wp-json/tn-app/v1/courses/(\d+))", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content(("{\"course\":" + courseJson(1, u"One"_qs, enrolled.load(), 0) + "}").toStdString(), json);
    });
    server.post(R"(/wp-json/tn-app/v1/courses/(\d+)/enroll)", [&](const httplib::Request &, httplib::Response &res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        enrolled.store(true);
        res.set_content(R"({"ok":true})", json);
    });
    // Sign-in always fails after the delay; the test counts requests, not the outcome.
    server.post("/wp-json/tn-app/v1/auth/login", [](const httplib::Request &, httplib::Response &res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.status = 403;
        res.set_content(R"({"code":"invalid_credentials","message":"no"})", json);
    });

    Shared s(server.url());
    QCoro::waitFor(s.model.session().signIn(u"token"_qs, someone(1)));
    // The router is put on the courses tab showing course 1, so whatever the page's actions open
    // is pushed on that tab's stack.
    s.router.setTab(Tab::courses);
    s.router.push(Route::course(1));

    CoursePage page;
    page.setApp(&s.model);
    page.setRouter(&s.router);
    page.setCourseId(1);
    page.load()->setKey(s.model.session().changes());
    page.load()->setActive(true);
    QTRY_COMPARE(page.actionLabel(), u"Enroll for free"_qs);

    // The buy card and the sticky bar offer the same action.
    ActionRunner card;
    ActionRunner bar;
    card.setPage(&page);
    bar.setPage(&page);
    card.run();
    QVERIFY(card.busy());
    QVERIFY(bar.busy());
    bar.run();
    card.run();
    QTRY_VERIFY_WITH_TIMEOUT(!card.busy(), 5000);
    QVERIFY(!bar.busy());
    QCOMPARE(requestsTo(server, u"POST"_qs, u"/wp-json/tn-app/v1/courses/1/enroll"_qs), 1);

    // Enrolled: "Start learning" opens the lesson once, however often pressed.
    page.load()->setKey(s.model.session().changes());
    QTRY_COMPARE(page.actionLabel(), u"Start learning"_qs);
    card.run();
    QTRY_VERIFY(!card.busy());
    bar.run();
    QTRY_VERIFY(!bar.busy());
    // After two runs of "Start learning" and a direct openItem, the courses tab still holds a
    // single lesson 100 above the course: the lesson is opened once, not stacked.
    page.openItem(1);
    QCOMPARE(s.router.stack(Tab::courses), (Router::Stack{Route::course(1), Route::lesson(100)}));

    // Sign-in: one request for two presses.
    SignInForm form;
    form.setModel(&s.model);
    form.setLogin(u"a"_qs);
    form.setPassword(u"b"_qs);
    form.submit();
    form.submit();
    QTRY_VERIFY_WITH_TIMEOUT(!form.busy(), 5000);
    QCOMPARE(requestsTo(server, u"POST"_qs, u"/wp-json/tn-app/v1/auth/login"_qs), 1);
}

// VideoBox is loaded on its own in a bare view with the demo site's intro clip, to check that
// hiding it pauses playback and showing it does not restart it.
void mediaPausedOnLeaving()
{
    test::DemoSite site;
    QVERIFY(site.started());
    Shared s(site.url());
    QQuickView view;
    view.engine()->addImportPath(u"qrc:/qt/qml"_qs);
    view.engine()->addImageProvider(u"icon"_qs, new IconProvider);
    view.resize(400, 260);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QString clip = site.url() + u"/wp-content/uploads/tn-media/intro.webm"_qs;
    // Given as initial properties, before setSource, so the component is created already holding
    // the video rather than receiving it afterwards.
    view.setInitialProperties({{u"video"_qs, QVariantMap{{u"kind"_qs, u"file"_qs}, {u"url"_qs, clip}}}});
    view.setSource(QUrl(u"qrc:/qt/qml/Tavelin/web/VideoBox.qml"_qs));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QObject *player = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((player = view.rootObject()->findChild<QObject *>(u"mediaPlayer"_qs)), 5000);
    QQuickItem *play = test::findItem(view.rootObject(), [](QQuickItem *i) { return i->objectName() == u"playButton"; });
    QVERIFY(play);
    QMetaObject::invokeMethod(play, "clicked");
    // Waits past 300 ms of position, so the player is truly playing before it is covered.
    QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toLongLong() > 300, 10000);
    constexpr int playing = 1; // QMediaPlayer::PlayingState

    // Covered (a screen pushed over it, another tab): paused at once.
    view.rootObject()->setVisible(false);
    QTRY_VERIFY(player->property("playbackState").toInt() != playing);
    const qint64 at = player->property("position").toLongLong();
    QTest::qWait(500);
    QCOMPARE(player->property("position").toLongLong(), at);
    // Shown again: it waits for the student's press.
    view.rootObject()->setVisible(true);
    QTest::qWait(500);
    QVERIFY(player->property("playbackState").toInt() != playing);
    QMetaObject::invokeMethod(play, "clicked");
    QTRY_COMPARE(player->property("playbackState").toInt(), playing);
}

// The course header builds its player only once the intro is asked for,
// from the player's file, and hands it the course's video.
void introPlayedInTheHeader()
{
    test::DemoSite site;
    QVERIFY(site.started());
    test::LiveApp app(site.url(), Tab::courses);
    QVERIFY(app.window);
    app.window->resize(390, 844);
    app.router.push(Route::course(104)); // its intro is a file on the site
    QVERIFY(app.tap(u"Watch the intro"_qs));
    // Searches for the item whose direct child is named mediaPlayer. It is searched afresh on each
    // call because the header builds the player only after the tap.
    const auto player = [&]() -> QObject * {
        QQuickItem *view = test::findItem(app.window->contentItem(), [](QQuickItem *i) {
            return i->findChild<QObject *>(u"mediaPlayer"_qs, Qt::FindDirectChildrenOnly) != nullptr;
        });
        return view ? view->findChild<QObject *>(u"mediaPlayer"_qs, Qt::FindDirectChildrenOnly) : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(player(), 10000);
    QTRY_VERIFY(player()->property("source").toUrl().toString().endsWith(u"/tn-media/intro.webm"_qs));
}

// A loopback address on port 9: the bubble needs the shared objects, not a site.
void plainTextForReaders()
{
    Shared s(u"http://127.0.0.1:9"_qs);
    test::enableAccessibility();
    QQuickView view;
    view.engine()->addImportPath(u"qrc:/qt/qml"_qs);
    view.engine()->addImageProvider(u"icon"_qs, new IconProvider);
    view.resize(400, 300);
    const QString said = u"Fish & chips <3\nSecond line > first"_qs;
    // The bubble gets linkified HTML, yet its accessible name must be the student's original text:
    // "&", "<", ">" and the line break read as they were written.
    view.setInitialProperties({{u"width"_qs, 400}, {u"html"_qs, Conversation::linkified(said, false)}});
    view.setSource(QUrl(u"qrc:/qt/qml/Tavelin/assistant/MessageBubble.qml"_qs));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *text = test::findItem(view.rootObject(), [](QQuickItem *i) { return i->objectName() == u"messageText"; });
    QVERIFY(text);
    QCOMPARE(test::accessibleName(text), said);
    // The user's own words read back after "You: ".
    view.rootObject()->setProperty("fromUser", true);
    view.rootObject()->setProperty("html", Conversation::linkified(said, true));
    QTRY_COMPARE(test::accessibleName(text), u"You: "_qs + said);

    // Traced: "&amp;" becomes "&", "<br>" a line break, "&nbsp;&gt;" a space and ">", and the
    // "<p>" before E another break, while "</p>" adds nothing: "A & B\nC > D\nE".
    QCOMPARE(SpokenText::of(u"A &amp; B<br>C&nbsp;&gt; D<p>E</p>"_qs), u"A & B\nC > D\nE"_qs);
}

// The failing catalogue answers 503 with no body; the categories request always succeeds.
void failedRefreshNoticed()
{
    TestServer server;
    std::atomic<bool> failing{false};
    server.get("/wp-json/tn-app/v1/courses", [&](const httplib::Request &, httplib::Response &res) {
        if (failing.load()) {
            res.status = 503;
            return;
        }
        res.set_content(catalogueJson(3).toStdString(), json);
    });
    server.reply("GET", "/wp-json/tn-app/v1/categories", 200, R"({"categories":[]})");

    test::LiveApp app(server.url(), Tab::courses);
    QVERIFY(app.window);
    QQuickItem *grid = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((grid = app.item(u"catalogueGrid"_qs)) && grid->property("count").toInt() == 3, 10000);
    auto *catalogue = qobject_cast<CatalogueModel *>(grid->property("model").value<QObject *>());
    QVERIFY(catalogue);
    LoadState *load = catalogue->load();

    // An automatic reload that fails stays silent.
    failing.store(true);
    const int before = server.count();
    // A reload started by code rather than by the student counts as automatic: once it has failed
    // and loading is back to zero, no notice text and no notice item appear.
    load->reload();
    QTRY_VERIFY(server.count() > before);
    QTRY_VERIFY(app.context.loading() == 0);
    QTest::qWait(100);
    QVERIFY(load->notice().isEmpty());
    QVERIFY(!app.item(u"refreshNotice"_qs));

    // Pulled by the student: the cards stay and a notice says so.
    const QPoint from = grid->mapToScene(QPointF(grid->width() / 2, 40)).toPoint();
    QTest::mousePress(app.window, Qt::LeftButton, {}, from);
    for (int dy = 10; dy <= 400; dy += 10) {
        QTest::mouseMove(app.window, from + QPoint(0, dy));
        QTest::qWait(8);
    }
    QTest::mouseRelease(app.window, Qt::LeftButton, {}, from + QPoint(0, 400));
    QTRY_VERIFY_WITH_TIMEOUT(!load->notice().isEmpty(), 5000);
    QVERIFY(load->notice().startsWith(u"Couldn't refresh"_qs));
    QQuickItem *notice = nullptr;
    QTRY_VERIFY((notice = app.item(u"refreshNotice"_qs)));
    // The notice speaks its own text to screen readers, and the three cards and the Ready status
    // stay as they were.
    QCOMPARE(test::accessibleName(notice), load->notice());
    QCOMPARE(grid->property("count").toInt(), 3);
    QCOMPARE(load->status(), LoadState::Ready);
    // It goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!app.item(u"refreshNotice"_qs), 6000);

    // F5 and Ctrl+R ask as the pull does: the screen on display loads again,
    // and a failure is told the same way.
    QVERIFY(test::activate(app.window));
    // Each key must send a request and show a notice. The notice is dismissed after each, so the
    // second key's notice is a fresh one rather than the first still showing.
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_F5, Qt::NoModifier}, std::pair{Qt::Key_R, Qt::ControlModifier}}) {
        const int asked = server.count();
        QTest::keyClick(app.window, key, modifiers);
        QTRY_VERIFY(server.count() > asked);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"refreshNotice"_qs), 5000);
        QCOMPARE(grid->property("count").toInt(), 3);
        load->dismissNotice();
    }
    // Fixed on the site, the key brings the fresh list.
    failing.store(false);
    QTest::keyClick(app.window, Qt::Key_F5);
    QTRY_VERIFY(app.context.loading() == 0);
    QTest::qWait(100);
    QVERIFY(load->notice().isEmpty());
}


// Follows a list model through its signals alone: what a view holds.
class Mirror : public QObject
{
public:
    // The mirror copies the model's rows once, then changes its own list only as each signal says.
    // A signal that is missing or wrong makes rows differ from truth().
    explicit Mirror(QAbstractItemModel *model) : m_model(model)
    {
        reread();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            for (int r = first; r <= last; ++r)
                rows.insert(r, read(r));
        });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { rows.remove(first, last - first + 1); });
        connect(model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                    const QStringList moving = rows.mid(first, last - first + 1);
                    rows.remove(first, last - first + 1);
                    // For a move, to is counted before the rows are taken out, so a move downward
                    // lands earlier once they are gone. Example: A B C D, row 0 moved to 3: after
                    // removal B C D, at = 3 - 1 = 2, giving B C A D.
                    const int at = to > first ? to - int(moving.size()) : to;
                    for (int i = 0; i < moving.size(); ++i)
                        rows.insert(at + i, moving[i]);
                });
        // Re-reads every row between the two indexes, taking only their row numbers.
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
            for (int r = a.row(); r <= b.row(); ++r)
                rows[r] = read(r);
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            ++resets;
            reread();
        });
    }
    // Read straight from the model, bypassing signals: the value each check compares rows against.
    QStringList truth() const
    {
        QStringList out;
        for (int r = 0; r < m_model->rowCount(); ++r)
            out.append(read(r));
        return out;
    }
    QStringList rows;
    int resets = 0;

private:
    // Column 0, display role: the one text per row both the mirror and the truth compare.
    QString read(int row) const { return m_model->index(row, 0).data(Qt::DisplayRole).toString(); }
    void reread() { rows = truth(); }
    QAbstractItemModel *m_model;
};

// The smallest course a catalogue or a page needs: id, title and a link made from the id.
Course titled(qint64 id, const QString &title)
{
    Course c;
    c.id = id;
    c.title = title;
    c.link = u"https://site/c/"_qs + QString::number(id);
    return c;
}

// Each of 200 rounds hands the model a random catalogue, then narrows and widens it with queries.
// The mirror must match after every step, and no step may reset the model.
void catalogueRowsFollowEveryChange()
{
    CatalogueModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Mirror view(&model);
    auto *random = QRandomGenerator::global();
    for (int round = 0; round < 200; ++round) {
        // Any subset of 30 courses, in any order, some renamed.
        QList<qint64> ids;
        // Each id is kept when bounded(3) is not 0, so about two in three of the 30 courses appear
        // in a round.
        for (qint64 id = 1; id <= 30; ++id) {
            if (random->bounded(3) != 0)
                ids.append(id);
        }
        // An in-place shuffle: from the last index down to 1, each entry is swapped with one
        // chosen from index 0 up to itself.
        for (int i = int(ids.size()) - 1; i > 0; --i)
            std::swap(ids[i], ids[random->bounded(i + 1)]);
        QList<Course> courses;
        for (qint64 id : ids)
            courses.append(titled(id, (random->bounded(4) == 0 ? u"renamed "_qs : u"course "_qs) + QString::number(id)));
        model.setCourses(courses);
        QCOMPARE(view.rows, view.truth());
        QCOMPARE(model.rowCount(), courses.size());
        // Typing narrows and widens the same rows.
        model.setQuery(u"renamed"_qs);
        QCOMPARE(view.rows, view.truth());
        model.setQuery(u"1"_qs);
        QCOMPARE(view.rows, view.truth());
        model.setQuery(QString());
        QCOMPARE(view.rows, view.truth());
    }
    QCOMPARE(view.resets, 0);
}

void curriculumRowsFollowEveryChange()
{
    CoursePage page;
    // The page's own curriculum model, driven through setCourse as a reload would drive it.
    CurriculumModel &model = *page.curriculum();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Mirror view(&model);
    auto course = [](QList<Topic> topics) {
        Course c = titled(1, u"C"_qs);
        c.curriculum = topics;
        return c;
    };
    auto topic = [](qint64 id, QList<qint64> items, const QString &suffix = {}) {
        Topic t;
        t.id = id;
        t.title = u"Topic "_qs + QString::number(id) + suffix;
        for (qint64 i : items)
            t.items.append(CurriculumItem{i, u"lesson"_qs, u"Item "_qs + QString::number(i), {}, {}, {}, {}, u"https://site/l"_qs});
        return t;
    };
    // Three topics, with course id 1 for each. toggleAll and toggle below change which rows are
    // shown, and the mirror must match after each.
    page.setCourse(course({topic(1, {11, 12}), topic(2, {21}), topic(3, {31, 32})}));
    QCOMPARE(view.rows, view.truth());
    model.toggleAll();
    QCOMPARE(view.rows, view.truth());
    // Resets counted from here: the reload that follows must reach the view as row changes alone.
    const int before = view.resets;
    // A reload: one topic gone, one renamed, one item added, two swapped.
    page.setCourse(course({topic(3, {32, 31}), topic(1, {11, 12, 13}, u" (new)"_qs), topic(4, {41})}));
    QCOMPARE(view.rows, view.truth());
    model.toggle(4);
    QCOMPARE(view.rows, view.truth());
    model.toggleAll();
    QCOMPARE(view.rows, view.truth());
    QCOMPARE(view.resets, before);
}

void recordsAndChat()
{
    RecordModel records;
    QAbstractItemModelTester recordsTester(&records, QAbstractItemModelTester::FailureReportingMode::QtTest);
    RecordTable table;
    table.roles = {"title"};
    table.rows = {{u"a"_qs}, {u"b"_qs}};
    // The spy is made after the first reset, so it counts only what follows. Handing over the
    // identical table sends no reset; the table with one row more sends one.
    records.reset(table);
    QSignalSpy resets(&records, &QAbstractItemModel::modelReset);
    records.reset(table); // the same records again: nothing moves
    QCOMPARE(resets.count(), 0);
    table.rows.append({u"c"_qs});
    records.reset(table);
    QCOMPARE(resets.count(), 1);

    Shared s(u"http://127.0.0.1:9"_qs);
    // The conversation follows the model's chat: two appended messages make two rows, and an empty
    // chat makes none.
    Conversation chat(&s.model, nullptr);
    QAbstractItemModelTester chatTester(&chat, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ChatMessage m;
    m.id = QUuid::createUuid();
    m.text = u"Hello"_qs;
    s.model.appendChat(m);
    m.id = QUuid::createUuid();
    m.fromUser = true;
    s.model.appendChat(m);
    QCOMPARE(chat.rowCount(), 2);
    s.model.setChat({});
    QCOMPARE(chat.rowCount(), 0);
}

} // namespace

class TestSteadyScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // English is set for the whole run so labels such as "Continue learning" and "Couldn't
    // refresh" match. Accessibility is turned on so accessible names can be read.
    void initTestCase()
    {
        test::setPreferences(std::nullopt, u"en"_qs);
        test::enableAccessibility();
    }
    void faults_data()
    {
        // Each row is a plain function. QTest's check macros return from the function they fail
        // in, so a failed check ends that helper and marks its row failed.
        QTest::addColumn<std::function<void()>>("check");
        QTest::newRow("place kept on return") << std::function<void()>(placeKeptOnReturn);
        QTest::newRow("previous user's fields gone after sign-out with a failing reload")
            << std::function<void()>(previousUsersFieldsGone);
        QTest::newRow("double press") << std::function<void()>(doublePress);
        QTest::newRow("media paused on leaving") << std::function<void()>(mediaPausedOnLeaving);
        QTest::newRow("intro played in the course header") << std::function<void()>(introPlayedInTheHeader);
        QTest::newRow("plain text for screen readers") << std::function<void()>(plainTextForReaders);
        QTest::newRow("failed pull to refresh noticed") << std::function<void()>(failedRefreshNoticed);
    }
    void faults()
    {
        QFETCH(std::function<void()>, check);
        check();
    }
    // Every list model, through the model tester, changing as screens
    // change it; a view that follows only the signals ends up with the
    // model's rows.
    void listModels_data()
    {
        QTest::addColumn<std::function<void()>>("check");
        QTest::newRow("catalogue") << std::function<void()>(catalogueRowsFollowEveryChange);
        QTest::newRow("curriculum") << std::function<void()>(curriculumRowsFollowEveryChange);
        QTest::newRow("records and chat") << std::function<void()>(recordsAndChat);
    }
    void listModels()
    {
        QFETCH(std::function<void()>, check);
        check();
    }
    // The screens' files are bound to their scope; what builds their parts
    // (a loader's content, a list's header and footer) must accept that,
    // and Qt 6.4's own Loader and views do not.
    void boundPartsAreBuilt()
    {
        // Any warning at all fails the test, so a part that cannot be built fails here even if the
        // checks below would pass.
        QTest::failOnWarning(QRegularExpression(u".*"_qs));
        QTemporaryDir dir;
        QFile file(dir.filePath(u"Bound.qml"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written to a temporary file and loaded from there. It declares ComponentBehavior: Bound
        // and builds its parts with the module's BoundLoader and ListParts.
        file.write(R"(pragma ComponentBehavior: Bound
import QtQuick
import Tavelin
Item {
    id: root
    property string word: "outer"
    property bool on: false
    property bool wide: false
    property alias holder: holder
    property alias list: list
    property alias grid: grid
    property Component other: Component { Item { objectName: "other"; implicitWidth: 40; implicitHeight: 50 } }
    BoundLoader {
        id: holder
        width: 300; height: 200
        active: root.on
        sourceComponent: Component { Item { objectName: "made"; property string seen: root.word } }
    }
    Item {
        id: head
        objectName: "head"
        width: 100; height: 30
        property string seen: root.word
    }
    ListView {
        id: list
        y: 200; width: 100; height: 200
        model: 3
        delegate: Item { width: 10; height: 10 }
        property Item headerPart: root.wide ? null : head
        header: root.wide ? null : ListParts.header
        property Item footerPart: Item { objectName: "foot"; width: list.width; height: 20 }
        footer: ListParts.footer
    }
    GridView {
        id: grid
        x: 100; y: 200; width: 100; height: 200
        model: 3
        delegate: Item { width: 10; height: 10 }
        property Item headerPart: root.wide ? head : null
        header: root.wide ? ListParts.header : null
    }
}
)");
        file.close();
        QQuickView view;
        view.engine()->addImportPath(u"qrc:/qt/qml"_qs);
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickItem *root = view.rootObject();
        auto holder = root->property("holder").value<QQuickItem *>();
        auto list = root->property("list").value<QQuickItem *>();
        auto grid = root->property("grid").value<QQuickItem *>();
        auto *head = root->findChild<QQuickItem *>(u"head"_qs);
        QVERIFY(holder && list && grid && head);

        // The loader: nothing until active, then one instance at its size.
        QCOMPARE(holder->property("item").value<QQuickItem *>(), nullptr);
        // Checked right after the property is set: the loader builds its item at once, at the
        // loader's 300 by 200, and the item reads root.word from the file's scope.
        root->setProperty("on", true);
        auto *made = holder->property("item").value<QQuickItem *>();
        QVERIFY(made);
        QCOMPARE(made->objectName(), u"made"_qs);
        QCOMPARE(made->property("seen").toString(), u"outer"_qs);
        QCOMPARE(made->size(), QSizeF(300, 200));
        // Another component replaces it; without a size of its own, the
        // loader takes the instance's.
        holder->resetWidth();
        holder->resetHeight();
        holder->setProperty("sourceComponent", root->property("other"));
        made = holder->property("item").value<QQuickItem *>();
        QVERIFY(made);
        QCOMPARE(made->objectName(), u"other"_qs);
        QCOMPARE(QSizeF(holder->implicitWidth(), holder->implicitHeight()), QSizeF(40, 50));
        root->setProperty("on", false);
        QCOMPARE(holder->property("item").value<QQuickItem *>(), nullptr);

        // The list's header and footer: the parts, in the view's slots,
        // which take their heights.
        auto headerOf = [](QQuickItem *view) { return view->property("headerItem").value<QQuickItem *>(); };
        // The head item is placed inside the list's header slot, which takes its 30-pixel height;
        // the footer slot holds "foot" at 20 pixels.
        QTRY_VERIFY(headerOf(list));
        QCOMPARE(head->parentItem(), headerOf(list));
        QCOMPARE(headerOf(list)->height(), 30.0);
        auto *footer = list->property("footerItem").value<QQuickItem *>();
        QVERIFY(footer);
        QCOMPARE(footer->childItems().value(0)->objectName(), u"foot"_qs);
        QCOMPARE(footer->height(), 20.0);
        // A part handed to another view goes along, and back.
        root->setProperty("wide", true);
        QTRY_VERIFY(headerOf(grid) && head->parentItem() == headerOf(grid));
        QCOMPARE(head->property("seen").toString(), u"outer"_qs);
        root->setProperty("wide", false);
        QTRY_VERIFY(headerOf(list) && head->parentItem() == headerOf(list));
    }
};

QTEST_MAIN(TestSteadyScreens)
#include "tst_steady_screens.moc"
