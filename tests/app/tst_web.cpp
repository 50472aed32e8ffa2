// The web and media pieces on the real engines: site HTML as styled text, the
// in-app browser against the demo site (signed in through the web session,
// the navigation policy, reload, open in browser), what web content may hand
// to other apps and ask of the device, the captcha page's channel, the
// embedded player kept apart from the site and the native player of a file
// video.

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/SecretStore.h"
#include "router/Route.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"
#include "web/HtmlTextRenderer.h"
#include "web/WebPage.h"
#include "web/WebProfile.h"

#include "Await.h"
#include "demo_site_process.h"
#include "LoopbackOnly.h"
#include "TestServer.h"
#include "page_script.h"
#include "shots.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickTextDocument>
#include <QQuickView>
#include <QDir>
#include <QNetworkCookie>
#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWebEngineUrlRequestInterceptor>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Runs the app's QML web and media views against real pages and checks what they render, load,
// hand out and refuse. Each test builds a Harness, which owns the model, router, theme and context
// and a phone-sized QQuickView. The Harness registers the context and theme globally and routes
// the app's web profile through LoopbackOnly. A test loads one QML file with show(), waits until
// Harness::loaded() holds, and then reads or drives the page through runScript(). Opened takes
// over the desktop URL handlers so that anything handed to the system is recorded instead of
// opened. The demo site is started once in initTestCase; tests that need special answers add their
// own TestServer with request handlers.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;

namespace {

// Depth-first search over visual children (childItems), returning the first item whose objectName
// matches, or null; a null root also gives null. Objects that are not visual children, such as the
// media player or the embedded web view, are fetched with findChild further down instead.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

using tavelin::test::LoopbackOnly;

// What the app (or the web engine itself) handed to the system: every scheme
// a page could try, so that nothing reaches the desktop during a test.
class Opened : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival: tests compare either the last URL or the whole list, so one
    // hand-off must produce exactly one entry.
    QList<QUrl> urls;
    // Covers web schemes as well as app, file and data schemes; a scheme missing here would still
    // go to the system's own handler during a test.
    static constexpr const char *schemes[] = {"http",  "https", "mailto", "tel",    "sms",    "whatsapp",
                                              "file",  "smb",   "ftp",    "intent", "market", "data"};
    // The handler is reached through the slot's name, so open must stay a slot with this exact
    // name and signature.
    Opened()
    {
        for (const char *scheme : schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Handlers are process-wide, so unsetting them here ends the capture for everyone; tests
    // therefore hold at most one Opened at a time.
    ~Opened() override
    {
        for (const char *scheme : schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

// What the entry builds, with a window for one QML file of the module.
struct Harness {
    // Declared before model because members are built in declaration order and the model's
    // constructor takes this store.
    MemorySecretStore store;
    AppModel model;
    Router router;
    Theme theme{nullptr};
    // Binds model and router by reference, so it must stay declared after them.
    AppContext context{model, router, false};
    // Declared before view, so it is destroyed after the view and its profile, which still point
    // at it as their request interceptor.
    LoopbackOnly loopbackOnly;
    QQuickView view;

    // The context and theme are provided globally before any QML is created, and the destructor
    // clears them again, so only one Harness may live at a time; browserTitleNamesForeignHosts
    // keeps its two in separate scopes for that reason.
    explicit Harness(const QString &site) : model(site, store)
    {
        AppContext::provide(&context);
        Theme::provide(&theme);
        router.setModel(&model);
        view.engine()->addImportPath(u"qrc:/qt/qml"_qs);
        view.engine()->addImageProvider(u"icon"_qs, new IconProvider);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        // Fixes the geometry that the taps at the view's centre and the left and right edge checks
        // rely on.
        view.resize(390, 700);
        // The module's types are registered once the engine imports it.
        QQmlComponent importer(view.engine());
        // The object created from this snippet is deleted at once; only its import matters,
        // because it lets qmlTypeId below find WebProfile.
        importer.setData("import Tavelin\nimport QtQml\nQtObject {}", QUrl());
        delete importer.create();
        auto *profile = view.engine()->singletonInstance<WebProfile *>(
            qmlTypeId("Tavelin", 1, 0, "WebProfile"));
        // Only the app's shared profile gets the interceptor here; a view with a profile of its
        // own must be given it separately, as the embed test does.
        qobject_cast<QQuickWebEngineProfile *>(profile->profile())->setUrlRequestInterceptor(&loopbackOnly);
    }
    ~Harness()
    {
        AppContext::provide(nullptr);
        Theme::provide(nullptr);
    }

    // Initial properties apply when the root object is created, so they must be set before
    // setSource. Returns false when the file did not load or the window was never exposed.
    bool show(const QString &file, const QVariantMap &properties)
    {
        view.setInitialProperties(properties);
        view.setSource(QUrl(u"qrc:/qt/qml/Tavelin/web/"_qs + file));
        if (view.status() != QQuickView::Ready)
            return false;
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }
    // Searches from the current root object, so it finds nothing before show().
    QQuickItem *item(const QString &name) { return findItem(view.rootObject(), name); }

    QVariant runScript(QObject *web, const QString &script) { return test::runScript(*view.engine(), web, script); }
    // A web view is settled when its page has loaded completely.
    static bool loaded(QObject *web)
    {
        // Both conditions are needed: loading is also false before the first load starts, and
        // progress alone does not say that loading has stopped.
        return web && !web->property("loading").toBool() && web->property("loadProgress").toInt() == 100;
    }
};

// Returns the foreground of the first fragment, in document order, whose text contains the string,
// so "Read" matches a fragment such as "Read the ". Gives an invalid QColor when nothing matches,
// and a QCOMPARE against it then fails.
QColor foreground(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat().foreground().color();
        }
    }
    return {};
}

// Same search as foreground, returning the whole character format, or a default format when no
// fragment contains the text.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
        }
    }
    return {};
}

} // namespace

