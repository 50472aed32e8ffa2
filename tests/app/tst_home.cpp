// The home tab: the rules behind its blocks (course grid, continue card,
// card icons), and the live tab against the demo site.

#include "live_app.h"
#include "TestServer.h"

#include "common/Lang.h"
#include "components/CourseItem.h"
#include "home/HomeScreen.h"
#include "home/HomeSectionItem.h"
#include "site/parse/ParseHome.h"
#include "theme/AppFont.h"

#include "Await.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

// Registers the statically linked QML plugin so the engine behind LiveApp can resolve the app's
// QML types; without it the live tests find no items.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::test;

namespace {

// Builds a bare course: only id, title and link are set, with the title derived from the id (id 3
// gives "Course 3"); enrolment and progress keep their defaults.
Course course(qint64 id, const QString &link)
{
    Course c;
    c.id = id;
    c.title = u"Course "_qs + QString::number(id);
    c.link = link;
    return c;
}

// Keeps order and duplicates, so QTEST checks both which courses the grid picked and the sequence
// it shows them in.
QList<qint64> ids(const QList<Course> &courses)
{
    QList<qint64> out;
    for (const Course &c : courses)
        out.append(c.id);
    return out;
}

// The base that catalogue links are built on; the gridCourses rows vary its case, scheme, trailing
// slash and query against it.
const QString site = u"https://tavelininstitute.com"_qs;

// Courses 1..n, each linked to site/courses/course-i/ (catalogue(2) gives ids 1 and 2 at
// .../course-1/ and .../course-2/); n of 0 gives an empty list.
QList<Course> catalogue(int n)
{
    QList<Course> out;
    for (int i = 1; i <= n; ++i)
        out.append(course(i, site + u"/courses/course-"_qs + QString::number(i) + u"/"_qs));
    return out;
}

QStringList kindsOf(const QList<HomeSection> &sections)
{
    QStringList out;
    for (const HomeSection &s : sections)
        out.append(s.kind());
    return out;
}

// Reads the kinds straight from the list's model, one KindRole value per row in column 0; with no
// model, or one that is not a QAbstractItemModel, the result is empty, so waits keep polling.
QStringList kindsOn(QQuickItem *list)
{
    auto *model = qobject_cast<QAbstractItemModel *>(list->property("model").value<QObject *>());
    QStringList out;
    for (int i = 0; model && i < model->rowCount(); ++i)
        out.append(model->index(i, 0).data(HomeScreen::KindRole).toString());
    return out;
}

// Waits for the home's sections to include `kind`, then scrolls the lazy
// column to it so its items are made.
bool showSection(const LiveApp &live, const QString &kind)
{
    // The list is looked up again on every poll, because it may not exist yet when the wait
    // starts.
    QQuickItem *list = nullptr;
    if (!QTest::qWaitFor([&] { return (list = live.anyItem(u"homeSections"_qs)) && kindsOn(list).contains(kind); }, 10000))
        return false;
    // The index is recomputed after the wait, since the model may have changed; 0 is
    // ListView.Beginning, which puts the section at the top so the lazy column creates its items.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, int(kindsOn(list).indexOf(kind))),
                              Q_ARG(int, 0 /* ListView.Beginning */));
    return true;
}

} // namespace

class TestHome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The style must be set before any QML engine is created, and the bundled fonts loaded, so
    // every live window in these tests renders the same way.
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    // Clears the theme and language that the live tests store, so later runs start from the
    // defaults.
    void cleanupTestCase() { setPreferences(std::nullopt, std::nullopt); }

    void gridCourses_data();
    void gridCourses();
    void continueCourse_data();
    void continueCourse();
    void continueCardGoesWithTheSignOut();
    void cardIcons();
    void sitesSectionsInSiteOrder_data();
    void sitesSectionsInSiteOrder();
    void builtInHomeWhenTheSiteFails();
    void trackOpensFilteredCatalogue();
    void instructorsStripShowsThePeople();
};

