// The real screens with the texts the site really sends, in both languages:
// markup in a title shows as the characters it is, fields start at the
// leading edge, the testimonials carousel stops on whole cards, link labels
// carry one arrow, a signed-out student is asked to sign in, nothing slides
// under the floating WhatsApp button or past the screen's edge, and course
// cards take their own height.

#include "../demo-site/demo_site_process.h"

#include "live_app.h"
#include "shots.h"

#include "site/Chat.h"
#include "theme/AppFont.h"

#include "TestServer.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QQuickStyle>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using tavelin::test::TestServer;

namespace {

constexpr const char *json = "application/json";

QByteArray course(qint64 id, const QString &title, const QString &excerpt = {}, bool sale = false)
{
    QByteArray out = "{\"id\":" + QByteArray::number(id) + ",\"title\":\""
          + title.toUtf8().replace("\\", "\\\\").replace("\"", "\\\"") + "\",\"link\":\"https://site/course-"
          + QByteArray::number(id) + "/\"";
    if (!excerpt.isEmpty())
        out += ",\"excerpt\":\"" + excerpt.toUtf8() + "\"";
    if (sale)
        out += ",\"price\":{\"is_free\":false,\"regular\":5000,\"sale\":3500,\"current\":3500,\"currency\":\"EGP\","
               "\"intl\":120,\"intl_old\":160}";
    else
        out += ",\"price\":{\"is_free\":false,\"regular\":900,\"current\":900,\"currency\":\"EGP\"}";
    return out + "}";
}

// A catalogue server: these courses, no categories.
void serveCatalogue(TestServer &server, const QList<QByteArray> &courses)
{
    QByteArray body = "{\"courses\":[";
    for (qsizetype i = 0; i < courses.size(); ++i)
        body += (i ? "," : "") + courses[i];
    body += "]}";
    server.reply("GET", "/wp-json/tn-app/v1/courses", 200, body, json);
    server.reply("GET", "/wp-json/tn-app/v1/categories", 200, R"({"categories":[]})", json);
}

bool isA(QQuickItem *i, const char *cls)
{
    return i && i->inherits(cls);
}

QList<QQuickItem *> texts(QQuickItem *root)
{
    return test::findItems(root, [](QQuickItem *i) { return i->isVisible() && isA(i, "QQuickText"); });
}

// Seen by the student: visible, and not inside a transparent card (the
// catalogue keeps one to measure the tallest card).
bool seen(QQuickItem *i)
{
    if (!i->isVisible())
        return false;
    for (QQuickItem *p = i; p; p = p->parentItem()) {
        if (p->opacity() <= 0 && QString::fromLatin1(p->metaObject()->className()).contains(u"CourseCard"_qs))
            return false;
    }
    return true;
}

// A site text as shown: the direction marks the app may add are not
// characters the student reads.
QString withoutMarks(QString text)
{
    static const QString marks = QString::fromUtf16(u"\u200E\u200F\u061C\u2066\u2067\u2068\u2069\u202A\u202B\u202C\u202D\u202E");
    text.removeIf([](QChar c) { return marks.contains(c); });
    return text;
}

QRectF inWindow(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

struct App : test::LiveApp {
    App(const QString &site, Tab tab, QSize size) : test::LiveApp(site, tab)
    {
        if (!window)
            return;
        window->resize(size);
        window->show();
        (void)QTest::qWaitForWindowExposed(window); // the checks below wait for what they need
    }
};

} // namespace

class TestScreenText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    void cleanup()
    {
        test::setPreferences(std::nullopt, std::nullopt);
        L::setOverride(std::nullopt);
    }

    void markupInTitlesShowsAsWritten();
    void fieldsStartAtTheLeadingEdge_data();
    void fieldsStartAtTheLeadingEdge();
    void testimonialsStopOnWholeCards_data();
    void testimonialsStopOnWholeCards();
    void linkLabelsCarryOneArrow_data();
    void linkLabelsCarryOneArrow();
    void signedOutLessonAsksToSignIn_data();
    void signedOutLessonAsksToSignIn();
    void nothingUnderTheWhatsAppButton_data();
    void nothingUnderTheWhatsAppButton();
    void assistantButtonsStayOnScreen_data();
    void assistantButtonsStayOnScreen();
    void cardsTakeTheirOwnHeight();
    void cardFootersLineUp_data();
    void cardFootersLineUp();
};

