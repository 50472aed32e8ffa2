// The course page's decisions: the main action, the curriculum (open topics,
// taps, marks, tags), the header facts, related courses, savings and stars.

#include "common/Lang.h"
#include "course/CourseAction.h"
#include "course/CoursePage.h"
#include "course/CurriculumModel.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QUrlQuery>

using namespace tavelin;
using namespace tavelin::app;

// Registers these types with Qt's meta-type system so that the data functions can hold them in
// QTest columns and the test functions can read them back with QFETCH.
Q_DECLARE_METATYPE(tavelin::Course)
Q_DECLARE_METATYPE(tavelin::CurriculumItem)
Q_DECLARE_METATYPE(std::optional<tavelin::Route>)
Q_DECLARE_METATYPE(std::optional<tavelin::app::CourseAction>)

namespace {

CurriculumItem item(qint64 id, QString type, bool locked = false, bool completed = false)
{
    CurriculumItem i;
    i.id = id;
    i.type = std::move(type);
    i.title = u"Item "_qs + QString::number(id);
    i.link = u"https://site/item/"_qs + QString::number(id) + u'/';
    i.isLocked = locked;
    i.isCompleted = completed;
    return i;
}

// The title follows the id, so topic(3) is "Topic 3". The curriculum list test reads these titles
// back row by row.
Topic topic(qint64 id, QList<CurriculumItem> items)
{
    return Topic{id, u"Topic "_qs + QString::number(id), std::nullopt, std::move(items)};
}

// Has id 7 to match the courseId that expected() fixes. It has one topic holding lesson 11 and
// quiz 12, so its first lesson route is Route::lesson(11). Enrolment, price and progress stay
// unset, and each group of rows leans on that.
Course base()
{
    Course c;
    c.id = 7;
    c.title = u"Sports nutrition"_qs;
    c.link = u"https://site/courses/nutrition/"_qs;
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs), item(12, u"quiz"_qs)})};
    return c;
}

// A paid price with no sale: current is 1500 and regular is 2000. savingsAndStars adds sales on
// top of it and measures against the regular 2000.
Price paid()
{
    Price p;
    p.isFree = false;
    p.current = 1500;
    p.regular = 2000;
    p.currency = u"EGP"_qs;
    return p;
}

// Only the percent and the completed flag matter here. The two middle fields stay empty.
Progress progress(qint64 percent, bool completed = false)
{
    return Progress{percent, std::nullopt, std::nullopt, completed};
}

// Stands for any signed-in user. The shown assertions only check whether a user is passed, never
// which one.
const User someone{1, u"demo"_qs, u"demo@site"_qs, u"Demo"_qs, {}, {}, {}};

// The courseId is fixed at 7 because every course in action_data starts from base().
CourseAction expected(CourseAction::Kind kind, QString label, std::optional<QString> icon,
                      std::optional<Route> route = std::nullopt)
{
    return CourseAction{kind, std::move(label), std::move(icon), 7, std::move(route)};
}

} // namespace

class TestCourseRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every expected label in these tests is English. Tests that switch to Arabic set English back
    // before they return, because later tests compare English strings.
    void initTestCase() { L::setOverride(Lang::en); }
    void cleanupTestCase() { L::setOverride(std::nullopt); }

    void action_data();
    void action();
    void actionTextsInArabic();
    void runningActions();
    void askURLCarriesTheTitle();

    void initiallyOpen_data();
    void initiallyOpen();
    void taps_data();
    void taps();
    void rowLooks();
    void curriculumListFollowsToggles();

    void facts_data();
    void facts();
    void related();
    void savingsAndStars();
    void pageSurfacesFromOneCourse();
};