void TestHome::gridCourses_data()
{
    QTest::addColumn<int>("catalogueSize");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QList<qint64>>("shown");

    QTest::newRow("links in page order") << 12 << QStringList{site + u"/courses/course-4/"_qs, site + u"/courses/course-2/"_qs}
                                         << QList<qint64>{4, 2};
    QTest::newRow("query, slashes and case ignored")
        << 12 << QStringList{u"HTTPS://TavelinInstitute.com/Courses/COURSE-7?utm_source=home"_qs} << QList<qint64>{7};
    QTest::newRow("a course named twice shows twice")
        << 12 << QStringList{site + u"/courses/course-3/"_qs, site + u"/courses/course-3?x=1"_qs} << QList<qint64>{3, 3};
    QTest::newRow("unmatched links are skipped")
        << 12 << QStringList{site + u"/courses/gone/"_qs, site + u"/courses/course-5/"_qs} << QList<qint64>{5};
    // When no link matches a course, the grid falls back to the catalogue's first nine; with only
    // four courses, all four are shown.
    QTest::newRow("no match: the first nine")
        << 12 << QStringList{site + u"/courses/gone/"_qs} << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("no links (built-in home): the first nine") << 12 << QStringList{} << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("a small catalogue: all of it") << 4 << QStringList{} << QList<qint64>{1, 2, 3, 4};
    // The scheme is part of the comparison: http does not match the https catalogue links, so this
    // row takes the first-nine fallback.
    QTest::newRow("another scheme is another page")
        << 12 << QStringList{u"http://tavelininstitute.com/courses/course-2/"_qs} << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // With an empty catalogue there is nothing to match or fall back on, so the links are ignored
    // and the grid is empty.
    QTest::newRow("no catalogue yet") << 0 << QStringList{site + u"/courses/course-1/"_qs} << QList<qint64>{};
}

void TestHome::gridCourses()
{
    QFETCH(int, catalogueSize);
    QFETCH(QStringList, links);
    QTEST(ids(HomeScreen::gridCourses(catalogue(catalogueSize), links)), "shown");
}

void TestHome::continueCourse_data()
{
    QTest::addColumn<QList<Course>>("courses");
    QTest::addColumn<bool>("signedIn");
    // A course id cannot be 0, so 0 stands for no card.
    QTest::addColumn<qint64>("offered"); // 0: no card

    auto enrolled = [](qint64 id, std::optional<Progress> progress) {
        Course c = course(id, u"/c/"_qs + QString::number(id));
        c.isEnrolled = true;
        c.progress = progress;
        return c;
    };
    const Progress open{40, 2, 5, false};
    const Progress done{100, 5, 5, true};
    // This course has open progress but is not enrolled, so the first row also checks that
    // enrolment is required.
    Course notEnrolled = course(1, u"/c/1"_qs);
    notEnrolled.progress = open;

    // Traced: 1 is skipped as not enrolled, 2 as done, and 3 is the first open enrolled course; 4
    // is never reached.
    QTest::newRow("first unfinished enrolled course")
        << QList<Course>{notEnrolled, enrolled(2, done), enrolled(3, open), enrolled(4, open)} << true << qint64(3);
    QTest::newRow("enrolled without progress is never offered")
        << QList<Course>{enrolled(2, std::nullopt)} << true << qint64(0);
    QTest::newRow("only finished courses") << QList<Course>{enrolled(2, done)} << true << qint64(0);
    QTest::newRow("signed out") << QList<Course>{enrolled(3, open)} << false << qint64(0);
}

void TestHome::continueCourse()
{
    QFETCH(QList<Course>, courses);
    QFETCH(bool, signedIn);
    QFETCH(qint64, offered);
    const auto c = HomeScreen::continueCourse(courses, signedIn);
    // An empty optional maps to 0, matching the column's convention for no card.
    QCOMPARE(c ? c->id : 0, offered);
}

