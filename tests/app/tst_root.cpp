// The live root: the real Main.qml with a model, a router and the theme, as
// the entry builds them.

#include "common/Lang.h"
#include "live_app.h"
#include "TestServer.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/SecretStore.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Palette.h"
#include "theme/Theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

// Tests the running app shell by loading the real Main.qml with an AppModel, a Router and a Theme,
// and checking what preferences, language and routing do to it. Each test first writes the stored
// theme and language with setPreferences, then builds a Live (or a test::LiveApp), whose
// constructor provides the context and theme before loading QML and whose destructor withdraws
// them. Items are found by objectName or class name by walking the visual tree from the window's
// content item. The checks cover default theme and direction, tab labels, router stacks kept in
// step with StackViews, button opacity and Return-key presses.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;

namespace {

void setPreferences(std::optional<QString> theme, std::optional<QString> lang)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, u"tavelininstitute"_qs, u"app"_qs);
    // Both keys are removed before any write, so passing nullopt leaves the key absent, as on a
    // fresh install, rather than keeping what an earlier test stored.
    s.remove(u"theme"_qs);
    s.remove(u"lang"_qs);
    if (theme)
        s.setValue(u"theme"_qs, *theme);
    if (lang)
        s.setValue(u"lang"_qs, *lang);
    // Flushes the values to storage before the next app under test is built.
    s.sync();
    // The app forgets its cached language after its own writes; so here.
    L::forgetStored();
}

// Items made by a Repeater have no QObject parent, so look through the
// visual tree.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth-first in child order, so the first match in tree order wins and a deeper item with the
    // same name is never reached.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Unlike findItem, this does not stop at a match, so nested StackViews are collected too;
// inherits() also matches QML types derived from StackView.
void collectStacks(QQuickItem *root, QList<QQuickItem *> &out)
{
    if (!root)
        return;
    if (root->inherits("QQuickStackView"))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        collectStacks(child, out);
}

// What the entry builds, minus the keychain and the screenshot.
struct Live {
    // Members are destroyed in reverse order, so each object outlives those declared after it that
    // hold a reference to it: the store outlives the model, the model and router outlive the
    // context.
    MemorySecretStore store;
    AppModel model{u"http://127.0.0.1:9"_qs, store};
    Router router;
    Theme theme{nullptr};
    AppContext context{model, router, false};
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    Live()
    {
        // Provided before load so that Main.qml can reach them while its objects are created.
        AppContext::provide(&context);
        Theme::provide(&theme);
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        // The engine takes ownership of the image provider.
        engine.addImageProvider(u"icon"_qs, new IconProvider);
        engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
        // If Main.qml fails to load there are no root objects and window stays null; every test
        // checks it before going on.
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        router.setModel(&model);
    }
    ~Live()
    {
        // The engine goes first; the objects it reaches are declared before it.
        AppContext::provide(nullptr);
        Theme::provide(nullptr);
    }

    // Null when the window did not load, so callers can QVERIFY the result instead of crashing.
    QQuickItem *item(const QString &name) const { return window ? findItem(window->contentItem(), name) : nullptr; }
    QQuickItem *tree() const { return item(u"languageTree"_qs); }
    bool mirrored(QObject *item) const
    {
        // The QML context is passed so the attached LayoutMirroring type can be resolved by name.
        return QQmlProperty(item, u"LayoutMirroring.enabled"_qs, qmlContext(item)).read().toBool();
    }
    // Reads the bar's count and calls its invokable itemAt for each index; a missing button adds
    // an empty string, so five tabs always give five entries in index order.
    QStringList tabLabels() const
    {
        QStringList out;
        auto *bar = item(u"tabBar"_qs);
        if (!bar)
            return out;
        const int count = QQmlProperty::read(bar, u"count"_qs).toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *button = nullptr;
            QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem *, button), Q_ARG(int, i));
            out << (button ? button->property("text").toString() : QString());
        }
        return out;
    }
};

} // namespace

class TestRoot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The style is chosen before any engine loads Controls, and the bundled fonts are loaded
        // once for the whole run.
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    void freshInstallIsDarkArabicRightToLeft();
    void unknownThemeIsLight();
    void languageChangeRebuildsTheTreeAndKeepsTheTab();
    void routerStacksDriveTheTabs();
    void buttonOpacities_data();
    void buttonOpacities();
    void everyButtonAnswersTheReturnKey_data();
    void everyButtonAnswersTheReturnKey();
};

