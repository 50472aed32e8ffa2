// The certificate check and the site content screens: the number rule, the
// rows of a found certificate, the photo viewer's pages, the loads behind
// the screens (against a test server), and every screen against the demo
// site in both languages.

#include "content/ContentFeed.h"
#include "content/PhotoPager.h"
#include "content/RecordModel.h"
#include "content/VerifyForm.h"
#include "site/parse/Book.h"
#include "live_app.h"

#include "TestServer.h"
#include "common/Lang.h"
#include "theme/AppFont.h"

#include <QFile>
#include <QJSValue>
#include <QPointer>

#include <atomic>
#include <memory>
#include <QQmlProperty>
#include <QQuickStyle>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

// Imports the TavelinPlugin QML plugin into this test binary, so the engine that LiveApp starts
// can build the app's screens.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)

Q_DECLARE_METATYPE(tavelin::Certificate)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::test;

namespace {

// Reads a file under the TAVELIN_TEST_DATA directory.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(TAVELIN_TEST_DATA) + u"/"_qs + name);
    // A missing fixture aborts the whole run through qFatal, rather than failing a single test.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// Counts the requests the test server has seen with this method and path. Each match adds the bool
// as 0 or 1.
int countOf(const TestServer &server, const QString &method, const QString &path)
{
    int n = 0;
    for (const SeenRequest &r : server.requests())
        n += r.method == method && r.path == path;
    return n;
}

// The place of the record a grid's cell shows (its modelData's
// recordIndex); -1 for any other item.
int recordIndexOf(QQuickItem *item)
{
    // A delegate's modelData may arrive as a QJSValue wrapping a JavaScript object. It is turned
    // into a variant, so toMap can read recordIndex.
    QVariant given = item->property("modelData");
    if (given.metaType() == QMetaType::fromType<QJSValue>())
        given = given.value<QJSValue>().toVariant();
    // Items with no modelData, or with no recordIndex in it, give −1.
    return given.toMap().value(u"recordIndex"_qs, -1).toInt();
}

// Collects the rows' labels, in order, for comparison.
QStringList labels(const QList<VerifyForm::Row> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << row.label;
    return out;
}

} // namespace

class TestContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The Basic style, so the controls are built the same on every platform the tests run on.
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    // Each test starts in English. The tests against the demo site clear this themselves, so the
    // language follows the preferences they set.
    void init() { L::setOverride(Lang::en); }
    // Clears the override after each test, so it does not leak into the next one.
    void cleanup() { L::setOverride(std::nullopt); }

    void numberRule_data();
    void numberRule();
    void foundRows_data();
    void foundRows();
    void notFoundText();
    void photoPagerStartsOnTheTappedPhotoAndRemembersSwipes();
    void recordTableFlattensOptionals();

    void oneCheckAtATimeAndFailuresKeepTheNumber();
    void articleFromTheListNeedsNoSecondRequest();

    void verifyAgainstTheDemoSite_data();
    void verifyAgainstTheDemoSite();
    void contentScreensAgainstTheDemoSite_data();
    void contentScreensAgainstTheDemoSite();
    void photoViewerAgainstTheDemoSite();
    void reusedGridLinesShowTheirOwnRecords();
    void changedGridCellsKeepTheKeys_data();
    void changedGridCellsKeepTheKeys();

private:
    // Started on the first call to demo() and shared by all later tests. Tests that never call
    // demo() never start it.
    std::unique_ptr<DemoSite> m_demo;
    QString demo()
    {
        if (!m_demo)
            m_demo = std::make_unique<DemoSite>();
        return m_demo->url();
    }
};

void TestContent::numberRule_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // The rows expect ASCII letters in either case, digits and hyphens. Even a single hyphen
    // passes.
    QTest::newRow("site form") << u"TVL-2024-0153"_qs << true;
    QTest::newRow("lower case") << u"iti-7781"_qs << true;
    QTest::newRow("one hyphen") << u"-"_qs << true;
    // Rejected: empty input, whitespace anywhere (including a trailing line break), Arabic digits
    // or letters, underscores and accented letters.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("inner space") << u"TVL 2024"_qs << false;
    QTest::newRow("leading space") << u" TVL-1"_qs << false;
    QTest::newRow("trailing space") << u"TVL-1 "_qs << false;
    QTest::newRow("trailing line break") << u"TVL-1\n"_qs << false;
    QTest::newRow("Arabic digits") << u"TVL-١٢٣"_qs << false;
    QTest::newRow("Arabic letters") << u"شهادة"_qs << false;
    QTest::newRow("underscore") << u"TVL_1"_qs << false;
    QTest::newRow("accented Latin") << u"TVLÉ"_qs << false;
}