class TestWeb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void htmlTextShowsNothingForEmptyFragments_data();
    void htmlTextShowsNothingForEmptyFragments();
    void htmlTextStyles();
    void htmlTextDropsParagraphsLeftEmpty_data();
    void htmlTextDropsParagraphsLeftEmpty();
    void htmlTextSkipsScripts();
    void htmlTextDropsTrailingBreaksOnly();
    void htmlTextParagraphsReadInTheirOwnDirection_data();
    void htmlTextParagraphsReadInTheirOwnDirection();
    void htmlTextViewRendersPerKey();

    void signedInPageOpensThroughTheWebSession();
    void signedOutPageOpensPlainly();
    void browserPolicyReloadAndOpenInBrowser();
    void reloadBeforeTheFirstLoadEnds();
    void captchaTokenReachesTheHandler();
    void fileVideoPlays();
    void embedVideoRunsApartFromTheSite();
    void framesAndScriptsNeverReachOtherApps();
    void webViewsRefuseDevicesAndPermissions_data();
    void webViewsRefuseDevicesAndPermissions();
    void filePickersAndDownloadsAreRefused();
    void browserTitleNamesForeignHosts();

private:
    // Started once and shared by every test; base() is its root address, with no trailing slash,
    // as the concatenations below assume.
    std::unique_ptr<DemoSite> m_site;
};

// The style and the bundled fonts are set before any view is built, so the family checks in
// htmlTextStyles see the bundled faces. A failure here ends the whole run, because every test
// needs the site.
void TestWeb::initTestCase()
{
    QQuickStyle::setStyle(u"Basic"_qs);
    AppFont::loadBundledFonts();
    m_site = std::make_unique<DemoSite>();
    QVERIFY2(m_site->ok(), "the demo site did not start");
}

// Each row is markup that holds nothing readable once images, frames, breaks and white space are
// gone.
void TestWeb::htmlTextShowsNothingForEmptyFragments_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("empty") << QString();
    QTest::newRow("white space and breaks") << u"  \n<br><p>&nbsp;</p>\t"_qs;
    QTest::newRow("images and frames only")
        << u"<p><img src=\"https://x.example/a.png\"></p><iframe src=\"https://youtu.be/x\"></iframe>"
           "<figure><img src=\"b.jpg\" alt=\"\"></figure>"_qs;
    QTest::newRow("image in a list") << u"<ul><li><img src=\"a.png\"></li></ul>"_qs;
}

void TestWeb::htmlTextShowsNothingForEmptyFragments()
{
    QFETCH(QString, html);
    // The second argument chooses dark colours (compare the light call in htmlTextStyles), and the
    // third is the app's right-to-left flag. A null result is what the view later shows as the
    // empty box.
    QVERIFY(!HtmlTextRenderer::render(html, true, true));
}

// The blocks column lists every block's text in order, so a dropped block and a wrongly kept one
// both show up as a mismatch.
void TestWeb::htmlTextDropsParagraphsLeftEmpty_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("blocks");
    // A picture from an address the app does not load leaves no blank band.
    QTest::newRow("image-only paragraph") << u"<p>One</p>\n<p><img src=\"ftp://files.example/a.png\"></p>\n<p>Two</p>"_qs
                                          << QStringList{u"One"_qs, u"Two"_qs};
    QTest::newRow("empty figure between paragraphs") << u"<p>One</p><figure><img src=\"a.png\"></figure><p>Two</p>"_qs
                                                     << QStringList{u"One"_qs, u"Two"_qs};
    // What the author meant as space stays.
    QTest::newRow("blank line of a no-break space") << u"<p>One</p><p>&nbsp;</p><p>Two</p>"_qs
                                                    << QStringList{u"One"_qs, QString(QChar(0xA0)), u"Two"_qs};
    // The empty cell is expected to stay as an empty block, so that the table's columns do not
    // shift.
    QTest::newRow("cells keep their place") << u"<p>One</p><table><tr><td>a</td><td></td></tr></table><p>Two</p>"_qs
                                            << QStringList{u"One"_qs, u"a"_qs, QString(), u"Two"_qs};
}

void TestWeb::htmlTextDropsParagraphsLeftEmpty()
{
    QFETCH(QString, html);
    QFETCH(QStringList, blocks);
    // Rendered with dark colours for a left-to-right app, which is why the last block is expected
    // to read left to right.
    const auto doc = HtmlTextRenderer::render(html, true, false);
    QVERIFY(doc);
    QStringList shown;
    // On failure the blocks are printed joined by "|", so empty blocks show as adjacent bars.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        shown.append(block.text());
    QVERIFY2(shown == blocks, qPrintable(shown.join(u'|')));
    // The paragraphs that stay keep their own formats.
    QCOMPARE(doc->lastBlock().blockFormat().layoutDirection(), Qt::LeftToRight);
}