// The row names give the priority group each case checks, 1 to 7. A row tests the boundary between
// its group and the next.
void TestCourseRules::action_data()
{
    QTest::addColumn<Course>("course");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<std::optional<CourseAction>>("action");

    using K = CourseAction::Kind;
    const Route certificatePage = Route::web(u"https://site/certificate/7"_qs, u"My certificate"_qs, true);
    const Route firstLesson = Route::lesson(11);
    // One Course is reused for every row. Each group starts again from base() so that no field
    // leaks from the group before.
    Course c;

    c = base();
    c.isEnrolled = true;
    c.progress = progress(100, true);
    c.certificateUrl = u"https://site/certificate/7"_qs;
    // Enrolled, complete at 100 and with a certificate URL: the action is the certificate, and it
    // opens that URL as a signed-in web page titled like the label.
    QTest::newRow("1: completed") << c << true
                                  << std::optional(expected(K::certificate, u"My certificate"_qs, u"rosette"_qs, certificatePage));
    // Finishing would also be allowed now, but a completed course still shows the certificate.
    c.canComplete = true;
    QTest::newRow("1: completed wins over finishing") << c << true
                                                     << std::optional(expected(K::certificate, u"My certificate"_qs, u"rosette"_qs, certificatePage));
    // With no certificate URL the same certificate action falls back to the course's own link.
    c.certificateUrl.reset();
    QTest::newRow("1: no certificate page opens the course page")
        << c << true
        << std::optional(expected(K::certificate, u"My certificate"_qs, u"rosette"_qs,
                                  Route::web(c.link, u"My certificate"_qs, true)));

    // Not completed, but at 100 percent and allowed to complete: the action is "Finish course",
    // with no route.
    c = base();
    c.isEnrolled = true;
    c.canComplete = true;
    c.progress = progress(100);
    QTest::newRow("2: finish at 100") << c << true
                                      << std::optional(expected(K::finish, u"Finish course"_qs, u"checkmark.seal"_qs));
    // Finishing needs the full 100. At 99 the row falls through to learning, and the route is
    // lesson 11 because no item is completed yet.
    c.progress = progress(99);
    QTest::newRow("2: 99 is not above 99") << c << true
                                           << std::optional(expected(K::learn, u"Continue learning"_qs, u"play.fill"_qs, firstLesson));
    c.progress = progress(100);
    // At 100 percent but not allowed to complete, the course is learned, not finished.
    c.canComplete = false;
    QTest::newRow("2: not allowed to finish") << c << true
                                              << std::optional(expected(K::learn, u"Continue learning"_qs, u"play.fill"_qs, firstLesson));
    c.canComplete = true;
    // With no progress record at all the label is "Start", not "Continue", as with 0 percent
    // below.
    c.progress.reset();
    QTest::newRow("2: no progress record") << c << true
                                           << std::optional(expected(K::learn, u"Start learning"_qs, u"play.fill"_qs, firstLesson));

    c = base();
    c.isEnrolled = true;
    // At 0 percent the label is "Start learning". Any other percent below gives "Continue
    // learning".
    c.progress = progress(0);
    QTest::newRow("3: start at 0") << c << true
                                   << std::optional(expected(K::learn, u"Start learning"_qs, u"play.fill"_qs, firstLesson));
    // Lesson 11 is done, quiz 12 is open and lesson 13 is locked. The first open item that is not
    // completed is the quiz, so the route is Route::quiz(12).
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, false, true), item(12, u"quiz"_qs),
                                          item(13, u"lesson"_qs, true)})};
    c.progress = progress(40);
    QTest::newRow("3: next open item is a quiz") << c << true
                                                 << std::optional(expected(K::learn, u"Continue learning"_qs, u"play.fill"_qs, Route::quiz(12)));
    // The next item sits in the second topic and is an assignment. It opens its own link, titled
    // with the item's title and flagged signed in, not a native screen.
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, false, true)}), topic(2, {item(21, u"assignment"_qs)})};
    QTest::newRow("3: an assignment opens its page signed in")
        << c << true
        << std::optional(expected(K::learn, u"Continue learning"_qs, u"play.fill"_qs,
                                  Route::web(u"https://site/item/21/"_qs, u"Item 21"_qs, true)));
    // Nothing open is left to do because 12 is locked, so the action goes back to 11, the first
    // unlocked item, even though it is completed.
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, false, true), item(12, u"lesson"_qs, true)})};
    QTest::newRow("3: all done reopens the first open item")
        << c << true << std::optional(expected(K::learn, u"Continue learning"_qs, u"play.fill"_qs, firstLesson));

    // Enrolled but with no unlocked item anywhere there is nothing to open, so no action is
    // offered. A missing curriculum gives the same.
    c = base();
    c.isEnrolled = true;
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, true), item(12, u"quiz"_qs, true)})};
    QTest::newRow("4: everything locked") << c << true << std::optional<CourseAction>();
    c.curriculum.reset();
    QTest::newRow("4: no curriculum") << c << true << std::optional<CourseAction>();

    // Not enrolled and with no price at all counts as free: the action is "Enroll for free", with
    // no icon and no route.
    c = base();
    c.isEnrolled = false;
    QTest::newRow("5: no price is free") << c << true << std::optional(expected(K::enroll, u"Enroll for free"_qs, {}));
    // An unset enrolment is treated like false. A Price with no current amount still counts as
    // free.
    c.isEnrolled.reset();
    c.price = Price{};
    QTest::newRow("5: enrolment absent, price without current") << c << true
                                                                << std::optional(expected(K::enroll, u"Enroll for free"_qs, {}));
    c.price = paid();
    // An isFree flag makes the course free even when current holds 1500.
    c.price->isFree = true;
    QTest::newRow("5: isFree wins over a price") << c << true << std::optional(expected(K::enroll, u"Enroll for free"_qs, {}));
    // Paid and not enrolled: no action is offered.
    c.price = paid();
    QTest::newRow("6: paid") << c << true << std::optional<CourseAction>();

    // Without a user the action is always to sign in, whatever the price, and it pushes the plain
    // login route.
    c = base();
    QTest::newRow("7: signed out, free") << c << false
                                         << std::optional(expected(K::signIn, u"Sign in"_qs, {}, Route::plain(Route::Kind::login)));
    c.price = paid();
    QTest::newRow("7: signed out, paid") << c << false
                                         << std::optional(expected(K::signIn, u"Sign in"_qs, {}, Route::plain(Route::Kind::login)));
}

