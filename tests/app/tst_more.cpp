// The More tab: where each row leads in each language, the settings'
// details, and, against the demo site, the rows, the language and theme
// menus and signing out.

#include "live_app.h"
#include "more/MoreMenu.h"

#include "Await.h"
#include "TestServer.h"
#include "common/Lang.h"
#include "net/Preferences.h"
#include "net/Session.h"
#include "router/Contact.h"
#include "theme/AppFont.h"
#include "theme/Palette.h"

#include <QQmlProperty>
#include <QQuickStyle>
#include <QTest>
#include <QUrlQuery>

#include <QtQml/qqmlextensionplugin.h>

// Imports the statically linked QML plugin so LiveApp's window can load the app's QML types.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)

Q_DECLARE_METATYPE(tavelin::Lang)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::test;

namespace {

// The base address for the offline tests. Web rows expect this prefix followed by a
// language-specific path.
const QString site = u"https://site.example"_qs;

// Flattens sections to their row ids in display order.
QStringList rowIds(const QList<MoreMenu::Section> &sections)
{
    QStringList out;
    for (const auto &section : sections)
        for (const auto &row : section.rows)
            out << row.id;
    return out;
}

} // namespace

class TestMore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set once for the whole run, before any LiveApp builds a window.
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    // Clears the language override after every test, so tests that set it need not undo it.
    void cleanup() { L::setOverride(std::nullopt); }

    void sectionsAndRows();
    void rowActions_data();
    void rowActions();
    void contactLinks();
    void settingsDetails();

    void rowsLeadWhereTheySay_data();
    void rowsLeadWhereTheySay();
    void languageAndThemeSwitchTheWholeApp();
    void signOutFromTheCardAndTheRow();

private:
    // The demo site starts on the first demo() call and is kept for the remaining tests, so the
    // offline tests never start it.
    std::unique_ptr<DemoSite> m_demo;
    QString demo()
    {
        if (!m_demo)
            m_demo = std::make_unique<DemoSite>();
        return m_demo->url();
    }
};

void TestMore::sectionsAndRows()
{
    L::setOverride(Lang::en);
    // table() is built in the current override language.
    const QList<MoreMenu::Section> sections = MoreMenu::table();
    QStringList titles;
    for (const auto &section : sections)
        titles << section.title;
    // Four sections and 23 rows. The index checks below use section 2's rows in order: WhatsApp,
    // phone, email, then Facebook.
    QCOMPARE(titles, (QStringList{u"Services"_qs, u"About the institute"_qs, u"Contact us"_qs, u"Settings"_qs}));
    QCOMPARE(rowIds(sections),
             (QStringList{u"verify"_qs, u"library"_qs, u"articles"_qs, u"becomeInstructor"_qs, u"instructors"_qs,
                          u"testimonials"_qs, u"gallery"_qs, u"about"_qs, u"board"_qs, u"partnership"_qs,
                          u"services"_qs, u"whatsapp"_qs, u"phone"_qs, u"email"_qs, u"facebook"_qs, u"messenger"_qs,
                          u"instagram"_qs, u"tiktok"_qs, u"language"_qs, u"appearance"_qs, u"privacy"_qs,
                          u"refund"_qs, u"signOut"_qs}));
    QCOMPARE(sections[0].rows[1].detail, u"Books and references to download"_qs);
    // The WhatsApp row shows the same number the chat link uses, with a plus.
    QCOMPARE(sections[2].rows[0].detail, u"+"_qs + Contact::whatsappNumber());
    // The phone row also shows a plus-prefixed number, but a different one from the WhatsApp row.
    QVERIFY(sections[2].rows[1].detail.startsWith(u'+'));
    QVERIFY(sections[2].rows[1].detail != sections[2].rows[0].detail);
    QVERIFY(sections[2].rows[2].detail.contains(u'@'));
    QCOMPARE(sections[2].rows[3].title, u"Facebook"_qs);

    L::setOverride(Lang::ar);
    const QList<MoreMenu::Section> arabic = MoreMenu::table();
    // One row title is checked in Arabic, while Messenger keeps its Latin name in both languages.
    QCOMPARE(arabic[1].rows[5].title, u"الشراكات والاعتمادات"_qs);
    QCOMPARE(arabic[2].rows[4].title, u"Messenger"_qs);
    // Every row id, settings and sign-out included, must resolve to an action in Arabic. The id is
    // printed on failure.
    for (const auto &section : arabic)
        for (const auto &row : section.rows)
            QVERIFY2(MoreMenu::actionFor(row.id, Lang::ar, site), qPrintable(row.id));
}