void TestContent::numberRule()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(VerifyForm::isValid(number), valid);

    // The form follows the rule as the number is typed, and an invalid
    // number is never sent.
    VerifyForm form;
    // valid follows each setNumber at once, as the field reports every keystroke.
    form.setNumber(number);
    QCOMPARE(form.valid(), valid);
    if (!valid) {
        // With an invalid number, check sends nothing, so the form never turns busy, even with no
        // site set.
        form.check();
        QVERIFY(!form.busy());
    }
}

void TestContent::foundRows_data()
{
    QTest::addColumn<Certificate>("certificate");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    // The rows come out as name, English name, number, specialization. The initializer's last
    // field ("Completed.") never becomes a row.
    const Certificate full{u"TVL-1"_qs, u"محمد"_qs, u"Mohamed"_qs, u"Coaching"_qs, u"Completed."_qs};
    QTest::newRow("every field") << full
                                 << QStringList{u"Name"_qs, u"Name (English)"_qs, u"Number"_qs, u"Specialization"_qs}
                                 << QStringList{u"محمد"_qs, u"Mohamed"_qs, u"TVL-1"_qs, u"Coaching"_qs};
    Certificate noEnglish = full;
    // An empty English name drops only its own row.
    noEnglish.nameEn.clear();
    QTest::newRow("no English name") << noEnglish << QStringList{u"Name"_qs, u"Number"_qs, u"Specialization"_qs}
                                     << QStringList{u"محمد"_qs, u"TVL-1"_qs, u"Coaching"_qs};
    QTest::newRow("number only") << Certificate{u"ITI-7781"_qs, {}, {}, {}, {}} << QStringList{u"Number"_qs}
                                 << QStringList{u"ITI-7781"_qs};
    // An empty certificate gives no rows, not even one for the number.
    QTest::newRow("nothing") << Certificate{} << QStringList() << QStringList();
}

void TestContent::foundRows()
{
    QFETCH(Certificate, certificate);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    const QList<VerifyForm::Row> rows = VerifyForm::foundRows(certificate);
    QCOMPARE(::labels(rows), labels);
    QStringList got;
    for (const auto &row : rows)
        got << row.value;
    QCOMPARE(got, values);

    // In Arabic the labels change too. The English-name label is second whenever that row exists.
    L::setOverride(Lang::ar);
    if (!certificate.nameEn.isEmpty())
        QCOMPARE(::labels(VerifyForm::foundRows(certificate)).value(1), u"الاسم بالإنجليزية"_qs);
}

void TestContent::notFoundText()
{
    // An empty message from the site falls back to the built-in text. A non-empty one is shown as
    // given.
    QCOMPARE(VerifyForm::notFoundMessage(QString()), u"No certificate with this number."_qs);
    QCOMPARE(VerifyForm::notFoundMessage(u"Unknown number."_qs), u"Unknown number."_qs);
    L::setOverride(Lang::ar);
    // The fallback text follows the language of the moment.
    QCOMPARE(VerifyForm::notFoundMessage(QString()), u"مفيش شهادة بالرقم ده."_qs);
}