void TestRoot::freshInstallIsDarkArabicRightToLeft()
{
    // With nothing stored, the expected defaults are dark and Arabic; mirroring is checked both on
    // the QML tree and on the application-wide layout direction.
    setPreferences(std::nullopt, std::nullopt);
    Live live;
    QVERIFY(live.window);
    QVERIFY(live.theme.dark());
    QCOMPARE(live.theme.lang(), u"ar"_qs);
    QVERIFY(live.theme.rightToLeft());
    QCOMPARE(live.window->color(), Palette::dark().page);
    QVERIFY(live.tree());
    QVERIFY(live.mirrored(live.tree()));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QCOMPARE(live.tabLabels(), (QStringList{u"الرئيسية"_qs, u"الدورات"_qs, u"دوراتي"_qs, u"المساعد"_qs, u"المزيد"_qs}));
}

void TestRoot::unknownThemeIsLight()
{
    // An unrecognised theme value must fall back to light, with English text left to right.
    setPreferences(u"blue"_qs, u"en"_qs);
    Live live;
    QVERIFY(live.window);
    QVERIFY(!live.theme.dark());
    QCOMPARE(live.window->color(), Palette::light().page);
    QVERIFY(!live.mirrored(live.tree()));
    QCOMPARE(live.tabLabels(), (QStringList{u"Home"_qs, u"Courses"_qs, u"My learning"_qs, u"Assistant"_qs, u"More"_qs}));

    live.theme.setTheme(u"dark"_qs);
    // QTRY because the window colour follows the theme through bindings and may update after the
    // call returns.
    QTRY_COMPARE(live.window->color(), Palette::dark().page);

    // "system" follows the platform's palette while running.
    const QPalette original = QGuiApplication::palette();
    // Two palettes that differ in Window and WindowText, swapped in while the theme is "system" to
    // see the window follow each one.
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    QGuiApplication::setPalette(light);
    live.theme.setTheme(u"system"_qs);
    QTRY_COMPARE(live.window->color(), Palette::light().page);
    QGuiApplication::setPalette(dark);
    QTRY_COMPARE(live.window->color(), Palette::dark().page);
    // The platform palette and the stored preferences are put back so later tests do not inherit
    // them.
    QGuiApplication::setPalette(original);
    setPreferences(std::nullopt, std::nullopt);
}

void TestRoot::languageChangeRebuildsTheTreeAndKeepsTheTab()
{
    setPreferences(std::nullopt, std::nullopt);
    Live live;
    QVERIFY(live.window);
    live.router.setTab(Tab::learning);
    live.router.push(Route::course(3));

    // A half-typed field somewhere in the tree.
    QPointer<QQuickItem> oldTree = live.tree();
    QQmlComponent fieldComponent(&live.engine);
    fieldComponent.setData("import QtQuick.Controls\nTextField { objectName: \"typed\" }", QUrl());
    auto *field = qobject_cast<QQuickItem *>(fieldComponent.create(qmlContext(oldTree)));
    QVERIFY(field);
    // The visual parent lets findItem see the field; the QObject parent makes it die together with
    // the old tree.
    field->setParentItem(oldTree);
    field->setParent(oldTree);
    field->setProperty("text", u"half-typed"_qs);

    // Switching language must replace the whole tree (the old one is deleted, the typed field
    // gone) while the router keeps its tab and its stack of one course page.
    live.theme.setLang(u"en"_qs);
    QTRY_VERIFY(oldTree.isNull());
    QVERIFY(live.tree());
    QVERIFY(!live.item(u"typed"_qs));
    QVERIFY(!live.mirrored(live.tree()));
    QVERIFY(live.router.tab() == Tab::learning);
    QCOMPARE(live.router.stack(Tab::learning), Router::Stack{Route::course(3)});
    auto *bar = live.item(u"tabBar"_qs);
    // The bar's index is the integer value of the Tab enum, and index 2 is the learning tab,
    // labelled "My learning" in English.
    QCOMPARE(bar->property("currentIndex").toInt(), int(Tab::learning));
    QCOMPARE(live.tabLabels().value(2), u"My learning"_qs);
    setPreferences(std::nullopt, std::nullopt);
}