// Covers a heading, a link, bold text and an image followed by text in one paragraph, rendered for
// both themes.
void TestWeb::htmlTextStyles()
{
    const QString html = u"<h2>Strength</h2><p>Read the <a href=\"https://site.example/x\">plan</a> "
                         "<strong>today</strong>.</p><p><img src=\"a.png\">after</p>"_qs;
    const auto dark = HtmlTextRenderer::render(html, true, false);
    QVERIFY(dark);
    // In the dark theme body text has one colour, while link and heading share a second one.
    QCOMPARE(foreground(*dark, u"Read"_qs), QColor(u"#b8d0e4"_qs));
    QCOMPARE(foreground(*dark, u"plan"_qs), QColor(u"#6fd3f7"_qs));
    QCOMPARE(foreground(*dark, u"Strength"_qs), QColor(u"#6fd3f7"_qs));
    // The link keeps its anchor and its target address exactly as written.
    QVERIFY(formatOf(*dark, u"plan"_qs).isAnchor());
    QCOMPARE(formatOf(*dark, u"plan"_qs).anchorHref(), u"https://site.example/x"_qs);

    // The style sheet's faces become the bundled families; markup weight stays.
    QCOMPARE(dark->defaultFont().family(), u"Tajawal"_qs);
    // Sixteen pixels is the size expected for the document's default font.
    QCOMPARE(dark->defaultFont().pixelSize(), 16);
    QCOMPARE(formatOf(*dark, u"Strength"_qs).fontFamilies().toStringList(), QStringList{u"Cairo"_qs});
    QVERIFY(formatOf(*dark, u"Strength"_qs).fontWeight() >= QFont::Bold);
    QVERIFY(formatOf(*dark, u"today"_qs).fontWeight() >= QFont::Bold);
    // Plain body text must not pick up the heading's or the strong text's weight.
    QCOMPARE(formatOf(*dark, u"Read"_qs).fontWeight(), int(QFont::Normal));

    // No image object is left in the text.
    QVERIFY(!dark->toPlainText().contains(QChar::ObjectReplacementCharacter));
    // The text next to the dropped image stays.
    QVERIFY(dark->toPlainText().contains(u"after"_qs));

    // Only the colours change with the theme, so only two of them are checked again here.
    const auto light = HtmlTextRenderer::render(html, false, false);
    QCOMPARE(foreground(*light, u"Read"_qs), QColor(u"#2c4a6e"_qs));
    QCOMPARE(foreground(*light, u"plan"_qs), QColor(u"#0b6788"_qs));

    // Five points between lines.
    const QTextBlockFormat block = dark->begin().blockFormat();
    // LineDistanceHeight adds the given height between lines instead of scaling the line height.
    QCOMPARE(block.lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    QCOMPARE(block.lineHeight(), 5.0);
}

void TestWeb::htmlTextSkipsScripts()
{
    // A "<" in a script's code used to end the import: "After" was lost.
    const auto doc = HtmlTextRenderer::render(
        u"<p>Before</p><script>for (var i = 0; i < 3; i++) document.write('<b>' + i + '</b>');</script>"
        "<p>After</p><iframe src=\"https://youtu.be/x\">Watch on YouTube</iframe>"_qs,
        true, false);
    // A null document would mean the rest of the markup was lost as well.
    QVERIFY(doc);
    // The script's output and the frame's fallback text are both absent; toPlainText joins the two
    // blocks with a newline.
    QCOMPARE(doc->toPlainText(), u"Before\nAfter"_qs);
}

void TestWeb::htmlTextDropsTrailingBreaksOnly()
{
    // Starts with a break and ends with breaks, an empty paragraph and more breaks, so that both
    // ends are exercised.
    const auto doc = HtmlTextRenderer::render(u"<br><p>First</p><p>Last<br><br></p><p></p><br>\n<br>"_qs, true, false);
    QVERIFY(doc);
    const QString text = doc->toPlainText();
    // Everything after "Last" is trimmed.
    QVERIFY2(text.endsWith(u"Last"_qs), qPrintable(text));
    // The leading break stays.
    QVERIFY2(text.startsWith(QChar::LineSeparator) || text.startsWith(u'\n') || doc->begin().text().isEmpty(),
             qPrintable(text));
}

// The third column is the expected direction of the first paragraph, which may differ from the
// app's own direction.
void TestWeb::htmlTextParagraphsReadInTheirOwnDirection_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<bool>("appRightToLeft");
    QTest::addColumn<bool>("readsRightToLeft");

    QTest::newRow("english in the arabic app") << u"Questions? Contact us."_qs << true << false;
    QTest::newRow("arabic in the english app") << u"عندك سؤال؟ كلمنا."_qs << false << true;
    // The whole paragraph decides, not its first letter.
    QTest::newRow("latin-first arabic, arabic app") << u"VO2max يعني إيه وليه مهم للعدائين؟"_qs << true << true;
    QTest::newRow("latin-first arabic, english app") << u"VO2max يعني إيه وليه مهم للعدائين؟"_qs << false << true;
    QTest::newRow("english with an arabic word, arabic app") << u"Latin first, then عربي."_qs << true << false;
    QTest::newRow("arabic in the arabic app") << u"عندك سؤال؟ كلمنا."_qs << true << true;
    // A paragraph of digits and symbols has no strong letters, so it takes the app's direction.
    QTest::newRow("digits follow the app") << u"2024 — 45%"_qs << true << true;
}