void TestScreenText::markupInTitlesShowsAsWritten()
{
    test::setPreferences(u"dark"_qs, u"en"_qs);
    TestServer server;
    const QStringList titles{u"<b>x</b>"_qs, u"&lt;img src=x&gt;"_qs};
    serveCatalogue(server, {course(1, titles[0]), course(2, titles[1])});
    // A phone's width, tall enough for both cards to be made (a list makes
    // only the rows it shows).
    App app(server.url(), Tab::courses, {390, 2000});
    QVERIFY(app.window);
    QQuickItem *grid = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((grid = app.item(u"catalogueGrid"_qs)) && grid->property("count").toInt() == 2, 10000);
    for (const QString &title : titles) {
        // Each title is shown as the characters the site sent: no bold "x",
        // no picture, no entity turned into markup.
        QQuickItem *shown = nullptr;
        // Looked for in the whole window: at a phone's width the grid gives
        // way to a list.
        QTRY_VERIFY((shown = test::findItem(app.window->contentItem(), [&](QQuickItem *i) {
                         return i->isVisible() && isA(i, "QQuickText") && withoutMarks(i->property("text").toString()) == title;
                     })));
        // Drawn as the characters it is: as wide as the whole text, not one
        // bold "x" or an image.
        const QFontMetricsF metrics(shown->property("font").value<QFont>());
        QVERIFY2(shown->implicitWidth() >= metrics.horizontalAdvance(title) - 1,
                 qPrintable(u"%1: %2 < %3"_qs.arg(title).arg(shown->implicitWidth()).arg(metrics.horizontalAdvance(title))));
    }
}

void TestScreenText::fieldsStartAtTheLeadingEdge_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("field");
    for (const QString &lang : {u"ar"_qs, u"en"_qs})
        for (const QString &field : {u"loginInput"_qs, u"passwordInput"_qs, u"emailInput"_qs, u"catalogueSearch"_qs})
            QTest::addRow("%s %s", qPrintable(lang), qPrintable(field)) << lang << field;
}

void TestScreenText::fieldsStartAtTheLeadingEdge()
{
    QFETCH(QString, lang);
    QFETCH(QString, field);
    test::setPreferences(u"dark"_qs, lang);
    TestServer server;
    serveCatalogue(server, {course(1, u"One"_qs)});
    App app(server.url(), Tab::courses, {390, 844});
    QVERIFY(app.window);
    if (field == u"emailInput")
        app.router.push(Route::plain(Route::Kind::registration));
    else if (field != u"catalogueSearch")
        app.router.push(Route::plain(Route::Kind::login));
    QQuickItem *input = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(app.settled() && (input = app.item(field)), 10000);

    const int leading = lang == u"ar" ? Qt::AlignRight : Qt::AlignLeft;
    // The caret and typed text...
    QCOMPARE(input->property("effectiveHorizontalAlignment").toInt(), leading);
    // ...and the placeholder, drawn where the field is empty.
    const QString placeholder = input->property("placeholderText").toString();
    QQuickItem *hint = test::findItem(input, [&](QQuickItem *i) {
        return isA(i, "QQuickText") && i->property("text").toString() == placeholder;
    });
    QVERIFY(hint);
    QCOMPARE(hint->property("effectiveHorizontalAlignment").toInt(), leading);
    // Where it is drawn: at the field's leading side.
    const QRectF box = inWindow(input);
    const QRectF area = inWindow(hint);
    const qreal drawn = hint->property("contentWidth").toReal();
    const qreal middle = leading == Qt::AlignRight ? area.right() - drawn / 2 : area.left() + drawn / 2;
    QVERIFY2(leading == Qt::AlignRight ? middle > box.center().x() : middle < box.center().x(),
             qPrintable(u"placeholder centred at %1 in %2..%3"_qs.arg(middle).arg(box.left()).arg(box.right())));
}

void TestScreenText::testimonialsStopOnWholeCards_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("arabic") << u"ar"_qs;
    QTest::newRow("english") << u"en"_qs;
}