void TestContent::photoPagerStartsOnTheTappedPhotoAndRemembersSwipes()
{
    const QStringList photos{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    {
        PhotoPager pager;
        pager.setPhotos(photos);
        // The start photo "c" is at index 2.
        pager.setStart(u"c"_qs);
        QCOMPARE(pager.index(), 2);
        // current stays empty until the user swipes.
        QVERIFY(pager.current().isEmpty());
        pager.swipe(3);
        QCOMPARE(pager.current(), u"d"_qs);
        QCOMPARE(pager.index(), 3);
        // Pages outside 0..3 are ignored, so the index stays on "d" at 3.
        pager.swipe(4); // past the last page: no such page
        pager.swipe(-1);
        QCOMPARE(pager.index(), 3);
        // A reload that reorders the album keeps the swiped-to photo.
        pager.setPhotos({u"d"_qs, u"c"_qs, u"b"_qs, u"a"_qs});
        QCOMPARE(pager.index(), 0);
    }
    {
        // Closed and opened again on the first photo: a new pager, from the start.
        PhotoPager pager;
        pager.setPhotos(photos);
        pager.setStart(u"a"_qs);
        QCOMPARE(pager.index(), 0);
    }
    {
        PhotoPager pager;
        pager.setPhotos(photos);
        // An unknown start photo falls back to the first page.
        pager.setStart(u"gone"_qs);
        QCOMPARE(pager.index(), 0);
    }
}

void TestContent::recordTableFlattensOptionals()
{
    RecordModel model;
    // Each Book is built from its fields in order: title, cover, URL, size text and the featured
    // flag.
    model.reset(RecordTable::of(QList<Book>{
        {u"Handbook"_qs, u"https://x/cover.png"_qs, u"https://x/a.pdf"_qs, u"120 pages"_qs, true},
        {u"Notes"_qs, std::nullopt, u"https://x/b.pdf"_qs, QString(), false},
    }));
    QCOMPARE(model.count(), 2);
    // One role per Book field.
    QCOMPARE(model.roleNames().values().size(), 5);
    QCOMPARE(model.at(0).value(u"featured"_qs).toBool(), true);
    // A missing cover becomes an empty string, not a null variant.
    QCOMPARE(model.at(1).value(u"cover"_qs), QVariant(QString()));
    QCOMPARE(model.at(1).value(u"title"_qs).toString(), u"Notes"_qs);
    // A row past the end gives an empty map rather than failing.
    QVERIFY(model.at(2).isEmpty());
    // column collects one role across every row, in row order.
    QCOMPARE(model.column(u"url"_qs), (QStringList{u"https://x/a.pdf"_qs, u"https://x/b.pdf"_qs}));
    // The same records again leave the list alone (a silent reload keeps the
    // place); other records replace it.
    const int revision = model.revision();
    // Resetting with an equal table leaves the revision unchanged, so views keep their place. A
    // different table raises it by one.
    model.reset(model.table());
    QCOMPARE(model.revision(), revision);
    model.reset(RecordTable::of(QList<Book>{{u"Notes"_qs, std::nullopt, u"https://x/b.pdf"_qs, QString(), false}}));
    QCOMPARE(model.revision(), revision + 1);
    QCOMPARE(model.count(), 1);
}

void TestContent::oneCheckAtATimeAndFailuresKeepTheNumber()
{
    TestServer server;
    // A shared pointer to an atomic flag, so the handler, which holds its own copy of the pointer,
    // sees the flag the test flips later.
    auto pageDown = std::make_shared<std::atomic<bool>>(false);
    const std::string page = fixture(u"site/verify-page.html"_qs).toStdString();
    server.get("/en-verify/", [pageDown, page](const httplib::Request &, httplib::Response &res) {
        if (*pageDown)
            res.status = 500;
        // While the page is down, the server answers 500 with an error page instead of the verify
        // form.
        res.set_content(*pageDown ? std::string("<html>critical error</html>") : page, "text/html; charset=utf-8");
    });
    server.post("/wp-admin/admin-ajax.php", [](const httplib::Request &, httplib::Response &res) {
        // The 150 ms delay keeps the first check in flight long enough for the second check() to
        // arrive before the answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // The answer carries a number and an Arabic name, and no statement.
        res.set_content(R"({"success":true,"data":{"certificate_number":"ITI-7781","name_ar":"مصطفى جمال"}})",
                        "application/json");
    });
    MemorySecretStore store;
    // An app model pointed at the test server, keeping secrets in memory only.
    AppModel model(server.url(), store);
    VerifyForm form;
    form.setSite(model.site());
    form.setNumber(u"ITI-7781"_qs);
    form.check();
    QVERIFY(form.busy());
    QVERIFY(form.error().isEmpty());
    form.check(); // the submit key again, before the answer
    QTRY_VERIFY(!form.busy());
    // One POST and one GET: the second check was ignored, not queued.
    QCOMPARE(countOf(server, u"POST"_qs, u"/wp-admin/admin-ajax.php"_qs), 1);
    QCOMPARE(countOf(server, u"GET"_qs, u"/en-verify/"_qs), 1);
    QCOMPARE(form.outcome(), VerifyForm::Found);
    QCOMPARE(form.rows().size(), 2); // the Arabic name and the number
    // The answer has no statement, so none is shown.
    QVERIFY(form.statement().isEmpty());

    // The page goes away: the friendly error under the button, the number
    // kept for a retry, the previous outcome cleared.
    *pageDown = true;
    form.check();
    // Starting a new check clears the previous outcome at once, before any answer.
    QCOMPARE(form.outcome(), VerifyForm::None);
    QTRY_VERIFY(!form.busy());
    // The failure shows as an error, not as a "not found" outcome, and the typed number stays for
    // a retry.
    QVERIFY(!form.error().isEmpty());
    QCOMPARE(form.outcome(), VerifyForm::None);
    QCOMPARE(form.number(), u"ITI-7781"_qs);
}

void TestContent::articleFromTheListNeedsNoSecondRequest()
{
    TestServer server;
    // Every GET to the posts endpoint gets the same fixture.
    server.reply("GET", "/wp-json/wp/v2/posts", 200, fixture(u"site/posts.json"_qs));
    MemorySecretStore store;
    AppModel model(server.url(), store);

    ContentFeed list;
    list.setApp(&model);
    list.setKind(ContentFeed::Articles);
    // The list's load key is "posts".
    QCOMPARE(list.load()->key(), QVariant(u"posts"_qs));
    list.load()->setActive(true);
    QTRY_COMPARE(list.load()->status(), LoadState::Ready);
    QVERIFY(list.items()->count() > 0);
    // Loading the list records its posts in the app model, which the article screen then reads.
    QCOMPARE(model.knownPostsCount(), list.items()->count());
    QCOMPARE(server.count(), 1);
    const qint64 id = list.items()->at(0).value(u"id"_qs).toLongLong();

    ContentFeed article;
    article.setApp(&model);
    article.setKind(ContentFeed::Article);
    // An id from the list.
    article.setArticleId(id);
    QCOMPARE(article.load()->key(), QVariant(id));
    article.load()->setActive(true);
    QTRY_COMPARE(article.load()->status(), LoadState::Ready);
    QCOMPARE(article.post().id(), id);
    QVERIFY(!article.post().title().isEmpty());
    QVERIFY(article.post().shareable());
    // Still one request: the article came from the posts the list had already loaded.
    QCOMPARE(server.count(), 1);

    // Not among the newest articles: one fresh fetch, then "not found" in
    // the language of the moment.
    ContentFeed missing;
    missing.setApp(&model);
    missing.setKind(ContentFeed::Article);
    // An id the fixture is expected not to contain.
    missing.setArticleId(987654);
    missing.load()->setActive(true);
    QTRY_COMPARE(missing.load()->status(), LoadState::Failed);
    // The error is in English, because init pinned the language.
    QCOMPARE(missing.load()->error(), u"Article not found."_qs);
    // Exactly one extra request, made to look for the missing article.
    QCOMPARE(server.count(), 2);

    // Leaving the list and coming back reloads it in place: no spinner.
    list.load()->setActive(false);
    // Reactivation keeps the list Ready, and its reload shows only as a third request.
    list.load()->setActive(true);
    QCOMPARE(list.load()->status(), LoadState::Ready);
    QTRY_COMPARE(server.count(), 3);
}

void TestContent::verifyAgainstTheDemoSite_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::newRow("ar known") << u"ar"_qs << u"TVL-2024-0153"_qs << true << u"محمد التجريبي"_qs;
    QTest::newRow("en known, lower case") << u"en"_qs << u"tvl-2023-1187"_qs << true << u"Ahmed Nasser Abdallah"_qs;
    QTest::newRow("ar unknown") << u"ar"_qs << u"TVL-0000-0000"_qs << false << QString();
    QTest::newRow("en unknown") << u"en"_qs << u"NOPE-1"_qs << false << QString();
}