// Signed out offline, the catalogue cannot be fetched again: the card still
// leaves at once.
void TestHome::continueCardGoesWithTheSignOut()
{
    MemorySecretStore store;
    // Nothing is meant to answer at this local address, so any refetch of the catalogue fails and
    // the card can only react to the session itself.
    AppModel model(u"http://127.0.0.1:9"_qs, store);
    HomeScreen screen(&model, nullptr);
    Course c = course(3, u"/c/3"_qs);
    c.isEnrolled = true;
    c.progress = Progress{40, 2, 5, false};
    // Courses are set directly rather than fetched; while signed out, even an open enrolled course
    // gives no card.
    screen.setCourses({c});
    QVERIFY(!screen.continueCourseItem().isValid());

    QSignalSpy changed(&screen, &HomeScreen::coursesChanged);
    User user;
    user.id = 7;
    user.username = u"mona"_qs;
    // QCoro::waitFor blocks until the sign-in coroutine finishes; the screen must emit
    // coursesChanged for the card to appear.
    QCoro::waitFor(model.session().signIn(u"token"_qs, user));
    QVERIFY(changed.count() > 0);
    QCOMPARE(screen.continueCourseItem().value<CourseItem>().id(), qint64(3));

    changed.clear();
    // Signing out must clear the card through coursesChanged alone, since the catalogue cannot be
    // reloaded here.
    QCoro::waitFor(model.session().signOut());
    QVERIFY(changed.count() > 0);
    QVERIFY(!screen.continueCourseItem().isValid());
}

void TestHome::cardIcons()
{
    QCOMPARE(HomeSectionItem::trackIcon(0), u"cross.case"_qs);
    QCOMPARE(HomeSectionItem::trackIcon(2), u"figure.strengthtraining.traditional"_qs);
    // Past the list: the fallback, for the fourth card and every later one.
    QCOMPARE(HomeSectionItem::trackIcon(3), u"point.topleft.down.curvedto.point.bottomright.up"_qs);
    QCOMPARE(HomeSectionItem::trackIcon(4), u"point.topleft.down.curvedto.point.bottomright.up"_qs);
    // The feature list has its own entries, and it is longer than the track list: index 3 here is
    // a real entry, while index 4 still has its own icon.
    QCOMPARE(HomeSectionItem::featureIcon(3), u"point.topleft.down.curvedto.point.bottomright.up"_qs);
    QCOMPARE(HomeSectionItem::featureIcon(4), u"checkmark.seal"_qs);
    QCOMPARE(HomeSectionItem::heroPillIcon(1), u"globe"_qs);
    // Past the pill list there is no fallback: the result is an empty string.
    QCOMPARE(HomeSectionItem::heroPillIcon(3), QString());

    // The cards carry them by position.
    HomeSection::Tracks tracks;
    // Five tracks, with the optional fields left empty so that no card gets a category.
    for (int i = 0; i < 5; ++i)
        tracks.tracks.append(Track{std::nullopt, u"t"_qs, {}, {}, std::nullopt, {}});
    // Icons are assigned by position from trackIcon, so card 1 gets that list's second entry and
    // card 4 gets the fallback.
    const QVariantList cards = HomeSectionItem(HomeSection{tracks}).tracks();
    QCOMPARE(cards.size(), 5);
    QCOMPARE(cards[1].value<TrackItem>().icon, u"soccerball"_qs);
    QCOMPARE(cards[4].value<TrackItem>().icon, u"point.topleft.down.curvedto.point.bottomright.up"_qs);
    QVERIFY(cards[4].value<TrackItem>().categoryId.isNull());
}

void TestHome::sitesSectionsInSiteOrder_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("arabic") << u"ar"_qs;
    QTest::newRow("english") << u"en"_qs;
}

void TestHome::sitesSectionsInSiteOrder()
{
    QFETCH(QString, lang);
    DemoSite demo;
    QVERIFY(demo.started());
    // Preferences are written before LiveApp is built, so the app starts in this theme and
    // language.
    setPreferences(u"dark"_qs, lang);

    // What the site's page holds, read independently of the screen.
    MemorySecretStore store;
    // A second model, separate from the live app, fetches and parses the same page, giving the
    // expected section order without going through the screen.
    AppModel reader(demo.url(), store);
    const Result<html::Document> page =
        await(reader.site().page(SitePage::home, lang == u"en" ? Lang::en : Lang::ar));
    QVERIFY(page);
    const QList<HomeSection> expected = Parse::home(*page);
    // Requiring at least eight sections keeps the order comparison from passing on a trivially
    // short page.
    QVERIFY(expected.size() >= 8);

    LiveApp live(demo.url());
    QVERIFY(live.window);
    QTRY_VERIFY_WITH_TIMEOUT(live.anyItem(u"homeSections"_qs), 10000);
    QQuickItem *list = live.anyItem(u"homeSections"_qs);
    // Sections arrive asynchronously, so the comparison is retried until the list matches or ten
    // seconds pass.
    QTRY_COMPARE_WITH_TIMEOUT(kindsOn(list), kindsOf(expected), 10000);
    QCOMPARE(kindsOf(expected).first(), u"hero"_qs);

    // The hero reads the page's own title, in the page's language.
    QQuickItem *hero = live.anyItem(u"heroBlock"_qs);
    QVERIFY(hero);
    QCOMPARE(hero->property("title").toString(), expected.first().as<HomeSection::Hero>()->title);

    // The course grid is filled from the catalogue.
    QTRY_VERIFY_WITH_TIMEOUT(live.anyItem(u"coursesGrid"_qs) && live.anyItem(u"coursesGrid"_qs)->isVisible(), 10000);
}