void TestScreenText::testimonialsStopOnWholeCards()
{
    QFETCH(QString, lang);
    test::setPreferences(u"dark"_qs, lang);
    DemoSite site;
    QVERIFY(site.ok());
    // Opened at phone size and widened to a desktop window, as a window is.
    App app(site.base(), Tab::home, {390, 844});
    QVERIFY(app.window);
    QQuickItem *pager = app.scrollUntil(u"homeSections"_qs, [&] { return app.anyItem(u"testimonialsPager"_qs); });
    QVERIFY(pager);
    app.window->resize(1280, 800);
    QTest::qWait(300);
    // Taken afresh at the new width: the home's rows are laid out again, and
    // scrolling may make them anew.
    QQuickItem *block = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (block = app.scrollUntil(u"homeSections"_qs, [&] { return app.item(u"testimonialsBlock"_qs); })), 20000);
    QPointer<QQuickItem> kept = block;
    pager = test::findItem(block, [](QQuickItem *i) { return i->objectName() == u"testimonialsPager"; });
    QVERIFY(pager);
    for (const int page : {0, 1, 0}) {
        QVERIFY(kept);
        block->setProperty("page", page);
        // Past the move's animation.
        QTest::qWait(700);
        auto *current = pager->property("currentItem").value<QQuickItem *>();
        QVERIFY(current);
        const QRectF card = current->mapRectToItem(pager, QRectF(0, 0, current->width(), current->height()));
        QVERIFY2(qAbs(card.left()) < 1 && qAbs(card.width() - pager->width()) < 1,
                 qPrintable(u"page %1: card at %2 wide %3 in %4"_qs.arg(page).arg(card.left()).arg(card.width()).arg(
                     pager->width())));
    }
}

void TestScreenText::linkLabelsCarryOneArrow_data()
{
    testimonialsStopOnWholeCards_data();
}

void TestScreenText::linkLabelsCarryOneArrow()
{
    QFETCH(QString, lang);
    test::setPreferences(u"dark"_qs, lang);
    DemoSite site;
    QVERIFY(site.ok());
    App app(site.base(), Tab::home, {390, 844});
    QVERIFY(app.window);
    // The site's label for the courses section ends in an arrow of its own.
    const QString label = lang == u"ar" ? u"كل الدورات"_qs : u"All courses"_qs;
    QQuickItem *link = app.scrollUntil(u"homeSections"_qs, [&] { return app.control(label); });
    QVERIFY(link);
    const QList<QQuickItem *> shown = texts(link);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->property("text").toString(), label);
}

void TestScreenText::signedOutLessonAsksToSignIn_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("id");
    for (const QString &lang : {u"ar"_qs, u"en"_qs}) {
        QTest::addRow("%s lesson", qPrintable(lang)) << lang << int(Route::Kind::lesson) << qint64(10102);
        QTest::addRow("%s quiz", qPrintable(lang)) << lang << int(Route::Kind::quiz) << qint64(10105);
    }
}

void TestScreenText::signedOutLessonAsksToSignIn()
{
    QFETCH(QString, lang);
    QFETCH(int, kind);
    QFETCH(qint64, id);
    test::setPreferences(u"dark"_qs, lang);
    DemoSite site;
    QVERIFY(site.ok());
    App app(site.base(), Tab::learning, {390, 844});
    QVERIFY(app.window);
    app.router.push(Route::of(Route::Kind(kind), id));
    QQuickItem *prompt = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(app.settled() && (prompt = app.item(u"signInPrompt"_qs)), 10000);
    const bool ar = lang == u"ar";
    const QString what = kind == int(Route::Kind::lesson) ? (ar ? u"الدرس"_qs : u"lesson"_qs)
                                                          : (ar ? u"الاختبار"_qs : u"quiz"_qs);
    // In the app's language, never the site's refusal or the error panel.
    QVERIFY(test::findItem(prompt, [&](QQuickItem *i) {
        return i->isVisible() && isA(i, "QQuickText") && i->property("text").toString().contains(what);
    }));
    test::saveShot(app.window, u"signed-out-%1-%2"_qs.arg(kind == int(Route::Kind::lesson) ? u"lesson"_qs : u"quiz"_qs, lang));
    QVERIFY(!app.control(ar ? u"حاول تاني"_qs : u"Try again"_qs));
    QVERIFY(!test::findItem(app.window->contentItem(), [](QQuickItem *i) {
        return i->isVisible() && i->property("text").toString().contains(u"enrol in the course"_qs);
    }));
    QQuickItem *button = app.control(ar ? u"تسجيل الدخول"_qs : u"Sign in"_qs);
    QVERIFY(button);
    QMetaObject::invokeMethod(button, "clicked");
    QTRY_VERIFY_WITH_TIMEOUT(app.settled() && app.item(u"loginView"_qs), 10000);
}