void TestWeb::htmlTextParagraphsReadInTheirOwnDirection()
{
    QFETCH(QString, paragraph);
    QFETCH(bool, appRightToLeft);
    QFETCH(bool, readsRightToLeft);
    // A centred second paragraph checks that a paragraph's own alignment survives the direction
    // handling.
    const auto doc = HtmlTextRenderer::render(u"<p>"_qs + paragraph + u"</p><p style=\"text-align:center\">centred</p>"_qs,
                                              true, appRightToLeft);
    QVERIFY(doc);
    const QTextBlock block = doc->begin();
    QCOMPARE(block.blockFormat().layoutDirection(), readsRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(block.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // A fixed width of 600 gives the edge checks below a known frame, and size() forces the layout
    // so that lineAt(0) exists.
    doc->setTextWidth(600);
    doc->size(); // lays the document out
    const QTextLine line = block.layout()->lineAt(0);
    // It starts at the app's leading edge, whichever way it reads...
    if (appRightToLeft)
        QVERIFY2(line.naturalTextRect().right() > 590, qPrintable(QString::number(line.naturalTextRect().right())));
    else
        QVERIFY2(line.naturalTextRect().left() < 10, qPrintable(QString::number(line.naturalTextRect().left())));
    // ...and its last character (the full stop) is at its own end.
    const qreal first = line.cursorToX(0);
    // block.length() counts the block separator, so length - 1 is the cursor position after the
    // last character. For right-to-left text that end lies left of the start, so last < first.
    const qreal last = line.cursorToX(block.length() - 1);
    QVERIFY2(readsRightToLeft ? last < first : last > first, qPrintable(u"%1 %2"_qs.arg(first).arg(last)));
}

// Exercises the QML HTMLText item with its renderer, checking the empty state, the theme and the
// html as parts of the key, on-screen direction, and falling back to empty.
void TestWeb::htmlTextViewRendersPerKey()
{
    Harness h(m_site->base());
    h.theme.overrideTheme(u"dark"_qs);
    // Starts empty and dark at a width of 360, so the first state to check is the empty box.
    QVERIFY(h.show(u"HTMLText.qml"_qs, {{u"html"_qs, QString()}, {u"width"_qs, 360}}));
    QQuickItem *root = h.view.rootObject();
    auto *text = h.item(u"htmlText"_qs);
    QVERIFY(text);
    // The renderer is a child object of the root, not a visual item, so findChild is used instead
    // of findItem.
    auto *renderer = root->findChild<HtmlTextRenderer *>();
    QVERIFY(renderer);
    QSignalSpy rendered(renderer, &HtmlTextRenderer::renderedChanged);

    // Nothing to show: the 20-point empty box.
    QTest::qWait(50);
    QCOMPARE(root->implicitHeight(), 20.0);
    QVERIFY(!text->isVisible());

    root->setProperty("html", u"<p>One paragraph of <a href=\"/about/\">text</a></p>"_qs);
    // ready becomes true once a render has produced a document.
    QTRY_VERIFY(renderer->ready());
    QTRY_VERIFY(root->implicitHeight() > 20);
    QVERIFY(text->isVisible());
    QTextDocument *doc = text->property("textDocument").value<QQuickTextDocument *>()->textDocument();
    QCOMPARE(doc->toPlainText(), u"One paragraph of text"_qs);
    QCOMPARE(foreground(*doc, u"One"_qs), QColor(u"#b8d0e4"_qs));
    // A relative href resolves against the site base: "/about/" becomes base + "/about/".
    QCOMPARE(renderer->linkTarget(u"/about/"_qs), QUrl(m_site->base() + u"/about/"_qs));

    // The theme is part of the key, both ways; an unchanged key does nothing.
    const int before = rendered.count();
    h.theme.overrideTheme(u"light"_qs);
    QTRY_COMPARE(foreground(*doc, u"One"_qs), QColor(u"#2c4a6e"_qs));
    h.theme.overrideTheme(u"dark"_qs);
    QTRY_COMPARE(foreground(*doc, u"One"_qs), QColor(u"#b8d0e4"_qs));
    // Exactly two renders for the two theme changes, one each way.
    QCOMPARE(rendered.count(), before + 2);
    // Writing back the same html keeps the key unchanged, so no render may follow.
    root->setProperty("html", root->property("html"));
    QTest::qWait(50);
    QCOMPARE(rendered.count(), before + 2);

    // On screen too, a paragraph reads in its own direction from the app's
    // leading edge: an Arabic one in the English app starts at the left,
    // an English one in the Arabic app at the right.
    struct Case { QString lang, html; bool atLeft; };
    // Each case switches language first and then the html, and waits for two blocks before
    // checking every block's first line.
    for (const Case &c : {Case{u"en"_qs, u"<p>بص على المضمار في الصورة دي:</p><p>كل حارة عرضها متر.</p>"_qs, true},
                          Case{u"ar"_qs, u"<p>Look at the track.</p><p>Each lane is a metre wide.</p>"_qs, false}}) {
        h.theme.overrideLang(c.lang);
        root->setProperty("html", c.html);
        QTRY_COMPARE(doc->blockCount(), 2);
        QTest::qWait(50);
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QRectF line = block.layout()->lineAt(0).naturalTextRect();
            const QString where = u"%1: %2..%3 of %4"_qs.arg(block.text()).arg(line.left()).arg(line.right()).arg(text->width());
            // A tolerance of 12 pixels from the view's left edge, or from its right edge measured
            // by the item's width.
            if (c.atLeft)
                QVERIFY2(line.left() < 12, qPrintable(where));
            else
                QVERIFY2(line.right() > text->width() - 12, qPrintable(where));
        }
    }
    h.theme.overrideLang(u"ar"_qs);

    // Image-only markup gives no document, so ready turns false and the height returns to the
    // 20-point box.
    root->setProperty("html", u"<img src=\"a.png\">"_qs);
    QTRY_VERIFY(!renderer->ready());
    QTRY_COMPARE(root->implicitHeight(), 20.0);
}

void TestWeb::signedInPageOpensThroughTheWebSession()
{
    Harness h(m_site->base());
    // Signs in through the model's API and awaits the result before the page is shown, so the view
    // starts with a session.
    QVERIFY(test::await(h.model.api().login(u"demo"_qs, u"tavelin-demo"_qs)).ok());
    const QString page = m_site->base() + u"/en-about/"_qs;
    QVERIFY(h.show(u"WebPageView.qml"_qs,
                   {{u"route"_qs, QVariant::fromValue(Route::web(page, u"About"_qs, true))}, {u"index"_qs, 1}}));
    QObject *web = nullptr;
    // The assignment inside the condition finds the item again on each retry, since the browser
    // item may appear after the root; up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);
    // The browser started at the one-time address, and the site then showed
    // the page itself to the signed-in visitor.
    auto *controller = h.view.rootObject()->findChild<WebPage *>();
    QVERIFY(controller);
    // Only the prefix is checked because the key differs with each session.
    QVERIFY2(controller->start().toString().startsWith(m_site->base() + u"/wp-login.php?action=tn_app_session&key="_qs),
             qPrintable(controller->start().toString()));
    // After the one-time address the browser ends up at the page the route named.
    QCOMPARE(web->property("url").toUrl(), QUrl(page));
    // The fallback to '' keeps the result a string even when no greeting element exists.
    const QVariant hello = h.runScript(web, u"(document.querySelector('.hello') || {}).textContent || ''"_qs);
    // The site greets a signed-in visitor by name; a visitor it does not
    // know gets the sign-in buttons instead (below).
    QVERIFY2(hello.toString().startsWith(u"Hello"_qs) && hello.toString().size() > 7, qPrintable(hello.toString()));
}

void TestWeb::signedOutPageOpensPlainly()
{
    Harness h(m_site->base());
    const QString page = m_site->base() + u"/en-about/"_qs;
    QVERIFY(h.show(u"WebPageView.qml"_qs,
                   {{u"route"_qs, QVariant::fromValue(Route::web(page, u"About"_qs, true))}, {u"index"_qs, 1}}));
    QObject *web = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);
    // Without a session, start() is the page itself rather than the one-time address.
    QCOMPARE(h.view.rootObject()->findChild<WebPage *>()->start(), QUrl(page));
    QCOMPARE(web->property("url").toUrl(), QUrl(page));
    QCOMPARE(h.runScript(web, u"document.querySelector('.hello') === null"_qs).toBool(), true);
}