void TestRoot::routerStacksDriveTheTabs()
{
    setPreferences(std::nullopt, u"en"_qs);
    Live live;
    QVERIFY(live.window);
    // Searched anew each call because tabs are built lazily; a stack is matched by its "tab"
    // property holding the Tab enum value.
    auto stackOf = [&](int tab) -> QQuickItem * {
        QList<QQuickItem *> stacks;
        collectStacks(live.window->contentItem(), stacks);
        for (QQuickItem *stack : stacks) {
            if (stack->property("tab").toInt() == tab)
                return stack;
        }
        return nullptr;
    };
    QQuickItem *home = stackOf(int(Tab::home));
    QVERIFY(home);
    // Depth 1 is the tab's root page alone; two pushes make it 3, one back makes it 2.
    QCOMPARE(home->property("depth").toInt(), 1);
    live.router.push(Route::course(1));
    live.router.push(Route::plain(Route::Kind::library));
    QTRY_COMPARE(home->property("depth").toInt(), 3);
    live.router.back();
    QTRY_COMPARE(home->property("depth").toInt(), 2);

    // The stack's own back action writes back to the router.
    QMetaObject::invokeMethod(home, "goBack");
    QTRY_COMPARE(live.router.stack(Tab::home).size(), 0);
    QTRY_COMPARE(home->property("depth").toInt(), 1);

    // Selecting a tab in the bar is the router's tab.
    live.router.push(Route::course(1));
    QTRY_COMPARE(home->property("depth").toInt(), 2);
    // Kept to prove later that the home stack is the same object, not rebuilt, after other tabs
    // are shown.
    QPointer<QQuickItem> kept = home;
    QVERIFY(!stackOf(int(Tab::more)));
    auto *bar = live.item(u"tabBar"_qs);
    bar->setProperty("currentIndex", int(Tab::more));
    // Plain QVERIFY: writing the bar's index must update the router synchronously, and the
    // router's tab must move the bar back the same way.
    QVERIFY(live.router.tab() == Tab::more);
    live.router.setTab(Tab::courses);
    QCOMPARE(bar->property("currentIndex").toInt(), int(Tab::courses));

    // A tab is built when first shown and then kept, with its stack, while
    // the others are on screen; a tab never shown is not built at all.
    QVERIFY(stackOf(int(Tab::more)));
    QVERIFY(!stackOf(int(Tab::assistant)));
    QCOMPARE(stackOf(int(Tab::home)), kept.data());
    QCOMPARE(kept->property("depth").toInt(), 2);
}

void TestRoot::buttonOpacities_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qreal>("opacity");
    // Columns are the button kind, its enabled state and the opacity expected at rest.
    QTest::newRow("primary") << "primary" << true << 1.0;
    QTest::newRow("primary disabled") << "primary" << false << 0.5;
    QTest::newRow("ghost disabled is not dimmed") << "ghost" << false << 1.0;
    QTest::newRow("whatsapp disabled is not dimmed") << "whatsapp" << false << 1.0;
}

void TestRoot::buttonOpacities()
{
    QFETCH(QString, kind);
    QFETCH(bool, enabled);
    QFETCH(qreal, opacity);
    setPreferences(std::nullopt, std::nullopt);
    Live live;
    QVERIFY(live.window);
    QQmlComponent component(&live.engine);
    // A standalone button built from inline QML; Live is still needed for the engine's import
    // paths and the provided theme.
    component.setData(QStringLiteral("import Tavelin\nAppButton { kind: \"%1\"; enabled: %2; text: \"x\" }")
                          .arg(kind, enabled ? u"true"_qs : u"false"_qs)
                          .toUtf8(),
                      QUrl());
    // Created without a parent, so the unique_ptr owns and deletes it.
    std::unique_ptr<QObject> button(component.create());
    QVERIFY2(button, qPrintable(component.errorString()));
    QCOMPARE(button->property("opacity").toReal(), opacity);
    if (enabled) {
        // The pressed opacity is checked only for enabled rows.
        button->setProperty("down", true); // pressed
        QCOMPARE(button->property("opacity").toReal(), 0.85);
    }
}

void TestRoot::everyButtonAnswersTheReturnKey_data()
{
    QTest::addColumn<int>("tab");
    // An empty string means the tab's root page with nothing pushed.
    QTest::addColumn<QString>("pushed"); // a route kind on top of the tab, or none
    QTest::newRow("home") << int(Tab::home) << QString();
    QTest::newRow("assistant") << int(Tab::assistant) << QString();
    QTest::newRow("more") << int(Tab::more) << QString();
    QTest::newRow("sign-in") << int(Tab::more) << u"login"_qs;
    QTest::newRow("registration") << int(Tab::more) << u"registration"_qs;
    QTest::newRow("articles") << int(Tab::more) << u"articles"_qs;
}

