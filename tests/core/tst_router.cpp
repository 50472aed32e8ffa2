// The router: stack operations, sign-in return, and where website links lead.

#include "app/AppModel.h"
#include "model/Course.h"
#include "net/SecretStore.h"
#include "router/Router.h"

#include "TestServer.h"

#include <qcoro/qcorotask.h>

#include <QSignalSpy>
#include <QTest>

using namespace tavelin;

// These declarations let the types sit in QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<Route>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(Router::LinkAction)

namespace {

// Links on this host are the site's own. Other hosts, other schemes, and a host that merely starts
// with this text all count as outside.
const QString base = u"https://site.example"_qs;
const QString courseLink = base + u"/courses/strength-coaching/"_qs;

// This is the one course that a known-course link can resolve to: its link is courseLink, and a
// match pushes course 77.
Course knownCourse()
{
    Course c;
    c.id = 77;
    c.title = u"Strength coaching"_qs;
    c.link = courseLink;
    return c;
}

// What one `site` call did.
struct Outcome {
    Tab tab;
    std::optional<Route> pushed; // the top of the current tab's stack
    bool catalogue = false;      // the courses tab was reset to the catalogue
    std::optional<qint64> category;
    QList<QUrl> opened;
};

} // namespace

class TestRouter : public QObject
{
    Q_OBJECT

private:
    // One in-memory secret store serves every AppModel made here, so models in different test
    // functions share whatever it holds.
    MemorySecretStore m_store;

private Q_SLOTS:
    void stackOperations();
    void afterSignIn_data();
    void afterSignIn();
    void showCoursesClearsOnlyTheCatalogueStack();
    void siteWithoutModelDoesNothing();
    void site_data();
    void site();
    void routeJson_data();
    void routeJson();
    void appLink_data();
    void appLink();
    void openFromOutside_data();
    void openFromOutside();
    void openLoadsTheCatalogueForACourseLink();
};

// The router starts on the home tab with every stack empty. push and back act only on the current
// tab's stack, so home keeps its two routes while the courses tab is visited.
void TestRouter::stackOperations()
{
    Router router;
    QVERIFY(router.tab() == Tab::home);
    for (Tab tab : allTabs)
        QVERIFY(router.stack(tab).isEmpty());

    router.push(Route::course(1));
    router.push(Route::lesson(2));
    router.setTab(Tab::courses);
    QVERIFY(router.stack(Tab::courses).isEmpty());
    router.back(); // empty stack: nothing happens
    QVERIFY(router.stack(Tab::courses).isEmpty());
    router.setTab(Tab::home);
    QCOMPARE(router.stack(Tab::home), (Router::Stack{Route::course(1), Route::lesson(2)}));

    router.back();
    QCOMPARE(router.stack(Tab::home), Router::Stack{Route::course(1)});

    // The platform's own back action writes the shorter stack back.
    QSignalSpy changed(&router, &Router::pathsChanged);
    // setStack emits pathsChanged once for a real change and nothing when the new stack equals the
    // old one.
    router.setStack(Tab::home, {});
    QVERIFY(router.stack(Tab::home).isEmpty());
    QCOMPARE(changed.count(), 1);
    router.setStack(Tab::home, {}); // the same stack: no change published
    QCOMPARE(changed.count(), 1);
}

void TestRouter::afterSignIn_data()
{
    QTest::addColumn<Router::Stack>("before");
    QTest::addColumn<Router::Stack>("after");
    QTest::newRow("course page then sign-in")
        << Router::Stack{Route::course(12), Route::plain(Route::Kind::login)} << Router::Stack{Route::course(12)};
    QTest::newRow("sign-in alone") << Router::Stack{Route::plain(Route::Kind::login)} << Router::Stack{};
    QTest::newRow("empty stack stays empty") << Router::Stack{} << Router::Stack{};
}