void TestWeb::browserPolicyReloadAndOpenInBrowser()
{
    Harness h(m_site->base());
    // Created after the Harness, so every hand-off from this test is recorded.
    Opened opened;
    const QString page = m_site->base() + u"/en-about/"_qs;
    QVERIFY(h.show(u"WebPageView.qml"_qs,
                   {{u"route"_qs, QVariant::fromValue(Route::web(page, u"About"_qs, false))}, {u"index"_qs, 1}}));
    QObject *web = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);

    // The app's mark ends the engine's own user agent.
    const QString agent = h.runScript(web, u"navigator.userAgent"_qs).toString();
    // Both ends are checked: the engine's own agent string first, and the app's mark appended
    // last.
    QVERIFY2(agent.endsWith(u" TavelinApp/1.0"_qs) && agent.startsWith(u"Mozilla/"_qs), qPrintable(agent));

    // Links the policy hands to the system leave the page as it is.
    h.runScript(web, u"window.marker = 7; true"_qs);
    // A mail link, a phone link, a PDF on the site itself (with an upper-case extension) and a
    // page on another host: the test expects each one to be handed to the system.
    const QStringList outside{u"mailto:info@tavelin.example"_qs, u"tel:+20100"_qs,
                              m_site->base() + u"/books/Guide.PDF"_qs, u"https://m.facebook.com/tavelin"_qs};
    for (const QString &link : outside) {
        // A link over the whole page, tapped as a user would.
        h.runScript(web, u"var a = document.getElementById('probe') || document.createElement('a');"
                         "a.id = 'probe'; a.textContent = 'probe'; a.href = '%1';"
                         "a.style.cssText = 'position:fixed;inset:0;display:block;z-index:99999;background:#fff';"
                         "document.body.appendChild(a); true"_qs.arg(link));
        QQuickItem *item = qobject_cast<QQuickItem *>(web);
        QTest::mouseClick(&h.view, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        // Compared against the last URL, so each link must arrive in turn.
        QTRY_COMPARE(opened.urls.size() ? opened.urls.last() : QUrl(), QUrl(link));
    }
    // Leaves time for any navigation that might still start before the marker is read.
    QTest::qWait(200);
    QCOMPARE(h.runScript(web, u"window.marker"_qs).toInt(), 7);
    QCOMPARE(web->property("url").toUrl(), QUrl(page));

    // A site link stays inside.
    opened.urls.clear();
    // A script navigation to another page of the site is expected to load inside the view, with
    // nothing handed out.
    h.runScript(web, u"location.href = '%1'; true"_qs.arg(m_site->base() + u"/en-library/"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(web->property("url").toUrl() == QUrl(m_site->base() + u"/en-library/"_qs)
                                 && Harness::loaded(web),
                             10000);
    QVERIFY(opened.urls.isEmpty());

    // Reload: a fresh document.
    h.runScript(web, u"window.marker = 8; true"_qs);
    QQuickItem *reload = h.item(u"reloadButton"_qs);
    QVERIFY(reload);
    // The button's clicked signal is invoked directly instead of tapping at its position.
    QMetaObject::invokeMethod(reload, "clicked");
    // A reload builds a new document, where window.marker is undefined, so the comparison with 8
    // turns false.
    QTRY_VERIFY_WITH_TIMEOUT(Harness::loaded(web) && !h.runScript(web, u"window.marker === 8"_qs).toBool(), 10000);

    // Open in browser: the page's own address.
    QMetaObject::invokeMethod(h.item(u"openInBrowserButton"_qs), "clicked");
    // Exactly one URL, and it is the route's own page, even though the view has moved on to the
    // library page.
    QTRY_COMPARE(opened.urls, QList<QUrl>{QUrl(page)});
}

void TestWeb::reloadBeforeTheFirstLoadEnds()
{
    // The first answer is held until the test lets it go (or 10 s pass);
    // later ones come at once. Each page says which request it answered.
    test::TestServer server;
    // Atomic because the handler runs on the server's thread while the test reads the count.
    std::atomic<int> served{0};
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // The first request blocks on the condition variable until it is released; later requests are
    // answered at once.
    server.get("/slow/", [&](const httplib::Request &, httplib::Response &res) {
        const int n = ++served;
        if (n == 1) {
            std::unique_lock lock(mutex);
            // The predicate guards against spurious wake-ups, and the 10-second cap keeps a failed
            // test from holding the server thread for good.
            released.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        }
        // The body holds the request's number, so the page on screen tells which request it
        // answered.
        res.set_content("<html><body><p id='n'>" + std::to_string(n) + "</p></body></html>",
                        "text/html; charset=UTF-8");
    });
    // The flag is set under the lock and the notification sent after it is released, matching the
    // waiter's predicate.
    const auto letGo = [&] {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    };
    // Its destructor releases a still-held first request when a check returns early. Declared
    // after the server, the mutex and the condition variable, it runs before they are destroyed.
    struct LetGo {
        std::function<void()> fn;
        ~LetGo() { fn(); }
    } letGoOnExit{letGo};

    Harness h(m_site->base());
    const QString page = server.url() + u"/slow/"_qs;
    QVERIFY(h.show(u"WebPageView.qml"_qs,
                   {{u"route"_qs, QVariant::fromValue(Route::web(page, u"Slow"_qs, false))}, {u"index"_qs, 1}}));
    QObject *web = nullptr;
    // Waits until the first request has reached the server and is being held.
    QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && served.load() == 1, 10000);
    QVERIFY(web->property("loading").toBool());

    // Reload while the first answer is still on its way: the page is asked
    // for again, and the reloaded page is what ends up on screen.
    QMetaObject::invokeMethod(h.item(u"reloadButton"_qs), "clicked");
    // The reload must reach the server while the first answer is still being held.
    QTRY_VERIFY_WITH_TIMEOUT(served.load() >= 2, 10000);
    // Releasing the first answer only now checks that a late first answer does not replace the
    // reloaded page.
    letGo();
    QTRY_VERIFY_WITH_TIMEOUT(Harness::loaded(web), 15000);
    QCOMPARE(web->property("url").toUrl(), QUrl(page));
    // With two requests served, the page must show "2": the reloaded answer, not the held one.
    QTRY_COMPARE(h.runScript(web, u"(document.getElementById('n') || {}).textContent || ''"_qs).toString(),
                 QString::number(served.load()));
}

void TestWeb::captchaTokenReachesTheHandler()
{
    Harness h(m_site->base());
    // A quote and a tag in the key check that it reaches the page's attribute intact, neither cut
    // short nor turned into markup.
    QVERIFY(h.show(u"CaptchaView.qml"_qs, {{u"siteKey"_qs, u"key\"<b>"_qs}, {u"base"_qs, m_site->base()}}));
    // The old string-based SIGNAL form is used because token is declared in QML, not in C++.
    QSignalSpy tokens(h.view.rootObject(), SIGNAL(token(QString)));
    QObject *web = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"captchaWeb"_qs)) && Harness::loaded(web), 20000);
    QCOMPARE(web->property("url").toUrl(), QUrl(m_site->base() + u"/"_qs));
    QCOMPARE(h.runScript(web, u"document.querySelector('.g-recaptcha').getAttribute('data-sitekey')"_qs).toString(),
             u"key\"<b>"_qs);

    // The empty call is ignored and the real token is emitted once.
    h.runScript(web, u"tnDone(''); tnDone('03AGdBq2-token'); true"_qs);
    QTRY_COMPARE(tokens.count(), 1);
    QCOMPARE(tokens.first().first().toString(), u"03AGdBq2-token"_qs);
    // Neither an empty token nor expiry emits anything, checked after a 300 ms wait.
    h.runScript(web, u"tnDone(''); tnExpired(); true"_qs);
    QTest::qWait(300);
    QCOMPARE(tokens.count(), 1);
}