// Compares field by field. The kind is compared as an int and the routes with ==.
void TestCourseRules::action()
{
    QFETCH(Course, course);
    QFETCH(bool, signedIn);
    QFETCH(std::optional<CourseAction>, action);
    // The signedIn column chooses between the fixed user and no user.
    const auto got = app::action(course, signedIn ? std::optional(someone) : std::nullopt);
    QCOMPARE(got.has_value(), action.has_value());
    // When both are empty the row has passed, and there are no fields left to compare.
    if (!got)
        return;
    QCOMPARE(got->label, action->label);
    QCOMPARE(got->icon, action->icon);
    QCOMPARE(int(got->kind), int(action->kind));
    QVERIFY(got->route == action->route);
    QCOMPARE(got->courseId, action->courseId);
}

void TestCourseRules::actionTextsInArabic()
{
    L::setOverride(Lang::ar);
    Course c = base();
    QCOMPARE(app::action(c, std::nullopt)->label, u"سجّل الدخول"_qs);
    QCOMPARE(app::action(c, someone)->label, u"سجّل في الدورة مجاناً"_qs);
    c.isEnrolled = true;
    QCOMPARE(app::action(c, someone)->label, u"ابدأ التعلّم"_qs);
    c.progress = progress(30);
    QCOMPARE(app::action(c, someone)->label, u"كمّل التعلّم"_qs);
    c.progress = progress(100, true);
    QCOMPARE(app::action(c, someone)->label, u"شهادتي"_qs);
    // The certificate route carries the label as its title, so the title follows the language too.
    QCOMPARE(app::action(c, someone)->route->title(), u"شهادتي"_qs);
    L::setOverride(Lang::en);
}