void TestRouter::afterSignIn()
{
    QFETCH(Router::Stack, before);
    QFETCH(Router::Stack, after);
    Router router;
    router.setTab(Tab::learning);
    router.setStack(Tab::learning, before);
    router.setStack(Tab::home, {Route::course(5)});
    // Only the current tab's stack is touched. A sign-in route on top is popped, revealing the
    // page that asked for it, while home keeps its course.
    router.afterSignIn();
    QCOMPARE(router.stack(Tab::learning), after);
    QCOMPARE(router.stack(Tab::home), Router::Stack{Route::course(5)});
}

void TestRouter::showCoursesClearsOnlyTheCatalogueStack()
{
    Router router;
    router.push(Route::course(1));
    router.setTab(Tab::courses);
    router.push(Route::course(2));
    router.setTab(Tab::more);
    // showCourses switches to the courses tab, empties that tab's stack and sets its category
    // filter. The home stack pushed earlier stays, and passing nullopt clears the filter.
    router.showCourses(4);
    QVERIFY(router.tab() == Tab::courses);
    QVERIFY(router.stack(Tab::courses).isEmpty());
    QCOMPARE(router.coursesCategory(), std::optional<qint64>(4));
    QCOMPARE(router.stack(Tab::home), Router::Stack{Route::course(1)});
    router.showCourses(std::nullopt);
    QCOMPARE(router.coursesCategory(), std::nullopt);
}

void TestRouter::siteWithoutModelDoesNothing()
{
    Router router;
    int opened = 0;
    router.setOpenExternal([&](const QUrl &) { ++opened; });
    // Without a model, neither the in-app push nor the external opener runs, not even for another
    // host.
    router.site(u"https://elsewhere.example/"_qs, u"x"_qs);
    router.site(u"/en-library/"_qs, u"x"_qs);
    QCOMPARE(opened, 0);
    QVERIFY(router.stack(Tab::home).isEmpty());

    // A model that has gone counts as none.
    auto *model = new AppModel(base, m_store);
    router.setModel(model);
    delete model;
    // The router was given the model and the model was then destroyed. This call must notice that
    // and do nothing rather than use it.
    router.site(u"/en-library/"_qs, u"x"_qs);
    QVERIFY(router.stack(Tab::home).isEmpty());
}