void TestWeb::fileVideoPlays()
{
    Harness h(m_site->base());
    const QString clip = m_site->base() + u"/wp-content/uploads/tn-media/intro.webm"_qs;
    // Fails early with a clear message when the demo clip is not served.
    QVERIFY2(m_site->get(u"/wp-content/uploads/tn-media/intro.webm"_qs).status == 200,
             "the demo clip is missing (scripts/media makes it)");
    QVERIFY(h.show(u"VideoBox.qml"_qs, {{u"video"_qs, QVariantMap{{u"kind"_qs, u"file"_qs}, {u"url"_qs, clip}}}}));
    QObject *player = nullptr;
    // The player is not a visual item, so it is found with findChild.
    QTRY_VERIFY_WITH_TIMEOUT((player = h.view.rootObject()->findChild<QObject *>(u"mediaPlayer"_qs)), 5000);
    // No autoplay.
    QTest::qWait(500);
    // Still at position 0 after half a second, so playback has not started by itself.
    QCOMPARE(player->property("position").toLongLong(), 0);

    // The button's glyph (play, then pause) is one the icon set draws.
    QQuickItem *play = h.item(u"playButton"_qs);
    QVERIFY(play);
    // Takes the icon name from the button's content item and renders it through a new IconProvider
    // at 24×24 in white (%23 is an encoded "#"). It is true on the first pixel with any alpha and
    // warns with the name otherwise.
    const auto glyphDraws = [&] {
        auto *icon = play->property("contentItem").value<QQuickItem *>();
        const QString name = icon ? icon->property("name").toString() : QString();
        const QImage image = IconProvider().requestImage(name + u"?color=%23ffffff"_qs, nullptr, QSize(24, 24));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
            }
        }
        qWarning() << "the glyph" << name << "draws nothing";
        return false;
    };
    QVERIFY(glyphDraws());
    QMetaObject::invokeMethod(play, "clicked");
    // More than 500 ms played within 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toLongLong() > 500, 10000);
    QCOMPARE(player->property("error").toInt(), 0);
    // The clip is expected to last more than 4 seconds.
    QVERIFY(player->property("duration").toLongLong() > 4000);
    // Checked again after the click, when the button shows its other glyph.
    QVERIFY(glyphDraws());
    // The picture is drawn, not only played: the clip's colour bars cross
    // the middle of the box, which is black without a frame.
    const auto pictureShows = [&] {
        // Scans the middle row of the window; a pixel with grey above 64 means a frame is on
        // screen.
        const QImage shot = h.view.grabWindow();
        const int y = shot.height() / 2;
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) > 64)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pictureShows(), 5000);
    test::saveShot(&h.view, u"video-playing"_qs);
}

void TestWeb::embedVideoRunsApartFromTheSite()
{
    // The site's embed markup runs apart from the site: at the player's own
    // address, in a profile without the site's cookies; its relative links
    // still resolve against the site. Its top frame stays where it is; only
    // what the user opens leaves the app.
    test::TestServer site;
    std::mutex mutex;
    QList<std::string> cookies;
    // Records the Cookie header of every image request; the mutex is needed because handlers run
    // on the server's thread.
    site.get("/pixel.png", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(mutex);
        cookies.append(req.get_header_value("Cookie"));
        res.set_content("", "image/png");
    });
    // Built on the test server's address, so the embed's relative links resolve there.
    Harness h(site.url());
    Opened opened;
    // The site's cookie, as a signed-in visit in the in-app browser leaves it.
    auto *appProfile = qobject_cast<QQuickWebEngineProfile *>(
        h.view.engine()->singletonInstance<WebProfile *>(qmlTypeId("Tavelin", 1, 0, "WebProfile"))->profile());
    // A session cookie for the loopback host on path "/", placed in the app's profile only.
    QNetworkCookie signedIn("wordpress_logged_in", "student-session");
    signedIn.setDomain(u"127.0.0.1"_qs);
    signedIn.setPath(u"/"_qs);
    appProfile->cookieStore()->setCookie(signedIn, QUrl(site.url()));

    // A relative link, a relative image that triggers a request to the handler above, and a
    // full-page link that asks for a new window.
    const QString markup =
        u"<a id=\"rel\" href=\"wp-content/clip.mp4\">clip</a><img src=\"pixel.png\">"
        "<a id=\"out\" target=\"_blank\" href=\"https://example.org/watch\" "
        "style=\"position:fixed;inset:0;display:block;background:#fff\">watch</a>"_qs;
    QVERIFY(h.show(u"VideoBox.qml"_qs, {{u"video"_qs, QVariantMap{{u"kind"_qs, u"embed"_qs}, {u"html"_qs, markup}}}}));
    QObject *web = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((web = h.view.rootObject()->findChild<QObject *>(u"embedWeb"_qs)) && Harness::loaded(web),
                             10000);
    // The player's profile is read from the web view and must be a separate, off-the-record
    // profile.
    auto *playerProfile = web->property("profile").value<QQuickWebEngineProfile *>();
    QVERIFY(playerProfile && playerProfile != appProfile);
    QVERIFY(playerProfile->isOffTheRecord());
    // The Harness only set the interceptor on the app's profile, so the player's profile is given
    // it here.
    playerProfile->setUrlRequestInterceptor(&h.loopbackOnly);

    const QString origin = h.runScript(web, u"location.origin"_qs).toString();
    // The document's origin is neither the site nor the loopback host.
    QVERIFY2(origin != site.url() && !origin.contains(u"127.0.0.1"_qs), qPrintable(origin));
    // The relative href still resolves against the site's address.
    QCOMPARE(h.runScript(web, u"document.getElementById('rel').href"_qs).toString(),
             site.url() + u"/wp-content/clip.mp4"_qs);
    // Waits until at least one image request has arrived.
    QTRY_VERIFY_WITH_TIMEOUT([&] { std::lock_guard lock(mutex); return !cookies.isEmpty(); }(), 5000);
    {
        std::lock_guard lock(mutex);
        // No request carried the session's value, so the app profile's cookie never reached the
        // player.
        for (const std::string &cookie : cookies)
            QVERIFY2(cookie.find("student-session") == std::string::npos, cookie.c_str());
    }

    // The page's own attempts go nowhere: a new window, a top navigation.
    h.runScript(web, u"window.marker = 5; window.open('https://example.org/popup');"
                     "location.href = '%1/elsewhere'; true"_qs.arg(site.url()));
    QTest::qWait(500);
    // The marker is still 5, so the document was not replaced.
    QCOMPARE(h.runScript(web, u"window.marker"_qs).toInt(), 5);
    QVERIFY(opened.urls.isEmpty());

    // The user's tap on a link that wants a window of its own leaves the app.
    QQuickItem *item = qobject_cast<QQuickItem *>(web);
    // The tap lands on the full-page link.
    QTest::mouseClick(&h.view, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    // Exactly this one URL is handed out, and the page stays where it was.
    QTRY_COMPARE(opened.urls, QList<QUrl>{QUrl(u"https://example.org/watch"_qs)});
    QCOMPARE(h.runScript(web, u"window.marker"_qs).toInt(), 5);
}