void TestCourseRules::runningActions()
{
    // Navigation pushes on the current tab and cannot fail.
    Router router;
    // The push lands on the current tab, so the tab is set first and then its stack is checked.
    router.setTab(Tab::courses);
    const auto signIn = app::action(base(), std::nullopt);
    // QCoro::waitFor runs the coroutine to completion here. No model is passed, because navigation
    // needs only the router.
    const Result<Done> pushed = QCoro::waitFor(app::run(*signIn, nullptr, &router));
    QVERIFY(pushed.ok());
    QCOMPARE(router.stack(Tab::courses), Router::Stack{Route::plain(Route::Kind::login)});

    // A request with no model to send it through fails, and says so.
    const auto enroll = app::action(base(), someone);
    // Enrolling is a request. With a null model, run returns a failed Result and does not crash.
    const Result<Done> failed = QCoro::waitFor(app::run(*enroll, nullptr, &router));
    QVERIFY(!failed.ok());
    // The error must describe itself in text that is not empty.
    QVERIFY(!ApiError::describe(failed.error()).isEmpty());
}

void TestCourseRules::askURLCarriesTheTitle()
{
    // The course title ends the greeting in the "text" query item. FullyDecoded compares the
    // decoded text, not its percent-encoding.
    const QUrlQuery en(askURL(u"Sports nutrition"_qs));
    QCOMPARE(en.queryItemValue(u"text"_qs, QUrl::FullyDecoded), u"Hello, I'd like to ask about: Sports nutrition"_qs);
    L::setOverride(Lang::ar);
    const QUrlQuery ar(askURL(u"التغذية"_qs));
    QCOMPARE(ar.queryItemValue(u"text"_qs, QUrl::FullyDecoded), u"السلام عليكم، أرغب في الاستفسار عن: التغذية"_qs);
    L::setOverride(Lang::en);
}

// Each row lists the topic ids the curriculum should open with. The order does not matter, because
// initiallyOpen compares sets.
void TestCourseRules::initiallyOpen_data()
{
    QTest::addColumn<Course>("course");
    QTest::addColumn<QList<qint64>>("open");
    Course c = base();
    // Topics 1 and 2 are done and the next item, 31, is in topic 3. The result is the first topic
    // plus topic 3: {1, 3}.
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, false, true)}),
                                topic(2, {item(21, u"lesson"_qs, false, true)}),
                                topic(3, {item(31, u"lesson"_qs), item(32, u"quiz"_qs)})};
    QTest::newRow("first and the next item's topic") << c << QList<qint64>{1, 3};
    // The next item, 11, is in the first topic, so the two cases give the single set {1}.
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs)}), topic(2, {item(21, u"lesson"_qs)})};
    QTest::newRow("next item in the first topic") << c << QList<qint64>{1};
    // Lesson 11 is locked and every unlocked item is done. The first unlocked item, 21, brings in
    // topic 2, so the result is {1, 2}.
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, true)}), topic(2, {item(21, u"lesson"_qs, false, true)}),
                                topic(3, {item(31, u"lesson"_qs, false, true)})};
    QTest::newRow("all done: the first unlocked item's topic") << c << QList<qint64>{1, 2};
    // With nothing unlocked, only the first topic opens, even though it holds no items.
    c.curriculum = QList<Topic>{topic(1, {}), topic(2, {item(21, u"lesson"_qs, true)})};
    QTest::newRow("all locked: only the first") << c << QList<qint64>{1};
    c.curriculum.reset();
    QTest::newRow("no curriculum") << c << QList<qint64>{};
}

void TestCourseRules::initiallyOpen()
{
    QFETCH(Course, course);
    QFETCH(QList<qint64>, open);
    // Turning the expected list into a set makes order and duplicates irrelevant.
    QCOMPARE(CurriculumModel::initiallyOpen(course), QSet<qint64>(open.begin(), open.end()));
}