// The rows fix site(). Relative links are read against base, and paths match regardless of letter
// case, percent-encoding hex case or raw letters, with an optional trailing slash. A numeric
// tutor-course-filter-category query opens the filtered catalogue from any path, while a
// non-numeric one does so unfiltered only on the catalogue path. Known pages push their native
// route, a known course also needs a loaded catalogue, and any other site page opens as a web
// route with the caller's title.
void TestRouter::site_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("catalogueLoaded");
    QTest::addColumn<std::optional<Route>>("pushed");   // on the home tab
    QTest::addColumn<bool>("catalogue");                // showCourses ran
    QTest::addColumn<std::optional<qint64>>("category"); // its filter
    QTest::addColumn<QString>("opened");                // handed to the platform

    const std::optional<Route> none;
    const std::optional<qint64> all;
    auto route = [](Route r) { return std::optional<Route>(r); };
    auto plain = [&](Route::Kind k) { return route(Route::plain(k)); };
    auto web = [&](const QString &url, const QString &title) { return route(Route::web(url, title, false)); };

    QTest::newRow("relative link") << u"/en-library/"_qs << false << plain(Route::Kind::library) << false << all << QString();
    QTest::newRow("upper-case path") << base + u"/EN-Library"_qs << false << plain(Route::Kind::library) << false << all
                                     << QString();
    QTest::newRow("category 12 on the catalogue")
        << base + u"/courses/?tutor-course-filter-category=12"_qs << false << none << true << std::optional<qint64>(12)
        << QString();
    QTest::newRow("category query wins whatever the path")
        << base + u"/en-about/?tutor-course-filter-category=3"_qs << false << none << true << std::optional<qint64>(3)
        << QString();
    QTest::newRow("category abc on the catalogue path")
        << base + u"/courses/?tutor-course-filter-category=abc"_qs << false << none << true << all << QString();
    QTest::newRow("category abc elsewhere goes on")
        << base + u"/en-about/?tutor-course-filter-category=abc"_qs << false
        << web(base + u"/en-about/?tutor-course-filter-category=abc"_qs, u"About"_qs) << false << all << QString();
    QTest::newRow("English catalogue") << base + u"/en-courses"_qs << false << none << true << all << QString();
    QTest::newRow("Arabic catalogue, no slash") << base + u"/Courses"_qs << false << none << true << all << QString();
    QTest::newRow("login") << base + u"/login/"_qs << false << plain(Route::Kind::login) << false << all << QString();
    QTest::newRow("login tab=login") << base + u"/login/?tab=login"_qs << false << plain(Route::Kind::login) << false
                                     << all << QString();
    QTest::newRow("login tab=register") << base + u"/login/?tab=register"_qs << false
                                        << plain(Route::Kind::registration) << false << all << QString();
    QTest::newRow("instructors, Arabic, upper-case hex")
        << base + u"/%D8%A7%D9%84%D9%85%D8%AF%D8%B1%D8%A8%D9%88%D9%86/"_qs << false << plain(Route::Kind::instructors)
        << false << all << QString();
    QTest::newRow("instructors, Arabic letters as typed")
        << base + u"/المدربون/"_qs << false << plain(Route::Kind::instructors) << false << all << QString();
    QTest::newRow("testimonials") << base + u"/en-testimonials/"_qs << false << plain(Route::Kind::testimonials) << false
                                  << all << QString();
    QTest::newRow("gallery") << base + u"/en-gallery/"_qs << false << plain(Route::Kind::gallery) << false << all
                             << QString();
    QTest::newRow("library, Arabic") << base + u"/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/"_qs << false
                                     << plain(Route::Kind::library) << false << all << QString();
    QTest::newRow("verify, Arabic")
        << base + u"/%d8%a7%d9%84%d8%aa%d8%ad%d9%82%d9%82-%d9%85%d9%86-%d8%a7%d9%84%d8%b4%d9%87%d8%a7%d8%af%d8%a7%d8%aa-2/"_qs
        << false << plain(Route::Kind::verify) << false << all << QString();
    QTest::newRow("known course, catalogue loaded")
        << base + u"/COURSES/strength-coaching?ref=home"_qs << true << route(Route::course(77)) << false << all
        << QString();
    QTest::newRow("known course, catalogue not loaded")
        << courseLink << false << web(courseLink, u"About"_qs) << false << all << QString();
    QTest::newRow("other site page") << base + u"/en-about/"_qs << true << web(base + u"/en-about/"_qs, u"About"_qs)
                                     << false << all << QString();
    QTest::newRow("site root") << base << true << web(base, u"About"_qs) << false << all << QString();
    // Anything off the site goes to the external opener unchanged: another host, a host that
    // merely begins with the site's name, plain http, tel or mailto. Text that is not a URL goes
    // nowhere.
    QTest::newRow("another host") << u"https://elsewhere.example/en-library/"_qs << false << none << false << all
                                  << u"https://elsewhere.example/en-library/"_qs;
    QTest::newRow("look-alike host") << base + u".evil.example/en-library/"_qs << false << none << false << all
                                     << base + u".evil.example/en-library/"_qs;
    QTest::newRow("plain http is another site") << u"http://site.example/en-library/"_qs << false << none << false
                                                << all << u"http://site.example/en-library/"_qs;
    QTest::newRow("tel link") << u"tel:+201000000000"_qs << false << none << false << all << u"tel:+201000000000"_qs;
    QTest::newRow("mail link") << u"mailto:info@site.example"_qs << false << none << false << all
                               << u"mailto:info@site.example"_qs;
    QTest::newRow("not a URL") << u"just words"_qs << false << none << false << all << QString();
}