void TestContent::verifyAgainstTheDemoSite()
{
    QFETCH(QString, lang);
    QFETCH(QString, number);
    QFETCH(bool, found);
    QFETCH(QString, name);
    // The override is cleared, so the screen's language comes from the preferences set next.
    L::setOverride(std::nullopt);
    setPreferences(std::nullopt, lang);
    const QString site = demo();
    QVERIFY(!site.isEmpty());
    LiveApp live(site);
    QVERIFY(live.window);
    live.router.push(Route::plain(Route::Kind::verify));
    // Waits until the verify screen's backing form exists; the fields are looked up only after
    // that.
    QTRY_VERIFY(live.backing<VerifyForm>(u"verifyView"_qs));
    VerifyForm *form = live.backing<VerifyForm>(u"verifyView"_qs);
    QQuickItem *field = live.item(u"certificateNumber"_qs);
    QQuickItem *button = live.item(u"verifyButton"_qs);
    QVERIFY(field && button);

    // Typed with a space, the button stays disabled.
    QVERIFY(test::activate(live.window));
    field->forceActiveFocus();
    // The numbers are ASCII, so toLatin1 gives the right key. The trailing space is added on
    // purpose.
    for (const QChar c : number + u" "_qs)
        QTest::keyClick(live.window, c.toLatin1());
    QCOMPARE(form->number(), number + u" "_qs);
    // The trailing space makes the number invalid, so the button is disabled. Backspace removes it
    // and enables the button again.
    QVERIFY(!button->isEnabled());
    QTest::keyClick(live.window, Qt::Key_Backspace);
    QVERIFY(button->isEnabled());

    QTest::keyClick(live.window, Qt::Key_Return); // the submit key
    // Waits until the check has started, or already finished; only then does waiting for "not
    // busy" mean anything.
    QTRY_VERIFY(form->busy() || form->outcome() != VerifyForm::None);
    // The demo site may be slow, hence up to 15 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!form->busy(), 15000);
    QVERIFY2(form->error().isEmpty(), qPrintable(form->error()));
    if (found) {
        QCOMPARE(form->outcome(), VerifyForm::Found);
        QVERIFY(live.item(u"certificateCard"_qs));
        // The first row is the name, labelled in the language of the screen.
        QCOMPARE(form->rows().value(0).toMap().value(u"label"_qs).toString(), L::pick(u"الاسم"_qs, u"Name"_qs));
        QStringList values;
        for (const QVariant &row : form->rows())
            values << row.toMap().value(u"value"_qs).toString();
        // The expected name may sit in any row.
        QVERIFY2(values.contains(name), qPrintable(values.join(u" | "_qs)));
    } else {
        QCOMPARE(form->outcome(), VerifyForm::NotFound);
        QVERIFY(!form->notFoundText().isEmpty());
        QVERIFY(live.item(u"notFound"_qs));
        QVERIFY(!live.item(u"certificateCard"_qs));
    }
    // Resets the preferences so later tests start from the defaults.
    setPreferences(std::nullopt, std::nullopt);
}