void TestWeb::framesAndScriptsNeverReachOtherApps()
{
    // A page on another site: a video service's frame, a frame whose link
    // names an app's scheme, and scripts that try to leave on their own.
    test::TestServer server;
    // A small frame from a video service and a full-page frame from the same server.
    server.get("/page/", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content(
            "<html><body style='margin:0'>"
            "<iframe id='video' src='https://www.youtube.com/embed/dQw4w9WgXcQ' width='10' height='10'></iframe>"
            "<iframe id='frame' src='/frame/' style='position:fixed;inset:0;width:100%;height:100%;border:0'></iframe>"
            "</body></html>",
            "text/html; charset=UTF-8");
    });
    // The frame's content is one full-area link with an app-store scheme.
    server.get("/frame/", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html><body style='margin:0'><a href='market://details?id=x' "
                        "style='position:fixed;inset:0;display:block;background:#eee'>store</a></body></html>",
                        "text/html; charset=UTF-8");
    });
    Harness h(m_site->base());
    Opened opened;
    const QString page = server.url() + u"/page/"_qs;
    QVERIFY(h.show(u"WebPageView.qml"_qs,
                   {{u"route"_qs, QVariant::fromValue(Route::web(page, u"Page"_qs, false))}, {u"index"_qs, 1}}));
    QObject *web = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);
    // Gives the frames time to load before checking that nothing was handed out.
    QTest::qWait(300);
    // The video frame loaded in its frame (or was blocked) without leaving.
    QVERIFY2(opened.urls.isEmpty(), qPrintable(opened.urls.isEmpty() ? QString() : opened.urls.first().toString()));

    // Scripts without the user: a messaging link, a PDF, a new window, an
    // app scheme, a frame's own navigation.
    h.runScript(web, u"window.marker = 3; setTimeout(function() { location.href = 'https://wa.me/201000000000' }, 10);"
                     "setTimeout(function() { location.href = '%1/book.pdf' }, 50);"
                     "window.open('https://m.facebook.com/x'); window.open('tel:+201000000000');"
                     "document.getElementById('video').src = 'smb://files.example/share'; true"_qs.arg(server.url()));
    // Waits longer than both timeouts before checking.
    QTest::qWait(800);
    QVERIFY2(opened.urls.isEmpty(), qPrintable(opened.urls.isEmpty() ? QString() : opened.urls.first().toString()));
    QCOMPARE(h.runScript(web, u"window.marker"_qs).toInt(), 3);
    // The top page's address and marker are both unchanged.
    QCOMPARE(web->property("url").toUrl(), QUrl(page));

    // The user's tap inside the frame, on an app's link: the frame stays,
    // nothing leaves.
    QQuickItem *item = qobject_cast<QQuickItem *>(web);
    // The frame covers the page, so the tap lands on its link.
    QTest::mouseClick(&h.view, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QTest::qWait(800);
    QVERIFY2(opened.urls.isEmpty(), qPrintable(opened.urls.isEmpty() ? QString() : opened.urls.first().toString()));
    QCOMPARE(h.runScript(web, u"window.marker"_qs).toInt(), 3);
}

// The same checks run on each of the three views that show web content.
void TestWeb::webViewsRefuseDevicesAndPermissions_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("in-app browser") << u"browser"_qs;
    QTest::newRow("embedded player") << u"embed"_qs;
    QTest::newRow("captcha page") << u"captcha"_qs;
}

void TestWeb::webViewsRefuseDevicesAndPermissions()
{
    QFETCH(QString, view);
    test::TestServer server;
    server.get("/page/", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html><body><p>page</p></body></html>", "text/html; charset=UTF-8");
    });
    // The Harness is built on the test server's address, so the captcha page and the embed resolve
    // there.
    Harness h(server.url());
    QObject *web = nullptr;
    if (view == u"browser") {
        QVERIFY(h.show(u"WebPageView.qml"_qs, {{u"route"_qs, QVariant::fromValue(Route::web(server.url() + u"/page/"_qs, u"Page"_qs, false))},
                                               {u"index"_qs, 1}}));
        QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);
    } else if (view == u"embed") {
        QVERIFY(h.show(u"VideoBox.qml"_qs,
                       {{u"video"_qs, QVariantMap{{u"kind"_qs, u"embed"_qs}, {u"html"_qs, u"<p>player</p>"_qs}}}}));
        QTRY_VERIFY_WITH_TIMEOUT((web = h.view.rootObject()->findChild<QObject *>(u"embedWeb"_qs)) && Harness::loaded(web),
                                 10000);
    } else {
        QVERIFY(h.show(u"CaptchaView.qml"_qs, {{u"siteKey"_qs, u"key"_qs}, {u"base"_qs, server.url()}}));
        QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"captchaWeb"_qs)) && Harness::loaded(web), 20000);
    }
    // Each request is answered (no prompt left waiting), and not with a yes.
    h.runScript(web, u"window.probe = {};"
                     "navigator.geolocation.getCurrentPosition(function() { probe.location = 'granted' },"
                     "  function(e) { probe.location = 'refused ' + e.code });"
                     "Notification.requestPermission().then(function(p) { probe.notifications = p });"
                     "navigator.mediaDevices.getUserMedia({video: true, audio: true})"
                     "  .then(function() { probe.camera = 'granted' }, function(e) { probe.camera = e.name });"
                     "navigator.mediaDevices.getDisplayMedia({video: true})"
                     "  .then(function() { probe.screen = 'granted' }, function(e) { probe.screen = e.name });"
                     "navigator.clipboard.readText()"
                     "  .then(function() { probe.clipboard = 'granted' }, function(e) { probe.clipboard = e.name });"
                     "true"_qs);
    QVariantMap probe;
    // Five keys means every request has answered; retried for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((probe = h.runScript(web, u"window.probe"_qs).toMap()).size() == 5, 10000);
    QCOMPARE(probe.value(u"location"_qs).toString(), u"refused 1"_qs); // PERMISSION_DENIED
    QCOMPARE(probe.value(u"notifications"_qs).toString(), u"denied"_qs);
    // Only "granted" is ruled out, since the refusal's error name may vary.
    for (const QString &key : {u"camera"_qs, u"screen"_qs, u"clipboard"_qs})
        QVERIFY2(probe.value(key).toString() != u"granted", qPrintable(key));
    QCOMPARE(h.runScript(web, u"Notification.permission"_qs).toString(), u"denied"_qs);
}

