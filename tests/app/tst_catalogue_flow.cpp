// A newcomer's way through the real screens against the demo site: the
// catalogue, a search, a category, a free course signed out ("Sign in"),
// signed in ("Enroll for free"), enrolled ("Start learning"), and the course
// under My learning.

#include "common/Lang.h"
#include "../demo-site/demo_site_process.h"

#include "live_app.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "components/CourseItem.h"
#include "course/CoursePage.h"
#include "net/Keychain.h"
#include "net/Session.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <functional>

#include <QtQml/qqmlextensionplugin.h>
#include <qcoro/qcorotask.h>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;

namespace {

void setLanguage(const QString &lang)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, u"tavelininstitute"_qs, u"app"_qs);
    s.setValue(u"lang"_qs, lang);
    s.remove(u"theme"_qs);
    s.sync();
    // The app forgets its cached language after its own writes; so here.
    L::forgetStored();
}

template <class Pred> void collect(QQuickItem *root, Pred pred, QList<QQuickItem *> &out)
{
    if (!root)
        return;
    if (pred(root))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        collect(child, pred, out);
}

// What the entry builds, on the demo site, with the platform's secret store,
// on the Courses tab (or another) at phone size.
struct Live : test::BasicLiveApp<Keychain> {
    explicit Live(const QString &site, Tab tab = Tab::courses) : BasicLiveApp(site, tab)
    {
        QCoro::waitFor(model.session().signOut()); // a fresh start, whatever a run before left
        if (window)
            window->resize(390, 844);
    }

    // Visible items only: pages under the top of a stack and other tabs are hidden.
    QList<QQuickItem *> all(const std::function<bool(QQuickItem *)> &pred) const
    {
        QList<QQuickItem *> out;
        collect(window->contentItem(), [&](QQuickItem *i) { return i->isVisible() && pred(i); }, out);
        return out;
    }
    QQuickItem *named(const QString &name) const
    {
        const auto found = all([&](QQuickItem *i) { return i->objectName() == name; });
        return found.isEmpty() ? nullptr : found.first();
    }
    QQuickItem *accessible(const QString &name) const
    {
        const auto found = all([&](QQuickItem *i) {
            // A control the student can reach: the catalogue keeps a
            // transparent, disabled card to measure the tallest one.
            return i->property("activeFocusOnTab").isValid() && i->isEnabled() && i->isVisible() && i->opacity() > 0
                   && QQmlProperty::read(i, u"Accessible.name"_qs, qmlContext(i)).toString() == name;
        });
        return found.isEmpty() ? nullptr : found.first();
    }
    void click(QQuickItem *item) const
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    // Scrolls `list` until an item `find` gives is made and sits in view.
    QQuickItem *reveal(QQuickItem *list, const std::function<QQuickItem *()> &find) const
    {
        QQuickItem *found = find();
        if (!found) {
            // From the top down, whatever the rows' last change left.
            list->setProperty("contentY", list->property("originY").toReal() - list->property("topMargin").toReal());
            // Rows just filtered may still be settling (made, moved, faded
            // in): on a busy machine that outlasts a frame or two.
            (void)QTest::qWaitFor([&] { return (found = find()) != nullptr; }, 1500);
        }
        for (int step = 0; !found && step < 40; ++step) {
            list->setProperty("contentY", list->property("contentY").toReal() + 200);
            QTest::qWait(30);
            found = find();
        }
        if (!found)
            return nullptr;
        auto *content = list->property("contentItem").value<QQuickItem *>();
        const qreal y = found->mapToItem(content, QPointF(0, 0)).y();
        list->setProperty("contentY", y - 40);
        // The rows on screen after the scroll may be cells used again, laid
        // out a frame later.
        for (int wait = 0; wait < 40; ++wait) {
            QTest::qWait(30);
            if (QQuickItem *shown = find())
                return shown;
        }
        return nullptr;
    }
    // Types text as a keyboard would, one character at a time.
    void type(const QString &text) const
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The catalogue shows its very top, the header above the first card.
    bool atTop() const
    {
        QQuickItem *grid = named(u"catalogueGrid"_qs);
        return grid
               && qAbs(grid->property("contentY").toReal() - (grid->property("originY").toReal() - grid->property("topMargin").toReal())) < 1;
    }
    int shown() const
    {
        QQuickItem *grid = named(u"catalogueGrid"_qs);
        return grid ? grid->property("count").toInt() : -1;
    }
};

} // namespace

class TestCatalogueFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    void cleanupTestCase() { setLanguage(u"ar"_qs); }
    void findReadEnrolStart();
    void arabicCatalogueAndEmptySearch();
    void findKeyFromAnotherTab();
};