void TestContent::contentScreensAgainstTheDemoSite_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("grid");
    // Each screen is tested in both languages.
    for (const QString &lang : {u"ar"_qs, u"en"_qs}) {
        const bool ar = lang == u"ar";
        // Each row holds the language, a route as JSON, the screen's objectName, the expected
        // title and the grid's objectName, "<kind>Grid".
        const auto row = [&](const char *kind, const char *screen, const QString &arTitle, const QString &enTitle) {
            QTest::addRow("%s %s", kind, qPrintable(lang))
                << lang << QStringLiteral("{\"kind\":\"%1\"}").arg(QLatin1String(kind)) << QString::fromLatin1(screen)
                << (ar ? arTitle : enTitle) << QString::fromLatin1(kind) + u"Grid"_qs;
        };
        row("instructors", "instructorsView", u"المدربون والمحاضرون"_qs, u"Instructors"_qs);
        row("testimonials", "testimonialsView", u"آراء الدارسين"_qs, u"Testimonials"_qs);
        row("gallery", "galleryView", u"ألبوم الصور"_qs, u"Photo album"_qs);
        row("library", "libraryView", u"مكتبة المعهد"_qs, u"Library"_qs);
        row("articles", "articlesView", u"المقالات"_qs, u"Articles"_qs);
        // Article 300 is titled like the articles list and has no grid, hence the empty grid name.
        QTest::addRow("article %s", qPrintable(lang))
            << lang << u"{\"kind\":\"article\",\"id\":300}"_qs << u"articleView"_qs << (ar ? u"المقالات"_qs : u"Articles"_qs)
            << QString();
    }
}