void TestScreenText::nothingUnderTheWhatsAppButton_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QSize>("size");
    for (const QString &lang : {u"ar"_qs, u"en"_qs})
        for (const QSize size : {QSize(390, 844), QSize(820, 1180), QSize(1280, 800)})
            QTest::addRow("%s %dx%d", qPrintable(lang), size.width(), size.height()) << lang << size;
}

void TestScreenText::nothingUnderTheWhatsAppButton()
{
    QFETCH(QString, lang);
    QFETCH(QSize, size);
    test::setPreferences(u"dark"_qs, lang);
    DemoSite site;
    QVERIFY(site.ok());
    App app(site.base(), Tab::home, size);
    QVERIFY(app.window);
    QQuickItem *list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = app.item(u"homeSections"_qs)) && list->property("count").toInt() > 3, 10000);
    QQuickItem *floating = app.item(u"whatsappButton"_qs);
    if (size.width() < 600) {
        // A phone has no room beside its blocks: the button is in the bar.
        QVERIFY(!floating);
        QVERIFY(app.item(u"barWhatsappButton"_qs));
        return;
    }
    QVERIFY(floating);
    const QRectF button = inWindow(floating);
    // Every block's content, scrolled past the button, keeps clear of its
    // column of the screen.
    int seen = 0;
    for (int step = 0; step < 40; ++step) {
        for (QQuickItem *content : app.items(u"blockContent"_qs)) {
            const QRectF r = inWindow(content);
            ++seen;
            QVERIFY2(r.right() <= button.left() || r.left() >= button.right(),
                     qPrintable(u"content %1..%2, button %3..%4"_qs.arg(r.left()).arg(r.right()).arg(button.left()).arg(
                         button.right())));
        }
        const qreal before = list->property("contentY").toReal();
        test::LiveApp::scrollTo(list, before + size.height() / 2);
        QTest::qWait(50);
        if (list->property("contentY").toReal() == before)
            break;
    }
    QVERIFY(seen > 5);
}

void TestScreenText::assistantButtonsStayOnScreen_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("theme");
    for (const QString &lang : {u"ar"_qs, u"en"_qs})
        for (const QSize size : {QSize(390, 844), QSize(820, 1180), QSize(1280, 800)})
            for (const QString &theme : {u"dark"_qs, u"light"_qs})
                QTest::addRow("%s %dx%d %s", qPrintable(lang), size.width(), size.height(), qPrintable(theme))
                    << lang << size << theme;
}

void TestScreenText::assistantButtonsStayOnScreen()
{
    QFETCH(QString, lang);
    QFETCH(QSize, size);
    QFETCH(QString, theme);
    test::setPreferences(theme, lang);
    L::setOverride(lang == u"en" ? Lang::en : Lang::ar);
    TestServer server;
    serveCatalogue(server, {});
    App app(server.url(), Tab::assistant, size);
    QVERIFY(app.window);
    QTRY_VERIFY_WITH_TIMEOUT(app.item(u"messages"_qs), 10000);
    // The apology with its WhatsApp button, and an answer with a long link label.
    ChatMessage apology;
    apology.id = QUuid::createUuid();
    apology.text = L::pick(u"حصلت مشكلة. جرّب تاني، أو كلّمنا على واتساب."_qs,
                           u"Something went wrong. Try again, or message us on WhatsApp."_qs);
    apology.links = {ChatLink{L::pick(u"واتساب"_qs, u"WhatsApp"_qs), u"https://wa.me/1"_qs, u"whatsapp"_qs}};
    ChatMessage answer;
    answer.id = QUuid::createUuid();
    answer.text = u"See"_qs;
    answer.links = {ChatLink{QString(u"Everything about the professional football coaching diploma "_qs).repeated(3),
                             u"https://site/x/"_qs, QString()},
                    ChatLink{u"OK"_qs, u"https://site/y/"_qs, u"primary"_qs}};
    app.model.appendChat(apology);
    app.model.appendChat(answer);
    QTest::qWait(500);
    const QList<QQuickItem *> buttons = test::findItems(app.window->contentItem(), [](QQuickItem *i) {
        return i->isVisible() && QString::fromLatin1(i->metaObject()->className()).startsWith(u"ChatButton"_qs);
    });
    test::saveShot(app.window, u"assistant-%1-%2-%3x%4"_qs.arg(lang, theme).arg(size.width()).arg(size.height()));
    QVERIFY(buttons.size() >= 3);
    for (QQuickItem *b : buttons) {
        const QRectF r = inWindow(b);
        QVERIFY2(r.left() >= 0 && r.right() <= size.width(),
                 qPrintable(u"%1 at %2..%3"_qs.arg(b->property("text").toString().left(20)).arg(r.left()).arg(r.right())));
    }
}