void TestRouter::site()
{
    QFETCH(QString, link);
    QFETCH(bool, catalogueLoaded);
    QFETCH(std::optional<Route>, pushed);
    QFETCH(bool, catalogue);
    QFETCH(std::optional<qint64>, category);
    QFETCH(QString, opened);

    // Each row gets a fresh model and router, so the known course exists only when the row asks
    // for a loaded catalogue.
    AppModel model(base, m_store);
    if (catalogueLoaded)
        model.setKnownCourses({knownCourse()});
    Router router;
    router.setModel(&model);
    QList<QUrl> external;
    // External opens are collected instead of performed, so the row can check the exact URL handed
    // out.
    router.setOpenExternal([&](const QUrl &u) { external.append(u); });
    // Something already on the catalogue tab shows whether showCourses cleared it.
    router.setStack(Tab::courses, {Route::course(1)});

    router.site(link, u"About"_qs);

    if (pushed) {
        QVERIFY(router.tab() == Tab::home);
        QCOMPARE(router.stack(Tab::home), Router::Stack{*pushed});
    } else {
        QVERIFY(router.stack(Tab::home).isEmpty());
    }
    // catalogue holds exactly when the router ends on the courses tab with the seeded course(1)
    // gone.
    QCOMPARE(router.tab() == Tab::courses && router.stack(Tab::courses).isEmpty(), catalogue);
    QCOMPARE(router.coursesCategory(), category);
    if (opened.isEmpty()) {
        QVERIFY(external.isEmpty());
    } else {
        QCOMPARE(external.size(), 1);
        // FullyEncoded keeps percent-escapes, so the URL handed out must match the row's text
        // exactly.
        QCOMPARE(external.first().toString(QUrl::FullyEncoded), opened);
    }
}

void TestRouter::routeJson_data()
{
    QTest::addColumn<std::optional<Route>>("route");
    QTest::addColumn<QByteArray>("json");
    // Each route is written as an object whose kind names it. The id follows, or for a web route
    // the url, title and signedIn. The registration kind is written as register.
    QTest::newRow("course") << std::optional(Route::course(12)) << QByteArray(R"({"kind":"course","id":12})");
    QTest::newRow("web") << std::optional(Route::web(u"https://s.example/a"_qs, u"عن المعهد"_qs, false))
                         << QByteArray(R"({"kind":"web","url":"https://s.example/a","title":"عن المعهد","signedIn":false})");
    QTest::newRow("register") << std::optional(Route::plain(Route::Kind::registration))
                              << QByteArray(R"({"kind":"register"})");
    QTest::newRow("article") << std::optional(Route::article(3)) << QByteArray(R"({"kind":"article","id":3})");
}

void TestRouter::routeJson()
{
    QFETCH(std::optional<Route>, route);
    QFETCH(QByteArray, json);
    QCOMPARE(json::toJson(*route), json);
    // fromJson must read back exactly the route that toJson wrote.
    QCOMPARE(Route::fromJson(json), route);

    // Unknown kinds and missing or mistyped payloads are refused.
    QCOMPARE(Route::fromJson(R"({"kind":"courses"})"), std::nullopt);
    QCOMPARE(Route::fromJson(R"({"kind":"course"})"), std::nullopt);
    QCOMPARE(Route::fromJson(R"({"kind":"course","id":"12"})"), std::nullopt);
    QCOMPARE(Route::fromJson(R"({"kind":"web","title":"x"})"), std::nullopt);
    QCOMPARE(Route::fromJson("not json"), std::nullopt);
}

// These rows fix mapAppLink. The scheme and kind match regardless of case, and both the two
// slashes and a trailing slash are optional. An id must be a positive decimal number that fits,
// with no sign and nothing after it. courses gives the catalogue, filtered only by a positive
// numeric category. Anything else, web included, gives the default action.
void TestRouter::appLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<Router::LinkAction>("action");
    using Kind = Router::LinkAction::Kind;
    auto push = [](Route r) { return Router::LinkAction{Kind::push, std::nullopt, r, {}}; };
    auto catalogue = [](std::optional<qint64> c) { return Router::LinkAction{Kind::catalogue, c, {}, {}}; };
    // A default-constructed LinkAction is the refusal that every rejected link must equal.
    const Router::LinkAction none;

    QTest::newRow("course") << u"tavelin://course/12"_qs << push(Route::course(12));
    QTest::newRow("lesson") << u"tavelin://lesson/301"_qs << push(Route::lesson(301));
    QTest::newRow("quiz") << u"tavelin://quiz/7"_qs << push(Route::quiz(7));
    QTest::newRow("article") << u"tavelin://article/55"_qs << push(Route::article(55));
    QTest::newRow("trailing slash") << u"tavelin://course/12/"_qs << push(Route::course(12));
    QTest::newRow("upper-case scheme and kind") << u"TAVELIN://Course/12"_qs << push(Route::course(12));
    QTest::newRow("without the two slashes") << u"tavelin:course/12"_qs << push(Route::course(12));
    QTest::newRow("catalogue") << u"tavelin://courses"_qs << catalogue(std::nullopt);
    QTest::newRow("catalogue, one category") << u"tavelin://courses?category=4"_qs << catalogue(4);
    QTest::newRow("catalogue, slash before the query") << u"tavelin://courses/?category=4"_qs << catalogue(4);
    QTest::newRow("catalogue, category not a number") << u"tavelin://courses?category=abc"_qs << none;
    QTest::newRow("catalogue, category zero") << u"tavelin://courses?category=0"_qs << none;
    QTest::newRow("no id") << u"tavelin://course/"_qs << none;
    QTest::newRow("id not a number") << u"tavelin://course/abc"_qs << none;
    QTest::newRow("negative id") << u"tavelin://course/-3"_qs << none;
    QTest::newRow("signed id") << u"tavelin://course/+3"_qs << none;
    QTest::newRow("id zero") << u"tavelin://lesson/0"_qs << none;
    QTest::newRow("id too large") << u"tavelin://quiz/99999999999999999999"_qs << none;
    QTest::newRow("deeper path") << u"tavelin://course/12/lesson/3"_qs << none;
    QTest::newRow("unknown kind") << u"tavelin://settings/1"_qs << none;
    QTest::newRow("web is not an app address") << u"tavelin://web/1"_qs << none;
    QTest::newRow("another scheme") << u"https://site.example/course/12"_qs << none;
    QTest::newRow("empty") << QString() << none;
}