void TestContent::contentScreensAgainstTheDemoSite()
{
    QFETCH(QString, lang);
    QFETCH(QString, route);
    QFETCH(QString, screen);
    QFETCH(QString, title);
    QFETCH(QString, grid);
    // What Qt says of a component it refuses to build, or of a layout that
    // never settles.
    QTest::failOnWarning(QRegularExpression(u"bound component|Required property|Binding loop"_qs));
    L::setOverride(std::nullopt);
    setPreferences(std::nullopt, lang);
    const QString site = demo();
    QVERIFY(!site.isEmpty());
    LiveApp live(site);
    QVERIFY(live.window);
    // fromJson is dereferenced directly; every route in the data table is well formed JSON.
    live.router.push(*Route::fromJson(route.toUtf8()));
    QTRY_VERIFY(live.backing<ContentFeed>(screen));
    ContentFeed *feed = live.backing<ContentFeed>(screen);
    QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 15000);
    QQuickItem *view = live.item(screen);
    bool titled = false;
    // The title may sit on any descendant, so the test looks for any item whose title property
    // matches.
    for (QQuickItem *bar : view->findChildren<QQuickItem *>())
        titled = titled || bar->property("title").toString() == title;
    QVERIFY2(titled, qPrintable(title));
    if (feed->kind() == ContentFeed::Article) {
        QCOMPARE(feed->post().id(), 300);
        QVERIFY(!feed->post().title().isEmpty());
        QVERIFY(live.item(u"articleBody"_qs));
        // The share control is present exactly when the post can be shared.
        QCOMPARE(live.item(u"shareArticle"_qs) != nullptr, feed->post().shareable());
        // The body's pieces are built, each as wide as the column.
        QQuickItem *body = live.item(u"articleBody"_qs);
        const auto pieces = [&] {
            return test::findItems(body, [](QQuickItem *i) {
                // Pieces are the htmlText items and the items that have a givenWidth property.
                return i->objectName() == u"htmlText" || i->property("givenWidth").isValid();
            });
        };
        QTRY_VERIFY(!pieces().isEmpty());
        for (QQuickItem *piece : pieces())
            QVERIFY2(piece->width() > 100 && piece->height() > 0, qPrintable(piece->objectName()));
    } else {
        QVERIFY(feed->items()->count() > 0);
        // The page of the screen's language: the first record is not the
        // same in the other language (Arabic pages carry Arabic text).
        const QVariantMap first = feed->items()->at(0);
        // Concatenates the text fields the different record kinds may carry. Absent fields add
        // empty strings.
        QString text = first.value(u"name"_qs).toString() + first.value(u"title"_qs).toString()
                       + first.value(u"text"_qs).toString() + first.value(u"caption"_qs).toString();
        // The Unicode Arabic block, U+0600 to U+06FF.
        static const QRegularExpression arabic(u"[\\x{0600}-\\x{06FF}]"_qs);
        if (feed->kind() != ContentFeed::Articles) // the posts endpoint has one language
            QCOMPARE(arabic.match(text).hasMatch(), lang == u"ar");
        // The first record's cell is built, as wide as a column.
        QQuickItem *cells = nullptr;
        // Waits for the grid, then for the cell that shows record 0.
        QTRY_VERIFY((cells = live.item(grid)));
        QQuickItem *cell = nullptr;
        QTRY_VERIFY((cell = test::findItem(cells, [](QQuickItem *i) { return recordIndexOf(i) == 0; })));
        // The cell is exactly one column wide.
        QCOMPARE(cell->width(), cells->property("cellWidth").toReal());
        QVERIFY(cell->width() > 0 && cell->height() > 0);
    }
    setPreferences(std::nullopt, std::nullopt);
}

void TestContent::photoViewerAgainstTheDemoSite()
{
    L::setOverride(std::nullopt);
    setPreferences(std::nullopt, u"en"_qs);
    const QString site = demo();
    LiveApp live(site);
    QVERIFY(live.window);
    live.router.push(Route::plain(Route::Kind::gallery));
    QTRY_VERIFY(live.backing<ContentFeed>(u"galleryView"_qs));
    ContentFeed *feed = live.backing<ContentFeed>(u"galleryView"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 15000);
    // At least four photos, because the test opens the third and then swipes to the fourth.
    QVERIFY(feed->items()->count() >= 4);
    // The full-size URL of each photo, in list order.
    const QStringList fulls = feed->items()->column(u"full"_qs);

    // Waits for thumbnail photo_i, then invokes its clicked signal directly, not through a pointer
    // event.
    auto tap = [&](int i) {
        QQuickItem *thumb = nullptr;
        QTRY_VERIFY((thumb = live.item(u"photo_"_qs + QString::number(i))));
        QMetaObject::invokeMethod(thumb, "clicked");
    };
    // The pages item exists only while the viewer is open.
    auto pages = [&]() { return live.item(u"photoPages"_qs); };

    tap(2);
    QTRY_VERIFY(pages());
    QTRY_COMPARE(pages()->property("currentIndex").toInt(), 2);
    // The gallery's open property holds the full-size URL of the tapped photo.
    QCOMPARE(live.item(u"galleryView"_qs)->property("open").toString(), fulls.at(2));
    // Swiping to the fourth photo, then closing.
    QMetaObject::invokeMethod(pages(), "step", Q_ARG(QVariant, 1));
    QTRY_COMPARE(pages()->property("currentIndex").toInt(), 3);
    QQuickItem *close = live.item(u"closePhoto"_qs);
    QVERIFY(close);
    // The close control's accessible name is in the screen's language, English here.
    QCOMPARE(QQmlProperty::read(close, u"Accessible.name"_qs, qmlContext(close)).toString(), u"Close"_qs);
    QMetaObject::invokeMethod(close, "clicked");
    // Closing removes the pages and clears open.
    QTRY_VERIFY(!pages());
    QCOMPARE(live.item(u"galleryView"_qs)->property("open").toString(), QString());

    // Opened again on the first photo, it starts there, not on the fourth.
    tap(0);
    QTRY_VERIFY(pages());
    QTRY_COMPARE(pages()->property("currentIndex").toInt(), 0);
    setPreferences(std::nullopt, std::nullopt);
}