void TestWeb::filePickersAndDownloadsAreRefused()
{
    test::TestServer server;
    // Counts only download requests, so the test can see that one was made.
    std::atomic<int> served{0};
    server.get("/page/", [&](const httplib::Request &, httplib::Response &res) {
        // The file input fills the top half and the download link fills the bottom half, so taps
        // at 0.25 and 0.75 of the height hit each.
        res.set_content("<html><body style='margin:0'><input id='file' type='file' "
                        "style='position:fixed;left:0;top:0;width:100%;height:50%'>"
                        "<a id='get' href='/notes.zip' style='position:fixed;left:0;top:50%;width:100%;height:50%;"
                        "display:block;background:#eee'>notes</a></body></html>",
                        "text/html; charset=UTF-8");
    });
    // Content-Disposition attachment makes the browser treat the answer as a download.
    server.get("/notes.zip", [&](const httplib::Request &, httplib::Response &res) {
        ++served;
        res.set_header("Content-Disposition", "attachment; filename=\"notes.zip\"");
        res.set_content(std::string(4096, 'z'), "application/zip");
    });
    Harness h(m_site->base());
    // Read for its download path, where a saved file would appear.
    auto *profile = qobject_cast<QQuickWebEngineProfile *>(
        h.view.engine()->singletonInstance<WebProfile *>(qmlTypeId("Tavelin", 1, 0, "WebProfile"))->profile());
    const QString page = server.url() + u"/page/"_qs;
    QVERIFY(h.show(u"WebPageView.qml"_qs,
                   {{u"route"_qs, QVariant::fromValue(Route::web(page, u"Page"_qs, false))}, {u"index"_qs, 1}}));
    QObject *web = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);
    // The count of top-level windows before the taps; a native file dialog would add one.
    const int windows = QGuiApplication::topLevelWindows().size();
    QQuickItem *item = qobject_cast<QQuickItem *>(web);
    // Taps at the horizontal centre and at the given fraction of the view's height.
    const auto tap = [&](qreal y) {
        QTest::mouseClick(&h.view, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() * y)).toPoint());
    };

    // The file picker: no dialog, nothing chosen, the page still answers.
    tap(0.25);
    QTest::qWait(800);
    QCOMPARE(QGuiApplication::topLevelWindows().size(), windows);
    // Also looks through the window's QML items, so a dialog drawn inside the scene is caught by
    // its class name.
    const auto dialogs = h.view.rootObject()->window()->contentItem()->findChildren<QQuickItem *>();
    for (QQuickItem *child : dialogs)
        QVERIFY2(!QString::fromLatin1(child->metaObject()->className()).contains(u"Dialog"_qs),
                 child->metaObject()->className());
    // No file was chosen.
    QCOMPARE(h.runScript(web, u"document.getElementById('file').files.length"_qs).toInt(), 0);

    // The download: asked for, cancelled, nothing written.
    const QDir downloads(profile->downloadPath());
    tap(0.75);
    // The download is requested exactly once.
    QTRY_COMPARE_WITH_TIMEOUT(served.load(), 1, 10000);
    QTest::qWait(1000);
    // No file beginning with "notes" is written to the download path.
    QVERIFY(downloads.entryList({u"notes*"_qs}, QDir::Files).isEmpty());
    // The page stays in place.
    QCOMPARE(web->property("url").toUrl(), QUrl(page));
}

void TestWeb::browserTitleNamesForeignHosts()
{
    // A page on another site names its host in the bar, whatever the link's
    // label said; the institute's own pages keep the label.
    test::TestServer server;
    server.get("/login/", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html><body><p>Sign in to Tavelin Institute</p></body></html>", "text/html; charset=UTF-8");
    });
    // Finds the first item whose class name starts with NavBar; startsWith is needed because the
    // class names of QML types carry extra suffixes.
    const auto barTitle = [](QQuickItem *root) {
        for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(u"NavBar"_qs))
                return item->property("title").toString();
        }
        return QString();
    };
    {
        Harness h(m_site->base());
        QVERIFY(h.show(u"WebPageView.qml"_qs,
                       {{u"route"_qs, QVariant::fromValue(Route::web(server.url() + u"/login/"_qs, u"Tavelin Institute"_qs, false))},
                        {u"index"_qs, 1}}));
        QObject *web = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);
        // A host outside the site shows host and port joined by a colon, not the route's label.
        QCOMPARE(barTitle(h.view.rootObject()), QUrl(server.url()).host() + u':' + QString::number(QUrl(server.url()).port()));
    }
    {
        Harness h(m_site->base());
        QVERIFY(h.show(u"WebPageView.qml"_qs,
                       {{u"route"_qs, QVariant::fromValue(Route::web(m_site->base() + u"/en-about/"_qs, u"About"_qs, false))},
                        {u"index"_qs, 1}}));
        QObject *web = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((web = h.item(u"browser"_qs)) && Harness::loaded(web), 20000);
        // A page of the site keeps the label given by the route.
        QCOMPARE(barTitle(h.view.rootObject()), u"About"_qs);
    }
}

int main(int argc, char **argv)
{
    // Runs before the QGuiApplication is created.
    QtWebEngineQuick::initialize();
    // On the software renderer, start as the app does there: without the
    // shared OpenGL context, which the web views then make (web/WebProfile).
    if (qEnvironmentVariable("QT_QUICK_BACKEND") == u"software")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    QGuiApplication app(argc, argv);
    TestWeb test;
    // Runs the test slots in declaration order, beginning with initTestCase.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web.moc"