void TestMore::rowActions_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<Route>("route");

    // Plain rows expect the same in-app route in both languages. login and register are not table
    // rows, yet actionFor still resolves them.
    const auto push = [](const char *row, Route::Kind kind) {
        for (Lang lang : {Lang::ar, Lang::en})
            QTest::addRow("%s %s", row, lang == Lang::ar ? "ar" : "en") << QString::fromLatin1(row) << lang
                                                                     << Route::plain(kind);
    };
    push("verify", Route::Kind::verify);
    push("library", Route::Kind::library);
    push("articles", Route::Kind::articles);
    push("instructors", Route::Kind::instructors);
    push("testimonials", Route::Kind::testimonials);
    push("gallery", Route::Kind::gallery);
    push("login", Route::Kind::login);
    push("register", Route::Kind::registration);

    // Web rows expect the site plus a path that may differ by language, a title in that language,
    // and false as the third argument. Privacy and refund share one path in both languages, and
    // only their titles change.
    const auto web = [](const char *row, Lang lang, const QString &path, const QString &title) {
        QTest::addRow("%s %s", row, lang == Lang::ar ? "ar" : "en")
            << QString::fromLatin1(row) << lang << Route::web(site + path, title, false);
    };
    web("becomeInstructor", Lang::ar, u"/instructor-registration-2/"_qs, u"انضم كمحاضر"_qs);
    web("becomeInstructor", Lang::en, u"/instructor-registration-2/"_qs, u"Join as a lecturer"_qs);
    web("about", Lang::ar, u"/%d9%85%d9%86-%d9%86%d8%ad%d9%86/"_qs, u"من نحن"_qs);
    web("about", Lang::en, u"/en-about/"_qs, u"About us"_qs);
    web("board", Lang::ar, u"/%d9%85%d8%ac%d9%84%d8%b3-%d8%a7%d9%84%d8%a5%d8%af%d8%a7%d8%b1%d8%a9/"_qs, u"مجلس الإدارة"_qs);
    web("board", Lang::en, u"/en-board/"_qs, u"Board of directors"_qs);
    web("partnership", Lang::ar, u"/partnership/"_qs, u"الشراكات"_qs);
    web("partnership", Lang::en, u"/en-partnership/"_qs, u"Partnerships"_qs);
    web("services", Lang::ar, u"/%d8%ae%d8%af%d9%85%d8%a7%d8%aa%d9%86%d8%a7/"_qs, u"خدماتنا"_qs);
    web("services", Lang::en, u"/en-services/"_qs, u"Our services"_qs);
    web("privacy", Lang::ar, u"/privacy-policy-tavelin/"_qs, u"سياسة الخصوصية"_qs);
    web("privacy", Lang::en, u"/privacy-policy-tavelin/"_qs, u"Privacy policy"_qs);
    web("refund", Lang::ar, u"/refund-policy/"_qs, u"سياسة الاسترداد"_qs);
    web("refund", Lang::en, u"/refund-policy/"_qs, u"Refund policy"_qs);
}

void TestMore::rowActions()
{
    QFETCH(QString, row);
    QFETCH(Lang, lang);
    QFETCH(Route, route);
    const std::optional<MoreMenu::Action> action = MoreMenu::actionFor(row, lang, site);
    QVERIFY(action);
    // Web routes must come back as web actions and every other route as a push action.
    QCOMPARE(action->kind, route.kind() == Route::Kind::web ? MoreMenu::Action::web : MoreMenu::Action::push);
    QCOMPARE(action->route, route);
}

void TestMore::contactLinks()
{
    // Contact links are checked once per language, with the override matching the language passed
    // to actionFor.
    for (Lang lang : {Lang::ar, Lang::en}) {
        L::setOverride(lang);
        const auto link = [&](const char *row) {
            const auto action = MoreMenu::actionFor(QString::fromLatin1(row), lang, site);
            // Actions that are not of the open kind map to an empty string, so the comparisons
            // below fail visibly.
            return action && action->kind == MoreMenu::Action::open ? action->link : QString();
        };
        QCOMPARE(link("phone"), u"tel:"_qs + Contact::phone());
        QCOMPARE(link("email"), u"mailto:"_qs + Contact::email());
        for (const char *social : {"facebook", "messenger", "instagram", "tiktok"})
            QVERIFY2(link(social).startsWith(u"https://"_qs), social);
        // The WhatsApp link's phone item equals the number the row shows without its plus. Its
        // text is a greeting in the row's language, compared fully decoded.
        const QUrl whatsapp(link("whatsapp"));
        const QUrlQuery query(whatsapp);
        QCOMPARE(query.queryItemValue(u"phone"_qs), Contact::whatsappNumber());
        QCOMPARE(query.queryItemValue(u"text"_qs, QUrl::FullyDecoded),
                 lang == Lang::ar ? u"السلام عليكم، أريد الاستفسار عن دورات المعهد."_qs
                                  : u"Hello, I'd like to ask about the institute's courses."_qs);
    }
    // An unknown row id gives no action at all.
    QVERIFY(!MoreMenu::actionFor(u"nothing"_qs, Lang::en, site));
}