// The articles' lines are reused as the list scrolls: every line on screen
// shows the records of its own place, whichever line it was before.
void TestContent::reusedGridLinesShowTheirOwnRecords()
{
    L::setOverride(std::nullopt);
    setPreferences(std::nullopt, u"en"_qs);
    const QString site = demo();
    QVERIFY(!site.isEmpty());
    LiveApp live(site);
    QVERIFY(live.window);
    // A phone-sized window, so the grid has fewer columns and more lines to recycle.
    live.window->resize(390, 700);
    live.router.push(Route::plain(Route::Kind::articles));
    QTRY_VERIFY(live.backing<ContentFeed>(u"articlesView"_qs));
    ContentFeed *feed = live.backing<ContentFeed>(u"articlesView"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 15000);
    QQuickItem *grid = nullptr;
    QTRY_VERIFY((grid = live.item(u"articlesGrid"_qs)));
    // More than four records, so scrolling has lines to reuse.
    QTRY_VERIFY(grid->property("count").toInt() > 4);

    const auto checkOnScreen = [&]() -> bool {
        const QStringList titles = feed->items()->column(u"title"_qs);
        const int columns = grid->property("columns").toInt();
        const qreal top = grid->property("contentY").toReal();
        int lines = 0;
        // Samples the visible area every 40 pixels, at x = 10, i.e. within the first column.
        for (qreal y = top; y < top + grid->height(); y += 40) {
            int row = -1;
            QQuickItem *line = nullptr;
            // indexAt gives the line's place in the list, and itemAt gives the delegate item drawn
            // there. Gaps between lines return −1 or null and are skipped.
            QMetaObject::invokeMethod(grid, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, 10), Q_ARG(qreal, y));
            QMetaObject::invokeMethod(grid, "itemAt", Q_RETURN_ARG(QQuickItem *, line), Q_ARG(qreal, 10), Q_ARG(qreal, y));
            if (row < 0 || !line)
                continue;
            ++lines;
            // A recycled line whose index no longer matches its place fails the check.
            if (line->property("index").toInt() != row) {
                qWarning() << "line at" << y << "has index" << line->property("index") << "not" << row;
                return false;
            }
            int cells = 0;
            for (QQuickItem *cell : line->childItems()) {
                const int at = recordIndexOf(cell);
                if (at < 0) // the line's Repeater
                    continue;
                ++cells;
                const QString name = QQmlProperty::read(cell, u"Accessible.name"_qs, qmlContext(cell)).toString();
                if (at / columns != row || at >= titles.size() || name != titles.at(at)) {
                    qWarning() << "line" << row << "shows" << name << "for record" << at;
                    return false;
                }
            }
            // A full line, or the last line's rest: no cell missing or left over.
            if (cells != std::min<qsizetype>(columns, titles.size() - row * columns)) {
                qWarning() << "line" << row << "has" << cells << "cells";
                return false;
            }
        }
        // At least one line must have been checked, or the pass would be empty.
        return lines > 0;
    };

    QVERIFY(checkOnScreen());
    // Down a few screens, to the end (the next page comes in), and back up.
    for (const qreal y : {1500.0, 4000.0, 1e9, 800.0, -1e9}) {
        // 1e9 and −1e9 run past the end and the start; the 100 ms wait lets the delegates settle
        // before each check.
        LiveApp::scrollTo(grid, y);
        QTest::qWait(100);
        QVERIFY2(checkOnScreen(), qPrintable(QString::number(y)));
    }
    // The next page's spinner and its retry sit in the list's footer, which
    // takes room only while they show.
    auto *footer = grid->property("footerItem").value<QQuickItem *>();
    QVERIFY(footer);
    QVERIFY(footer->isAncestorOf(live.anyItem(u"moreArticlesRetry"_qs)));
    // The footer is 64 high while a next page is loading or has failed, and 0 otherwise.
    QCOMPARE(footer->height(), feed->loadingMore() || !feed->moreError().isEmpty() ? 64.0 : 0.0);
    setPreferences(std::nullopt, std::nullopt);
}