void TestHome::builtInHomeWhenTheSiteFails()
{
    // The demo site is started in a fault mode, with arguments asking for 500 responses, so the
    // home page request fails.
    DemoSite demo({u"--fault"_qs, u"500"_qs});
    QVERIFY(demo.started());
    setPreferences(u"light"_qs, u"en"_qs);
    LiveApp live(demo.url());
    QVERIFY(live.window);
    QTRY_VERIFY_WITH_TIMEOUT(live.anyItem(u"homeSections"_qs), 10000);
    // When the site fails, the screen uses a built-in home of exactly these two sections.
    QTRY_COMPARE_WITH_TIMEOUT(kindsOn(live.anyItem(u"homeSections"_qs)), (QStringList{u"hero"_qs, u"courses"_qs}), 10000);
    QCOMPARE(live.anyItem(u"heroBlock"_qs)->property("title").toString(),
             u"International Tavelin Institute for Sports Sciences"_qs);
    // No error panel for the sections; the catalogue's own failure shows in
    // the course area instead of a grid.
    QVERIFY(!findItem(live.window->contentItem(), [](QQuickItem *i) {
        return QByteArray(i->metaObject()->className()).startsWith("ErrorView") && i->isVisible();
    }));
    // The built-in home has no stats section, so the block must not be created at all.
    QVERIFY(live.anyItem(u"statsBlock"_qs) == nullptr);
    // Signed out, with the catalogue failing, there is no continue card to show; it may exist but
    // must stay hidden.
    QVERIFY(live.anyItem(u"continueCard"_qs) == nullptr || !live.anyItem(u"continueCard"_qs)->isVisible());
}

void TestHome::trackOpensFilteredCatalogue()
{
    DemoSite demo;
    QVERIFY(demo.started());
    setPreferences(u"dark"_qs, u"en"_qs);
    LiveApp live(demo.url());
    QVERIFY(live.window);
    // Track cards exist only once the lazy list scrolls to their section.
    QVERIFY(showSection(live, u"tracks"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(!live.items(u"trackCard"_qs).isEmpty(), 10000);
    QQuickItem *track = live.items(u"trackCard"_qs).first();
    const QVariant category = track->property("track").value<TrackItem>().categoryId;
    QVERIFY(!category.isNull());
    // Emits the card's clicked signal directly instead of simulating a tap, so the card's position
    // on screen does not matter.
    QMetaObject::invokeMethod(track, "clicked");
    QVERIFY(live.router.tab() == Tab::courses);
    QVERIFY(live.router.coursesCategory() == std::optional<qint64>(category.toLongLong()));
    // The filtered catalogue is the root of the courses tab, not a page pushed onto its stack.
    QVERIFY(live.router.stack(Tab::courses).isEmpty());
}

void TestHome::instructorsStripShowsThePeople()
{
    DemoSite demo;
    QVERIFY(demo.started());
    setPreferences(u"light"_qs, u"en"_qs);
    LiveApp live(demo.url());
    QVERIFY(live.window);
    QVERIFY(showSection(live, u"instructors"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(live.anyItem(u"homeInstructors"_qs), 10000);
    // A strip that exists but is empty does not count; it must hold at least one person.
    QTRY_VERIFY_WITH_TIMEOUT(live.anyItem(u"homeInstructors"_qs)->property("count").toInt() > 0, 10000);
}

// QTEST_MAIN creates the application and runs the slots; the .moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