void TestRouter::appLink()
{
    QFETCH(QString, link);
    QFETCH(Router::LinkAction, action);
    const Router::LinkAction got = Router::mapAppLink(link);
    // category and route are compared as well, so a refused link must also leave both empty.
    QCOMPARE(int(got.kind), int(action.kind));
    QCOMPARE(got.category, action.category);
    QCOMPARE(got.route, action.route);
}

// A link from outside the app (its command line, a second start): what it
// opens, and that nothing leaves for another program.
void TestRouter::openFromOutside_data()
{
    // Unlike site(), open() returns false for links that site() would hand to the platform. It
    // also refuses a bare path, which site() would read against base.
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<std::optional<Route>>("pushed");    // on the home tab
    QTest::addColumn<std::optional<qint64>>("category"); // the catalogue shown, filtered so
    QTest::addColumn<bool>("catalogue");

    const std::optional<Route> none;
    const std::optional<qint64> all;
    auto route = [](Route r) { return std::optional<Route>(r); };
    QTest::newRow("app address") << u"tavelin://lesson/301"_qs << true << route(Route::lesson(301)) << all << false;
    QTest::newRow("app catalogue") << u"tavelin://courses?category=4"_qs << true << none << std::optional<qint64>(4)
                                   << true;
    QTest::newRow("site catalogue page") << base + u"/courses/?tutor-course-filter-category=9"_qs << true << none
                                         << std::optional<qint64>(9) << true;
    QTest::newRow("site sign-in") << base + u"/login/"_qs << true << route(Route::plain(Route::Kind::login)) << all
                                  << false;
    QTest::newRow("known course") << courseLink << true << route(Route::course(77)) << all << false;
    QTest::newRow("other site page, in the in-app browser")
        << base + u"/en-about/"_qs << true << route(Route::web(base + u"/en-about/"_qs, u"The institute's site"_qs, false))
        << all << false;
    QTest::newRow("unknown app address") << u"tavelin://settings"_qs << false << none << all << false;
    QTest::newRow("another host") << u"https://elsewhere.example/courses/"_qs << false << none << all << false;
    QTest::newRow("look-alike host") << base + u".evil.example/login/"_qs << false << none << all << false;
    QTest::newRow("file") << u"file:///etc/passwd"_qs << false << none << all << false;
    QTest::newRow("script") << u"javascript:alert(1)"_qs << false << none << all << false;
    QTest::newRow("phone") << u"tel:+201000000000"_qs << false << none << all << false;
    QTest::newRow("a path alone") << u"/en-library/"_qs << false << none << all << false;
    QTest::newRow("words") << u"just words"_qs << false << none << all << false;
}