// A reload that changes a record on screen builds its cell anew: the keys
// stay in their place, on the card (or the control inside it) that now
// shows the new record; a line whose records are the same keeps its cells.
void TestContent::changedGridCellsKeepTheKeys_data()
{
    QTest::addColumn<int>("kind"); // a Route::Kind
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("grid");
    QTest::newRow("article card") << int(Route::Kind::articles) << u"articlesView"_qs << u"articlesGrid"_qs;
    QTest::newRow("book's download button") << int(Route::Kind::library) << u"libraryView"_qs << u"libraryGrid"_qs;
}

void TestContent::changedGridCellsKeepTheKeys()
{
    QFETCH(int, kind);
    QFETCH(QString, screen);
    QFETCH(QString, grid);
    L::setOverride(std::nullopt);
    setPreferences(std::nullopt, u"en"_qs);
    const QString site = demo();
    QVERIFY(!site.isEmpty());
    LiveApp live(site);
    QVERIFY(live.window);
    // Phone width, so each record sits on a line of its own, as asserted below.
    live.window->resize(390, 844);
    live.router.push(Route::plain(Route::Kind(kind)));
    QTRY_VERIFY(live.backing<ContentFeed>(screen));
    ContentFeed *feed = live.backing<ContentFeed>(screen);
    QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 15000);
    QVERIFY(feed->items()->count() > 1);
    QQuickItem *cells = nullptr;
    QTRY_VERIFY((cells = live.item(grid)));
    const auto cellOf = [&](int at) {
        return test::findItem(cells, [at](QQuickItem *i) { return recordIndexOf(i) == at; });
    };
    // QPointer turns null once the cell is deleted, which shows that the cell was rebuilt.
    QPointer<QQuickItem> first, second;
    QTRY_VERIFY((first = cellOf(0)) && (second = cellOf(1)));
    QVERIFY2(first->parentItem() != second->parentItem(), "one record a line at phone width");

    QVERIFY(test::activate(live.window));
    // The cell itself if it takes tab focus, else the next item in the tab chain, which must lie
    // inside the cell (e.g. a book's download button).
    QQuickItem *keys = second->activeFocusOnTab() ? second.data() : second->nextItemInFocusChain(true);
    QVERIFY(keys && (keys == second || second->isAncestorOf(keys)));
    keys->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(keys->hasActiveFocus());

    // A copy of the table with the second record's title changed, handed back through reset, as a
    // reload would.
    RecordTable table = feed->items()->table();
    const qsizetype title = table.roles.indexOf("title");
    QVERIFY(title >= 0);
    const QString changed = u"A title the reload changed"_qs;
    table.rows[1][title] = changed;
    feed->items()->reset(table);

    QTRY_VERIFY(!second); // built anew
    // The first record is unchanged, so its cell is the same object.
    QCOMPARE(cellOf(0), first.data());
    QQuickItem *now = cellOf(1);
    QVERIFY(now);
    QQuickItem *focused = live.window->activeFocusItem();
    // Focus has moved into the new cell for record 1.
    QVERIFY(focused && (focused == now || now->isAncestorOf(focused)));
    // The accessible name and description are joined, so the changed title may appear in either.
    const QString told = QQmlProperty::read(focused, u"Accessible.name"_qs, qmlContext(focused)).toString() + u" "_qs
                         + QQmlProperty::read(focused, u"Accessible.description"_qs, qmlContext(focused)).toString();
    QVERIFY2(told.contains(changed), qPrintable(told));
    setPreferences(std::nullopt, std::nullopt);
}

// A full GUI application, since these tests open windows and send key events.
QTEST_MAIN(TestContent)
#include "tst_content.moc"