void TestMore::settingsDetails()
{
    L::setOverride(Lang::en);
    // Language names appear in their own script regardless of the override. An unknown appearance
    // such as "blue" falls back to "Follow system".
    QCOMPARE(MoreMenu::languageDetail(u"ar"_qs), u"العربية"_qs);
    QCOMPARE(MoreMenu::languageDetail(u"en"_qs), u"English"_qs);
    QCOMPARE(MoreMenu::appearanceDetail(u"dark"_qs), u"Dark"_qs);
    QCOMPARE(MoreMenu::appearanceDetail(u"light"_qs), u"Light"_qs);
    QCOMPARE(MoreMenu::appearanceDetail(u"system"_qs), u"Follow system"_qs);
    QCOMPARE(MoreMenu::appearanceDetail(u"blue"_qs), u"Follow system"_qs);
    QCOMPARE(MoreMenu::versionLine(u"1.0"_qs), u"International Tavelin Institute · version 1.0"_qs);
    // An empty version leaves the line ending in "version ".
    QCOMPARE(MoreMenu::versionLine(QString()), u"International Tavelin Institute · version "_qs);
    // The language entries are in their own words whatever the language.
    L::setOverride(Lang::ar);
    // The choices are lists of maps with a "label" key. Index 1 is English and index 0 is the dark
    // appearance.
    QCOMPARE(MoreMenu::languageChoices().value(1).toMap().value(u"label"_qs).toString(), u"English"_qs);
    QCOMPARE(MoreMenu::appearanceChoices().value(0).toMap().value(u"label"_qs).toString(), u"داكن (زي الموقع)"_qs);
    QCOMPARE(MoreMenu::appearanceDetail(u"dark"_qs), u"داكن"_qs);
}

void TestMore::rowsLeadWhereTheySay_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("ar") << u"ar"_qs;
    QTest::newRow("en") << u"en"_qs;
}

void TestMore::rowsLeadWhereTheySay()
{
    QFETCH(QString, lang);
    // Preferences are saved before LiveApp starts, so the app comes up in that language. An empty
    // demo address means the site failed to start.
    setPreferences(std::nullopt, lang);
    const QString base = demo();
    QVERIFY(!base.isEmpty());
    LiveApp live(base);
    QVERIFY(live.window);
    live.router.setTab(Tab::more);
    const Lang language = lang == u"ar" ? Lang::ar : Lang::en;

    for (const auto &section : MoreMenu::table()) {
        for (const auto &row : section.rows) {
            const auto action = MoreMenu::actionFor(row.id, language, base);
            QVERIFY(action);
            // Sign-out and menu rows do not push or open directly, so this loop skips them.
            if (action->kind == MoreMenu::Action::signOut || action->kind == MoreMenu::Action::menu)
                continue;
            QQuickItem *item = nullptr;
            // Each row is found by "moreRow_" plus its id once QML has created it. Its text must
            // equal the table's title.
            QTRY_VERIFY2((item = live.item(u"moreRow_"_qs + row.id)), qPrintable(row.id));
            QCOMPARE(item->property("text").toString(), row.title);
            // An open row hands exactly one URL to the opener, compared fully encoded, and pushes
            // nothing. Any other row pushes exactly its action's route. The stack is then cleared
            // so the next row starts from the list.
            const qsizetype opened = live.opened.urls.size();
            QMetaObject::invokeMethod(item, "clicked");
            if (action->kind == MoreMenu::Action::open) {
                QCOMPARE(live.opened.urls.size(), opened + 1);
                QCOMPARE(live.opened.urls.last().toString(QUrl::FullyEncoded), action->link);
                QVERIFY(live.router.stack(Tab::more).isEmpty());
            } else {
                QCOMPARE(live.router.stack(Tab::more), Router::Stack{action->route});
                live.router.setStack(Tab::more, {});
            }
        }
    }
    // Signed out: the card's two buttons.
    QMetaObject::invokeMethod(live.item(u"signInButton"_qs), "clicked");
    // The card's buttons push the same login and registration routes that the offline rows expect.
    QCOMPARE(live.router.stack(Tab::more), Router::Stack{Route::plain(Route::Kind::login)});
    live.router.setStack(Tab::more, {});
    QMetaObject::invokeMethod(live.item(u"registerButton"_qs), "clicked");
    QCOMPARE(live.router.stack(Tab::more), Router::Stack{Route::plain(Route::Kind::registration)});
    // Preferences are reset so later tests start from defaults.
    setPreferences(std::nullopt, std::nullopt);
}