void TestCourseRules::taps_data()
{
    QTest::addColumn<CurriculumItem>("item");
    QTest::addColumn<std::optional<Route>>("route");
    QTest::addColumn<bool>("locked");
    CurriculumItem preview = item(5, u"lesson"_qs);
    preview.isPreview = true;
    QTest::newRow("lesson") << item(5, u"lesson"_qs) << std::optional(Route::lesson(5)) << false;
    // An unlocked preview lesson routes exactly like a normal lesson.
    QTest::newRow("preview lesson, whoever taps") << preview << std::optional(Route::lesson(5)) << false;
    QTest::newRow("quiz") << item(6, u"quiz"_qs) << std::optional(Route::quiz(6)) << false;
    // Assignment and live items have no native route. They open their link as a signed-in web page
    // titled with the item.
    QTest::newRow("assignment") << item(7, u"assignment"_qs)
                                << std::optional(Route::web(u"https://site/item/7/"_qs, u"Item 7"_qs, true)) << false;
    QTest::newRow("live") << item(8, u"live"_qs)
                          << std::optional(Route::web(u"https://site/item/8/"_qs, u"Item 8"_qs, true)) << false;
    // A locked item gives no route, and a message is expected in its place.
    QTest::newRow("locked lesson") << item(9, u"lesson"_qs, true) << std::optional<Route>() << true;
    preview.isLocked = true;
    // Being locked beats being a preview: the preview is still refused.
    QTest::newRow("locked preview") << preview << std::optional<Route>() << true;
}

void TestCourseRules::taps()
{
    QFETCH(CurriculumItem, item);
    QFETCH(std::optional<Route>, route);
    QFETCH(bool, locked);
    const CurriculumModel::Tap tap = CurriculumModel::tap(item);
    QVERIFY(tap.route == route);
    // The message is empty for every unlocked tap.
    QCOMPARE(tap.message, locked ? u"Enroll in the course to open this."_qs : QString());
}

void TestCourseRules::rowLooks()
{
    struct Case {
        const char *type;
        const char *icon;
    };
    // "zoom" is not a known type, so it falls back to the "book" icon.
    for (const Case &c : {Case{"lesson", "play.fill"}, Case{"quiz", "questionmark"}, Case{"assignment", "doc.text"},
                          Case{"live", "video"}, Case{"zoom", "book"}})
        QCOMPARE(CurriculumModel::icon(QString::fromLatin1(c.type)), QString::fromLatin1(c.icon));

    using M = CurriculumModel::Mark;
    // The item starts completed, locked and a preview at once, and each step below drops one flag
    // to show which wins.
    CurriculumItem i = item(1, u"lesson"_qs, true, true);
    i.isPreview = true;
    QCOMPARE(CurriculumModel::mark(i, false), M::completed); // completed before locked
    i.isCompleted = false;
    QCOMPARE(CurriculumModel::mark(i, false), M::locked); // locked before preview
    i.isLocked = false;
    QCOMPARE(CurriculumModel::mark(i, false), M::preview);
    QCOMPARE(CurriculumModel::mark(i, true), M::none); // enrolled users see no preview pill

    CurriculumItem q = item(2, u"quiz"_qs);
    q.durationSeconds = 600;
    // A quiz shows the word "Quiz" even when it has a duration.
    QCOMPARE(CurriculumModel::middleTag(q), u"Quiz"_qs);
    CurriculumItem l = item(3, u"lesson"_qs);
    // A lesson shows its time only when the duration is above zero. Unset and 0 both give an empty
    // tag.
    QCOMPARE(CurriculumModel::middleTag(l), QString());
    l.durationSeconds = 0;
    QCOMPARE(CurriculumModel::middleTag(l), QString());
    // 754 seconds is 12 minutes and 34 seconds, which reads "12:34".
    l.durationSeconds = 754;
    QCOMPARE(CurriculumModel::middleTag(l), u"12:34"_qs);

    Course c = base();
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs), item(12, u"quiz"_qs)}),
                                topic(2, {item(21, u"lesson"_qs), item(22, u"live"_qs)})};
    // Two topics give "2 units". Only the lessons 11 and 21 are counted, not the quiz or the live
    // item, so the line also reads "2 lessons".
    QCOMPARE(CurriculumModel::countLineFor(c), u"2 units · 2 lessons"_qs);
    L::setOverride(Lang::ar);
    QCOMPARE(CurriculumModel::countLineFor(c), u"2 وحدة · 2 دروس"_qs);
    L::setOverride(Lang::en);
}