void TestCatalogueFlow::findReadEnrolStart()
{
    setLanguage(u"en"_qs);
    DemoSite site;
    QVERIFY(site.ok());
    Live live(site.base());
    QVERIFY(live.window);

    // The whole catalogue, the count line and the categories.
    QTRY_COMPARE_WITH_TIMEOUT(live.shown(), 20, 10000);
    QTRY_VERIFY(live.atTop());
    QQuickItem *count = live.named(u"countLine"_qs);
    QVERIFY(count);
    QTRY_COMPARE(QQmlProperty::read(count, u"Accessible.name"_qs, qmlContext(count)).toString(),
                 u"Showing 20 of 20 courses"_qs);
    QTRY_VERIFY(live.accessible(u"All courses, 20"_qs));

    // A search, typed.
    QQuickItem *search = live.accessible(u"Search by course name"_qs);
    QVERIFY(search);
    live.click(search);
    QTRY_VERIFY(search->hasActiveFocus());
    live.type(u"  اللياقة"_qs);
    QTRY_VERIFY(live.shown() > 0 && live.shown() < 20);
    QQuickItem *grid = live.named(u"catalogueGrid"_qs);
    QVERIFY(live.reveal(grid, [&] { return live.accessible(u"تدريب اللياقة الوظيفية"_qs); }));
    grid->setProperty("contentY", grid->property("originY"));
    QTest::qWait(60);
    QQuickItem *clear = live.accessible(u"Clear search"_qs);
    QVERIFY(clear);
    live.click(clear);
    QTRY_COMPARE(live.shown(), 20);

    // A category (its pill scrolled into view first).
    QQuickItem *pillRow = live.named(u"categoryPills"_qs);
    QVERIFY(pillRow);
    QMetaObject::invokeMethod(pillRow, "positionViewAtIndex", Q_ARG(int, 3), Q_ARG(int, 4 /* Contain */));
    QTest::qWait(50);
    QList<QQuickItem *> pills = live.all([](QQuickItem *i) { return i->property("active").isValid() && i->property("label").isValid(); });
    QQuickItem *fitness = nullptr;
    for (QQuickItem *p : pills) {
        if (p->property("pillId").toInt() == 13)
            fitness = p;
    }
    QVERIFY(fitness);
    QCOMPARE(fitness->property("count").toInt(), 4);
    live.click(fitness);
    QTRY_VERIFY(live.router.coursesCategory().has_value());
    QTRY_COMPARE(live.shown(), 4);

    // A free course, signed out: the page offers "Sign in".
    // The rows change in place after the filter: the card is looked up
    // again for each try, and a tap that met a row still settling is made
    // once more (a second tap on the same course pushes nothing).
    for (int attempt = 0; attempt < 3 && live.router.stack(Tab::courses).isEmpty(); ++attempt) {
        QQuickItem *card = live.reveal(live.named(u"catalogueGrid"_qs), [&] { return live.accessible(u"تدريب اللياقة الوظيفية"_qs); });
        QVERIFY(card);
        live.click(card);
        QTest::qWait(300);
    }
    QTRY_COMPARE(live.router.stack(Tab::courses), Router::Stack{Route::course(112)});
    QTRY_VERIFY(live.named(u"mainAction"_qs));
    QQuickItem *action = live.named(u"mainAction"_qs);
    QTRY_COMPARE(action->property("text").toString(), u"Sign in"_qs);

    // The page's alert (a locked item, a failed action): its words as the
    // alert's message, the keys on OK; OK, Escape or a tap beside it closes
    // it and clears what kept it shown.
    CoursePage *page = nullptr;
    live.all([&](QQuickItem *i) {
        if (!page)
            page = i->findChild<CoursePage *>(QString(), Qt::FindDirectChildrenOnly);
        return false;
    });
    QVERIFY(page);
    const QString locked = u"Enroll in the course to open this."_qs;
    for (const char *way : {"ok", "escape", "outside"}) {
        page->setMessage(locked);
        QQuickItem *ok = nullptr;
        QTRY_VERIFY((ok = live.named(u"alertOK"_qs)) && ok->hasActiveFocus());
        QCOMPARE(ok->property("text").toString(), u"OK"_qs);
        const auto said = live.all([&](QQuickItem *i) {
            return QQmlProperty::read(i, u"Accessible.role"_qs, qmlContext(i)).toInt() == QAccessible::AlertMessage
                   && i->property("text").toString() == locked;
        });
        QCOMPARE(said.size(), 1);
        if (qstrcmp(way, "ok") == 0)
            live.click(ok);
        else if (qstrcmp(way, "escape") == 0)
            QTest::keyClick(live.window, Qt::Key_Escape);
        else
            QTest::mouseClick(live.window, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QTRY_COMPARE(page->message(), QString());
        QTRY_VERIFY(!live.named(u"alertOK"_qs));
        QCOMPARE(live.router.stack(Tab::courses), Router::Stack{Route::course(112)});
    }
    QVERIFY(live.named(u"stickyAction"_qs));
    QCOMPARE(live.named(u"stickyAction"_qs)->property("text").toString(), u"Sign in"_qs);
    QMetaObject::invokeMethod(action, "clicked");
    QTRY_COMPARE(live.router.stack(Tab::courses).size(), 2);
    QVERIFY(live.router.stack(Tab::courses).last() == Route::plain(Route::Kind::login));

    // Signed in through the API, as the sign-in screen does; it then leaves.
    const Result<User> user = QCoro::waitFor(live.model.api().login(u"demo"_qs, u"tavelin-demo"_qs));
    QVERIFY2(user.ok(), qPrintable(user.ok() ? QString() : user.error().friendly()));
    live.router.afterSignIn();
    QTRY_VERIFY(live.named(u"mainAction"_qs));
    QTRY_COMPARE_WITH_TIMEOUT(live.named(u"mainAction"_qs)->property("text").toString(), u"Enroll for free"_qs, 10000);
    QCOMPARE(live.named(u"stickyAction"_qs)->property("text").toString(), u"Enroll for free"_qs);

    // Enrolling (a tap on the bar that stays in reach) reloads the page: now
    // the learning starts.
    QVERIFY(live.tap(live.named(u"stickyAction"_qs)));
    QTRY_COMPARE_WITH_TIMEOUT(live.named(u"mainAction"_qs)->property("text").toString(), u"Start learning"_qs, 10000);
    QVERIFY(!live.named(u"alert"_qs) || !live.named(u"alert"_qs)->isVisible());
    const Result<QList<Course>> mine = QCoro::waitFor(live.model.api().myCourses());
    QVERIFY(mine.ok());
    QVERIFY(std::any_of(mine->begin(), mine->end(), [](const Course &c) { return c.id == 112; }));

    // "Start learning" opens the first lesson.
    QMetaObject::invokeMethod(live.named(u"mainAction"_qs), "clicked");
    QTRY_COMPARE(live.router.stack(Tab::courses).size(), 2);
    QCOMPARE(live.router.stack(Tab::courses).last().kindName(), u"lesson"_qs);
    QCoro::waitFor(live.model.session().signOut());
}

void TestCatalogueFlow::arabicCatalogueAndEmptySearch()
{
    setLanguage(u"ar"_qs);
    DemoSite site;
    QVERIFY(site.ok());
    Live live(site.base());
    QVERIFY(live.window);
    QTRY_COMPARE_WITH_TIMEOUT(live.shown(), 20, 10000);
    QTRY_VERIFY(live.accessible(u"كل الدورات, 20"_qs));
    QVERIFY(live.named(u"askWhatsApp"_qs));
    QCOMPARE(live.named(u"askWhatsApp"_qs)->property("text").toString(), u"استفسر على واتساب"_qs);

    QQuickItem *search = live.accessible(u"ابحث باسم الدورة"_qs);
    QVERIFY(search);
    search->forceActiveFocus();
    QTRY_VERIFY(search->hasActiveFocus());
    live.type(u"يوجا"_qs);
    QTRY_COMPARE(search->property("text").toString(), u"يوجا"_qs);
    QTRY_COMPARE(live.shown(), 0);
    QQuickItem *none = live.named(u"noMatch"_qs);
    QVERIFY(none);
    QCOMPARE(none->property("text").toString(), u"مفيش دورات بالشكل ده."_qs);
    QQuickItem *count = live.named(u"countLine"_qs);
    QCOMPARE(QQmlProperty::read(count, u"Accessible.name"_qs, qmlContext(count)).toString(), u"عرض 0 من إجمالي 20 دورة"_qs);

    // Wider, the cards go into a grid, and back into a list: the header and
    // footer go along, the search with its text and the keys.
    for (const QSize size : {QSize(820, 1180), QSize(390, 844)}) {
        live.window->resize(size);
        const bool wide = size.width() > 600;
        QTRY_VERIFY(live.named(u"catalogueGrid"_qs) && live.named(u"catalogueGrid"_qs)->inherits("QQuickGridView") == wide);
        QCOMPARE(live.accessible(u"ابحث باسم الدورة"_qs), search);
        QTRY_VERIFY(live.atTop());
        QTRY_VERIFY(search->hasActiveFocus());
        QCOMPARE(search->property("text").toString(), u"يوجا"_qs);
        QVERIFY(live.named(u"noMatch"_qs));
    }
    live.type(u" "_qs);
    QTRY_COMPARE(search->property("text").toString(), u"يوجا "_qs);

    // Another screen's pre-filter is the router's; the catalogue follows.
    live.router.showCourses(16);
    QQuickItem *clear = live.accessible(u"امسح البحث"_qs);
    QVERIFY(clear);
    live.click(clear);
    QTRY_COMPARE(live.shown(), 2);
}

// Ctrl+F from the home tab: the catalogue is built and loaded, and its search
// field has the keys once it is there.
void TestCatalogueFlow::findKeyFromAnotherTab()
{
    setLanguage(u"en"_qs);
    DemoSite site;
    QVERIFY(site.ok());
    Live live(site.base(), Tab::home);
    QVERIFY(live.window);
    QVERIFY(test::activate(live.window));
    QTest::keyClick(live.window, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(live.shown(), 20, 10000);
    QQuickItem *search = live.accessible(u"Search by course name"_qs);
    QVERIFY(search);
    QTRY_VERIFY(search->hasActiveFocus());
    live.type(u"ال"_qs);
    QTRY_COMPARE(search->property("text").toString(), u"ال"_qs);
}

QTEST_MAIN(TestCatalogueFlow)
#include "tst_catalogue_flow.moc"