void TestRouter::openFromOutside()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    QFETCH(std::optional<Route>, pushed);
    QFETCH(std::optional<qint64>, category);
    QFETCH(bool, catalogue);

    // English is forced so that the in-app browser's title matches the English text expected in
    // the rows.
    L::setOverride(Lang::en);
    AppModel model(base, m_store);
    // The catalogue is known up front, so the course link resolves to course 77 from what the
    // model already holds.
    model.setKnownCourses({knownCourse()});
    Router router;
    router.setModel(&model);
    int external = 0;
    router.setOpenExternal([&](const QUrl &) { ++external; });
    // The seeded course(1) shows, as in site(), whether the catalogue tab was reset.
    router.setStack(Tab::courses, {Route::course(1)});

    // open is a coroutine; waitFor runs it to completion and yields whether the link was taken.
    QCOMPARE(QCoro::waitFor(router.open(link)), opened);
    // Even links that site() sends outside must never reach the external opener from here.
    QCOMPARE(external, 0);
    if (pushed)
        QCOMPARE(router.stack(Tab::home), Router::Stack{*pushed});
    else
        QVERIFY(router.stack(Tab::home).isEmpty());
    QCOMPARE(router.tab() == Tab::courses && router.stack(Tab::courses).isEmpty(), catalogue);
    QCOMPARE(router.coursesCategory(), category);
}

// A shared course link opens the native course page on a fresh start, when
// the catalogue has not been loaded yet; when the catalogue cannot be had,
// the page opens in the in-app browser.
void TestRouter::openLoadsTheCatalogueForACourseLink()
{
    L::setOverride(Lang::en);
    // The TestServer answers the catalogue request and counts requests, so the test can see when
    // the router fetches.
    test::TestServer server;
    const QString link = server.url() + u"/courses/strength-coaching/"_qs;
    // The course link uses the server's own host, so the model built on server.url() treats it as
    // a site link.
    server.reply("GET", "/wp-json/tn-app/v1/courses", 200,
                 R"({"courses":[{"id":77,"title":"Strength coaching","link":")" + link.toUtf8() + R"("}]})");
    {
        // This model and router live in the inner scope and are gone before the broken server is
        // set up.
        AppModel model(server.url(), m_store);
        Router router;
        router.setModel(&model);
        // The catalogue is not loaded yet, so open fetches it once, finds the course by its link
        // and pushes the native page.
        QVERIFY(QCoro::waitFor(router.open(link)));
        QCOMPARE(router.stack(Tab::home), Router::Stack{Route::course(77)});
        QCOMPARE(server.count(), 1);
        // Once it is known, no second fetch.
        QVERIFY(QCoro::waitFor(router.open(link)));
        QCOMPARE(server.count(), 1);
    }
    test::TestServer broken;
    // A 500 reply leaves the catalogue unknown. open still succeeds but falls back to a web route
    // with the English site title.
    broken.reply("GET", "/wp-json/tn-app/v1/courses", 500, "{}");
    const QString brokenLink = broken.url() + u"/courses/strength-coaching/"_qs;
    AppModel model(broken.url(), m_store);
    Router router;
    router.setModel(&model);
    QVERIFY(QCoro::waitFor(router.open(brokenLink)));
    QCOMPARE(router.stack(Tab::home),
             Router::Stack{Route::web(brokenLink, u"The institute's site"_qs, false)});
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application, and the moc include supplies the
// generated code for the Q_OBJECT class above.
QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"