void TestCourseRules::curriculumListFollowsToggles()
{
    CurriculumModel model;
    // The tester checks the model's consistency on every change and reports any breach as a QtTest
    // failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Course c = base();
    c.isEnrolled = true;
    // Topic 1 is fully done, topic 2 holds the next item 21, topic 3 holds only a locked item and
    // topic 4 is empty.
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, false, true), item(12, u"quiz"_qs, false, true)}),
                                topic(2, {item(21, u"lesson"_qs)}), topic(3, {item(31, u"lesson"_qs, true)}), topic(4, {})};
    model.setCourse(c);
    QCOMPARE(model.rowCount(), 4); // nothing open until the curriculum shows
    QVERIFY(!model.allOpen());
    QCOMPARE(model.expandLabel(), u"Expand all"_qs);

    // fillOpen applies the initial rule: the first topic, plus topic 2 for the next item, gives
    // {1, 2}.
    model.fillOpen();
    QCOMPARE(model.open(), (QSet<qint64>{1, 2}));
    auto titles = [&] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.data(model.index(r), CurriculumModel::TitleRole).toString();
        return out;
    };
    // Each topic row is followed by its items only while the topic is open.
    QCOMPARE(titles(), (QStringList{u"Topic 1"_qs, u"Item 11"_qs, u"Item 12"_qs, u"Topic 2"_qs, u"Item 21"_qs,
                                    u"Topic 3"_qs, u"Topic 4"_qs}));
    // Row 4 is item 21, counting topic 1, its two items and then topic 2. itemAt gives null for a
    // topic row.
    QCOMPARE(model.itemAt(4)->id, qint64(21));
    QVERIFY(!model.itemAt(3)); // a topic row
    // Item 12 closes topic 1, so it is marked last in its topic.
    QVERIFY(model.data(model.index(2), CurriculumModel::LastInTopicRole).toBool());

    // toggle takes a topic id. Here it closes topic 1, and then opening topic 3 puts its locked
    // item 31 at row 4.
    model.toggle(1);
    QCOMPARE(titles(), (QStringList{u"Topic 1"_qs, u"Topic 2"_qs, u"Item 21"_qs, u"Topic 3"_qs, u"Topic 4"_qs}));
    model.toggle(3);
    QCOMPARE(model.itemAt(4)->id, qint64(31));
    QCOMPARE(model.data(model.index(4), CurriculumModel::MarkRole).toString(), u"locked"_qs);

    // With 4 topics and 2 + 1 + 1 items, every topic open gives 8 rows.
    model.toggleAll(); // not all open yet: opens every topic
    QVERIFY(model.allOpen());
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(model.expandLabel(), u"Collapse all"_qs);
    model.toggleAll();
    QVERIFY(model.open().isEmpty());
    QCOMPARE(model.rowCount(), 4);

    // A reload keeps what the user left open; an empty set refills once.
    model.toggle(4);
    model.setCourse(c);
    QCOMPARE(model.open(), QSet<qint64>{4});
    model.fillOpen();
    QCOMPARE(model.open(), QSet<qint64>{4});

    // Loading a course first and then an empty curriculum still reports all open.
    CurriculumModel empty;
    empty.setCourse(base());
    Course none = base();
    none.curriculum = QList<Topic>{};
    empty.setCourse(none);
    QVERIFY(empty.allOpen()); // an empty curriculum counts as all open
}