// A keyboard user reaches every button with Tab and presses it with the
// return key, as with the space bar: exactly one click each.
void TestRoot::everyButtonAnswersTheReturnKey()
{
    QFETCH(int, tab);
    QFETCH(QString, pushed);
    // A local demo site supplies screen content, so buttons that depend on loaded data appear.
    test::DemoSite site;
    QVERIFY2(site.started(), "the demo site did not start");
    setPreferences(u"dark"_qs, u"en"_qs);
    test::LiveApp live(site.url(), Tab(tab));
    QVERIFY(live.window);
    Router::Stack stack;
    if (pushed == u"login")
        stack = {Route::plain(Route::Kind::login)};
    else if (pushed == u"registration")
        stack = {Route::plain(Route::Kind::registration)};
    else if (pushed == u"articles")
        stack = {Route::plain(Route::Kind::articles)};
    // An unknown or empty pushed value leaves the stack empty.
    live.router.setStack(Tab(tab), stack);
    // Website links (the hero's, the cards') go nowhere: what counts is the click.
    live.router.setModel(nullptr);
    // Remembered because a press may switch the theme; reset restores it.
    const QString theme = live.theme.theme();
    // Undoes a press: closes any opened menu with Escape, restores every tab's stack and the
    // current tab, restores the theme, then waits until the app has settled.
    const auto reset = [&] {
        QTest::keyClick(live.window, Qt::Key_Escape); // a menu the press opened
        for (Tab t : {Tab::home, Tab::courses, Tab::learning, Tab::assistant, Tab::more})
            live.router.setStack(t, t == Tab(tab) ? stack : Router::Stack{});
        live.router.setTab(Tab(tab));
        if (live.theme.theme() != theme)
            live.theme.setTheme(theme);
        QTRY_VERIFY(live.settled());
    };
    QTRY_VERIFY(live.settled());
    QTest::qWait(1500); // the screen's content from the site

    // A press may rebuild the screen (back, then the reset): buttons are
    // told apart by what a screen reader calls them, in tree order.
    QSet<QString> seen;
    QStringList deaf;
    int pressed = 0;
    // Each pass rescans the tree, since reset may have rebuilt every item, and presses the first
    // button whose key is not yet in seen; it returns once a full scan finds none.
    const auto pressAll = [&] {
        for (;;) {
            QHash<QString, int> occurrences;
            QPointer<QQuickItem> button;
            QString key;
            for (QQuickItem *b : test::findItems(live.window->contentItem(), [](QQuickItem *i) {
                     // Only buttons a keyboard user can reach: visible, enabled and taking focus
                     // on Tab.
                     return i->inherits("QQuickAbstractButton") && i->isVisible() && i->isEnabled()
                            && (i->property("focusPolicy").toInt() & Qt::TabFocus);
                 })) {
                const QString name = test::accessibleName(b) + u'|' + b->objectName();
                // The occurrence count tells apart buttons with the same name: two "Open|" buttons
                // give "Open|#0" and "Open|#1".
                const QString k = name + u'#' + QString::number(occurrences[name]++);
                if (!seen.contains(k)) {
                    button = b;
                    key = k;
                    break;
                }
            }
            if (!button)
                return;
            seen.insert(key);
            button->forceActiveFocus(Qt::TabFocusReason);
            // A button that cannot take focus is recorded and never pressed.
            if (!button->hasActiveFocus()) {
                deaf << u"no focus: "_qs + key;
                continue;
            }
            QSignalSpy clicks(button.data(), SIGNAL(clicked()));
            const bool checked = button->property("checked").toBool();
            QTest::keyClick(live.window, Qt::Key_Return);
            ++pressed;
            // A switch answers by turning over.
            const bool switched = button && button->property("checkable").toBool()
                                  && button->property("checked").toBool() != checked;
            // Exactly one click passes; zero clicks also passes for a checkable button whose
            // checked state flipped.
            if (clicks.count() != 1 && !(switched && clicks.count() == 0))
                deaf << key + u": "_qs + QString::number(clicks.count()) + u" clicks"_qs;
            // The current tab stays current, as under a tap.
            if (button && checked && button->property("autoExclusive").toBool() && !button->property("checked").toBool())
                deaf << key + u": lost its check"_qs;
            // Reset after every press so the next button is found on the same screen.
            reset();
        }
    };
    pressAll();
    // The home's column makes its blocks as they come near: visit each.
    if (QQuickItem *sections = tab == int(Tab::home) && pushed.isEmpty() ? live.item(u"homeSections"_qs) : nullptr) {
        for (int i = 0; i < sections->property("count").toInt(); ++i) {
            QMetaObject::invokeMethod(sections, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 0 /* Beginning */));
            QTest::qWait(200);
            pressAll();
        }
    }
    // More than three presses shows the scan really reached the screen's buttons.
    QVERIFY2(pressed > 3, qPrintable(QString::number(pressed)));
    QVERIFY2(deaf.isEmpty(), qPrintable(deaf.join(u"\n"_qs)));
    setPreferences(std::nullopt, std::nullopt);
}

// Supplies main() and the application object that the engines and windows need.
QTEST_MAIN(TestRoot)
#include "tst_root.moc"