void TestMore::languageAndThemeSwitchTheWholeApp()
{
    setPreferences(std::nullopt, std::nullopt); // a fresh install: Arabic, dark
    LiveApp live(demo());
    QVERIFY(live.window);
    live.router.setTab(Tab::more);
    QTRY_VERIFY(live.item(u"moreRow_appearance"_qs));
    QCOMPARE(live.item(u"moreRow_appearance"_qs)->property("detail").toString(), u"داكن"_qs);
    QCOMPARE(live.item(u"moreRow_language"_qs)->property("detail").toString(), u"العربية"_qs);
    // Library is pushed before the switch to check that the stack survives it.
    live.router.push(Route::plain(Route::Kind::library));

    QMetaObject::invokeMethod(live.item(u"moreRow_language"_qs), "clicked");
    QQuickItem *english = nullptr;
    QTRY_VERIFY((english = live.item(u"language_en"_qs)));
    // The guarded pointer becomes null only when the old tree is destroyed, which shows that
    // switching language rebuilds the whole tree.
    QPointer<QQuickItem> oldTree = live.item(u"languageTree"_qs);
    QMetaObject::invokeMethod(english, "clicked");
    QTRY_VERIFY(oldTree.isNull());
    // Both the live theme object and the stored preferences must carry the new language.
    QCOMPARE(live.theme.lang(), u"en"_qs);
    QCOMPARE(Preferences().lang(), u"en"_qs);
    // The new English tree is not mirrored. The LayoutMirroring attached property is read through
    // the tree's own QML context.
    QVERIFY(!QQmlProperty(live.item(u"languageTree"_qs), u"LayoutMirroring.enabled"_qs,
                          qmlContext(live.item(u"languageTree"_qs)))
                 .read()
                 .toBool());
    // The stack survives, every screen is rebuilt in English.
    QCOMPARE(live.router.stack(Tab::more), Router::Stack{Route::plain(Route::Kind::library)});
    // Clearing the stack brings the More list back. Its rows must now read in English, with the
    // tab bar still on the More tab.
    live.router.setStack(Tab::more, {});
    QTRY_VERIFY(live.item(u"moreRow_verify"_qs));
    QCOMPARE(live.item(u"moreRow_verify"_qs)->property("text").toString(), u"Verify a certificate"_qs);
    QCOMPARE(live.item(u"moreRow_language"_qs)->property("detail").toString(), u"English"_qs);
    QCOMPARE(live.item(u"tabBar"_qs)->property("currentIndex").toInt(), int(Tab::more));

    QMetaObject::invokeMethod(live.item(u"moreRow_appearance"_qs), "clicked");
    QQuickItem *light = nullptr;
    QTRY_VERIFY((light = live.item(u"appearance_light"_qs)));
    QMetaObject::invokeMethod(light, "clicked");
    // The window colour changes only after the light palette applies, so the check waits for it.
    // The choice is also stored as "light".
    QTRY_COMPARE(live.window->color(), Palette::light().page);
    QCOMPARE(Preferences().theme(), std::optional<QString>(u"light"_qs));
    QTRY_COMPARE(live.item(u"moreRow_appearance"_qs)->property("detail").toString(), u"Light"_qs);
    setPreferences(std::nullopt, std::nullopt);
}

void TestMore::signOutFromTheCardAndTheRow()
{
    // The app starts in English and signed out, so the card shows a sign-in button and no sign-out
    // row.
    setPreferences(std::nullopt, u"en"_qs);
    LiveApp live(demo());
    QVERIFY(live.window);
    live.router.setTab(Tab::more);
    QTRY_VERIFY(live.item(u"signInButton"_qs));
    QVERIFY(!live.item(u"moreRow_signOut"_qs));

    // Sign-out is tested from both places. Each round signs in through the API with the demo
    // account, checks that the card shows the user's name and the sign-out row appears, then
    // clicks and waits for the session and the screen to return to the signed-out state.
    for (const QString &via : {u"cardSignOut"_qs, u"moreRow_signOut"_qs}) {
        const Result<User> user = await(live.model.api().login(u"demo"_qs, u"tavelin-demo"_qs));
        QVERIFY(user);
        QTRY_VERIFY(live.item(u"profileName"_qs));
        QCOMPARE(live.item(u"profileName"_qs)->property("text").toString(), user->name());
        QVERIFY(!live.item(u"signInButton"_qs));
        QVERIFY(live.item(u"moreRow_signOut"_qs));

        QMetaObject::invokeMethod(live.item(via), "clicked");
        QTRY_VERIFY(!live.model.session().signedIn());
        QTRY_VERIFY(live.item(u"signInButton"_qs));
        QVERIFY(!live.item(u"moreRow_signOut"_qs));
    }
    setPreferences(std::nullopt, std::nullopt);
}

// LiveApp opens a real window, so this needs the full application main.
QTEST_MAIN(TestMore)
#include "tst_more.moc"