void TestCourseRules::facts_data()
{
    QTest::addColumn<Course>("course");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("labels");
    Course c = base();
    // 12 hours and 30 minutes show as "12h 30m". The facts keep a fixed order.
    c.duration = Duration{12, 30};
    // Lessons plus quizzes, 24 + 3, give the "27". The third count shows in no fact.
    c.counts = Counts{24, 3, 1};
    c.topicsCount = 5;
    c.studentsCount = 812;
    QTest::newRow("all five") << c << QStringList{u"12h 30m"_qs, u"27"_qs, u"5"_qs, u"812"_qs, u"International"_qs}
                              << QStringList{u"Duration"_qs, u"lessons & quizzes"_qs, u"units"_qs, u"students"_qs,
                                             u"verifiable certificate"_qs};
    c = base();
    // With no duration the duration fact is left out, and zero students leave out the students
    // fact. Missing counts and topics still show as "0".
    c.studentsCount = 0;
    QTest::newRow("no duration, no students, zero counts")
        << c << QStringList{u"0"_qs, u"0"_qs, u"International"_qs}
        << QStringList{u"lessons & quizzes"_qs, u"units"_qs, u"verifiable certificate"_qs};
    // An unset lesson count adds nothing, so 4 quizzes give "4". A single student is shown.
    c.counts = Counts{std::nullopt, 4, std::nullopt};
    c.studentsCount = 1;
    QTest::newRow("one student, quizzes only") << c << QStringList{u"4"_qs, u"0"_qs, u"1"_qs, u"International"_qs}
                                               << QStringList{u"lessons & quizzes"_qs, u"units"_qs, u"students"_qs,
                                                              u"verifiable certificate"_qs};
}

// Collects the values and the labels of the facts in order, then compares each list whole.
void TestCourseRules::facts()
{
    QFETCH(Course, course);
    QFETCH(QStringList, values);
    QFETCH(QStringList, labels);
    QStringList v, l;
    for (const Fact &f : CoursePage::factsFor(course)) {
        v << f.value;
        l << f.label;
    }
    QCOMPARE(v, values);
    QCOMPARE(l, labels);
}

void TestCourseRules::related()
{
    // Builds a course whose title and link come from its id, with one category per id given.
    auto course = [](qint64 id, QList<qint64> categories) {
        Course c;
        c.id = id;
        c.title = QString::number(id);
        c.link = u"https://site/"_qs + c.title;
        QList<Category> list;
        for (qint64 cat : categories)
            list.append(Category{cat, u"c"_qs, std::nullopt});
        c.categories = list;
        return c;
    };
    Course without = course(9, {});
    // Categories unset, not just empty.
    without.categories.reset();
    const QList<Course> known{course(1, {12}), course(2, {11, 12}), without, course(3, {12}), course(4, {13}),
                              course(5, {12}), course(6, {12})};
    auto ids = [](const QList<Course> &list) {
        QList<qint64> out;
        for (const Course &c : list)
            out << c.id;
        return out;
    };
    // The first category decides; the course itself is left out; three at most.
    QCOMPARE(ids(CoursePage::relatedFor(course(3, {12, 13}), known)), (QList<qint64>{1, 2, 5}));
    // The first category is 13, and only course 4, the course itself, has it, so the list is
    // empty.
    QCOMPARE(ids(CoursePage::relatedFor(course(4, {13, 12}), known)), QList<qint64>{});
    // Category 11 matches course 2 even though 11 is not course 2's first category.
    QCOMPARE(ids(CoursePage::relatedFor(course(8, {11}), known)), QList<qint64>{2});
    QVERIFY(CoursePage::relatedFor(without, known).isEmpty());
    QVERIFY(CoursePage::relatedFor(course(3, {12}), {}).isEmpty()); // catalogue not loaded in this run
}