void TestScreenText::cardsTakeTheirOwnHeight()
{
    test::setPreferences(u"dark"_qs, u"en"_qs);
    TestServer server;
    serveCatalogue(server, {course(1, u"Short"_qs),
                            course(2, u"A much longer course title that takes two lines on a phone"_qs,
                                   u"And an excerpt long enough to wrap onto a second line of the card, too."_qs, true),
                            course(3, u"Third"_qs)});
    // A phone's width, tall enough for every card to be made.
    App app(server.url(), Tab::courses, {390, 2000});
    QVERIFY(app.window);
    QQuickItem *grid = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((grid = app.item(u"catalogueGrid"_qs)) && grid->property("count").toInt() == 3, 10000);
    QList<QQuickItem *> cards;
    // Looked for in the whole window: at a phone's width the first grid
    // gives way to a list.
    QTRY_VERIFY((cards = test::findItems(app.window->contentItem(), [](QQuickItem *i) {
                     return i->isVisible() && i->opacity() > 0 && QString::fromLatin1(i->metaObject()->className()).contains(u"CourseCard"_qs);
                 })).size() >= 2);
    QTest::qWait(200);
    cards = test::findItems(app.window->contentItem(), [](QQuickItem *i) {
        return i->isVisible() && i->opacity() > 0 && QString::fromLatin1(i->metaObject()->className()).contains(u"CourseCard"_qs);
    });
    QList<qreal> heights;
    for (QQuickItem *card : cards) {
        heights.append(card->height());
        // No blank band under a short card.
        QVERIFY2(card->height() <= card->implicitHeight() + 1,
                 qPrintable(u"%1 high for %2 of content"_qs.arg(card->height()).arg(card->implicitHeight())));
    }
    QVERIFY(*std::max_element(heights.begin(), heights.end()) > *std::min_element(heights.begin(), heights.end()));
}

void TestScreenText::cardFootersLineUp_data()
{
    QTest::addColumn<QSize>("size");
    // Three columns, where a struck regular price fits beside the price, and
    // two, where it wraps to a second line.
    QTest::newRow("wide") << QSize(1280, 800);
    QTest::newRow("tablet") << QSize(820, 1180);
}

void TestScreenText::cardFootersLineUp()
{
    QFETCH(QSize, size);
    test::setPreferences(u"dark"_qs, u"en"_qs);
    TestServer server;
    serveCatalogue(server, {course(1, u"Short"_qs),
                            course(2, u"A much longer course title that takes two lines"_qs,
                                   u"And an excerpt long enough to wrap onto a second line of the card."_qs, true),
                            course(3, u"Third"_qs, {}, true)});
    App app(server.url(), Tab::courses, size);
    QVERIFY(app.window);
    QQuickItem *grid = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((grid = app.item(u"catalogueGrid"_qs)) && grid->property("count").toInt() == 3, 10000);
    QTest::qWait(200);
    const QList<QQuickItem *> footers = test::findItems(grid, [](QQuickItem *i) {
        return seen(i) && i->objectName() == u"courseCardFooter";
    });
    QCOMPARE(footers.size(), 3);
    // Every card of the grid is as tall as the others, so a footer that
    // lines up with its neighbours starts as far from its card's top, and
    // "Details" sits as far from it: level with the price's first line,
    // struck-out regular price or not.
    auto cardOf = [](QQuickItem *i) {
        while (i && !QString::fromLatin1(i->metaObject()->className()).contains(u"CourseCard"_qs))
            i = i->parentItem();
        return i;
    };
    QList<qreal> tops, details;
    for (QQuickItem *f : footers) {
        QQuickItem *card = cardOf(f);
        QVERIFY(card);
        const qreal top = inWindow(card).top();
        tops.append(inWindow(f).top() - top);
        QQuickItem *label = test::findItem(f, [](QQuickItem *i) {
            return i->isVisible() && isA(i, "QQuickText") && i->property("text").toString() == u"Details";
        });
        QVERIFY(label);
        details.append(inWindow(label).top() - top);
    }
    for (int k = 1; k < footers.size(); ++k) {
        QCOMPARE(tops[k], tops.first());
        QCOMPARE(details[k], details.first());
    }
}

QTEST_MAIN(TestScreenText)
#include "tst_screen_text.moc"