void TestCourseRules::savingsAndStars()
{
    // The savings line measures the sale against regular. A sale of 1500 saves 500 EGP, while a
    // sale equal to or above regular shows nothing.
    Price p = paid();
    QCOMPARE(CoursePage::savingsFor(p), QString()); // no sale
    p.sale = 1500;
    QCOMPARE(CoursePage::savingsFor(p), u"Save 500 EGP"_qs);
    p.sale = 2000;
    QCOMPARE(CoursePage::savingsFor(p), QString());
    p.sale = 2500;
    QCOMPARE(CoursePage::savingsFor(p), QString());
    QCOMPARE(CoursePage::savingsFor(std::nullopt), QString());

    // Half stars round up: 4.5 gives 5 and 2.5 gives 3, while 4.4 gives 4. A NaN rating gives 0
    // stars.
    QCOMPARE(CoursePage::reviewStars(4.5), 5);
    QCOMPARE(CoursePage::reviewStars(4.4), 4);
    QCOMPARE(CoursePage::reviewStars(2.5), 3);
    QCOMPARE(CoursePage::reviewStars(std::nan("")), 0);
}

void TestCourseRules::pageSurfacesFromOneCourse()
{
    CoursePage page;
    Course c = base();
    c.price = paid();
    c.price->sale = 1500;
    c.price->regular = 2000;
    // Three lessons and one quiz, with the third count left unset.
    c.counts = Counts{3, 1, std::nullopt};
    c.introVideo = Video{u"youtube"_qs, {}, u"https://www.youtube.com/channel/UCabc"_qs, {}, {}, {}};
    page.setCourse(c);
    // The sale of 1500 against the regular 2000 is 500 off, which is 25 percent.
    QCOMPARE(page.discount(), u"25% off"_qs);
    QVERIFY(page.hasIntro());
    // The intro still exists, so hasIntro holds. Its YouTube URL is a channel, not a video, so it
    // cannot play.
    QVERIFY(!page.introPlayable()); // a channel page is no video
    QVERIFY(page.canShare());
    QCOMPARE(page.actionLabel(), u"Sign in"_qs); // no session: signed out
    QVERIFY(!page.showsWebsiteNote());
    QStringList included;
    for (const QVariant &v : page.includedValues())
        included << v.value<IconLine>().icon;
    // The included lines give their icons in this order for this course.
    QCOMPARE(included, (QStringList{u"play.fill"_qs, u"rosette"_qs, u"ipad.and.iphone"_qs}));

    // A link that is not a URL turns sharing off. A file video can play. An empty category list
    // leaves the category name empty.
    c.link = u"not a link"_qs;
    c.introVideo = Video{u"file"_qs, {}, u"https://site/intro.mp4"_qs, {}, {}, {}};
    c.categories = QList<Category>{};
    page.setCourse(c);
    QVERIFY(!page.canShare());
    QVERIFY(page.introPlayable());
    QCOMPARE(page.categoryName(), QString());

    // A locked row raises the page's alert and pushes nothing.
    Router router;
    // The router is set before the course so that opening an item has somewhere to push.
    page.setRouter(&router);
    c.curriculum = QList<Topic>{topic(1, {item(11, u"lesson"_qs, true), item(12, u"quiz"_qs)})};
    page.setCourse(c);
    // The locked lesson 11 sits at row 1 and quiz 12 at row 2. The locked row sets the page's
    // message and leaves the stack empty.
    page.openItem(1);
    QCOMPARE(page.message(), u"Enroll in the course to open this."_qs);
    QVERIFY(router.stack(router.tab()).isEmpty());
    page.openItem(2);
    QCOMPARE(router.stack(router.tab()), Router::Stack{Route::quiz(12)});
}

QTEST_MAIN(TestCourseRules)
#include "tst_course_rules.moc"
