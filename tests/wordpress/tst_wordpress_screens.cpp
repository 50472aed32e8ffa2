// The app's articles screens against a real WordPress: the list reading on
// past WordPress's first page, an article older than that page, a
// password-protected article and an article with a picture in its body.

#include "content/ContentFeed.h"
#include "live_app.h"
#include "wordpress_site.h"

#include "TestServer.h"
#include "common/Lang.h"
#include "router/Route.h"
#include "theme/AppFont.h"

#include <QQuickStyle>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::test;

namespace {

Route articleRoute(qint64 id)
{
    return *Route::fromJson(QByteArray("{\"kind\":\"article\",\"id\":") + QByteArray::number(id) + "}");
}

} // namespace

class TestWordPressScreens : public QObject
{
    Q_OBJECT
    WordPressSite m_site;

private Q_SLOTS:
    void initTestCase()
    {
        m_site = WordPressSite::running();
        if (!m_site.ok())
            QSKIP("the test WordPress is not running (scripts/wordpress/site start; see the wordpress/start test)");
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    void cleanup()
    {
        setPreferences(std::nullopt, std::nullopt);
        L::setOverride(std::nullopt);
    }

    // WordPress gives thirty articles a page; scrolled to its end, the list
    // reads the next page (X-WP-TotalPages says there is one) and stops
    // when there is no more.
    void listReadsOnPastTheFirstPage()
    {
        setPreferences(std::nullopt, u"en"_qs);
        LiveApp live(m_site.url);
        QVERIFY(live.window);
        live.router.push(*Route::fromJson(R"({"kind":"articles"})"));
        QTRY_VERIFY(live.backing<ContentFeed>(u"articlesView"_qs));
        ContentFeed *feed = live.backing<ContentFeed>(u"articlesView"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 20000);
        QCOMPARE(feed->items()->count(), 30);
        QVERIFY(feed->hasMore());

        QQuickItem *grid = nullptr;
        QTRY_VERIFY((grid = live.item(u"articlesGrid"_qs)));
        const int published = m_site.content.value(u"published").toInt();
        QTRY_VERIFY_WITH_TIMEOUT((LiveApp::scrollTo(grid, 1e9), feed->items()->count() == published), 20000);
        QVERIFY(!feed->hasMore());
        QCOMPARE(feed->moreError(), QString());
        QVERIFY(feed->items()->column(u"id"_qs).contains(QString::number(m_site.id("old"))));
        // Still at the end, not thrown back to the top.
        QTRY_VERIFY(grid->property("contentY").toReal() > grid->height());
    }

    // An article past the first page opens from its id.
    void olderArticleOpens()
    {
        setPreferences(std::nullopt, u"ar"_qs);
        LiveApp live(m_site.url);
        live.router.push(articleRoute(m_site.id("old")));
        QTRY_VERIFY(live.backing<ContentFeed>(u"articleView"_qs));
        ContentFeed *feed = live.backing<ContentFeed>(u"articleView"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 20000);
        QCOMPARE(feed->post().title(), u"VO2max يعني إيه وليه مهم للعدائين؟"_qs);
        QTRY_VERIFY(live.item(u"htmlText"_qs));
    }

    // No body comes for a protected article: the screen says why and opens
    // it on the website, in the app's browser.
    void protectedArticle_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("button");
        QTest::newRow("en") << u"en"_qs << u"This article is protected by a password. Open it on the website."_qs
                            << u"Open on the website"_qs;
        QTest::newRow("ar") << u"ar"_qs << u"المقال ده محمي بكلمة سر. افتحه على الموقع."_qs << u"افتحه على الموقع"_qs;
    }

    void protectedArticle()
    {
        QFETCH(QString, lang);
        QFETCH(QString, notice);
        QFETCH(QString, button);
        setPreferences(std::nullopt, lang);
        LiveApp live(m_site.url);
        live.router.push(articleRoute(m_site.id("protected")));
        QTRY_VERIFY(live.backing<ContentFeed>(u"articleView"_qs));
        ContentFeed *feed = live.backing<ContentFeed>(u"articleView"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 20000);
        QTRY_VERIFY(live.item(u"protectedArticle"_qs));
        QQuickItem *box = live.item(u"protectedArticle"_qs);
        const QList<QQuickItem *> texts =
            findItems(box, [&](QQuickItem *i) { return i->property("text").toString() == notice; });
        QCOMPARE(texts.size(), 1);
        QVERIFY(!live.item(u"htmlText"_qs));

        const qsizetype before = live.router.stack(live.router.tab()).size();
        QVERIFY(live.tap(button));
        QTRY_COMPARE(live.router.stack(live.router.tab()).size(), before + 1);
        const Route top = live.router.stack(live.router.tab()).last();
        QCOMPARE(top.kind(), Route::Kind::web);
        QCOMPARE(top.url(), feed->post().link());
    }

    // The picture of the body shows where it stands, with its alternative
    // text as its name; a picture that is not on the web is left out.
    void pictureInTheBody()
    {
        setPreferences(std::nullopt, u"ar"_qs);
        LiveApp live(m_site.url);
        live.router.push(articleRoute(m_site.id("picture")));
        QTRY_VERIFY(live.backing<ContentFeed>(u"articleView"_qs));
        ContentFeed *feed = live.backing<ContentFeed>(u"articleView"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(feed->load()->status(), LoadState::Ready, 20000);
        QTRY_COMPARE(live.items(u"articlePicture"_qs).size(), 1);
        QQuickItem *picture = live.item(u"articlePicture"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1 /* Image.Ready */, 20000);
        QCOMPARE(picture->property("source").toUrl(), QUrl(m_site.content.value(u"pictureUrl").toString()));
        enableAccessibility();
        QCOMPARE(accessibleName(picture), u"مضمار جري أزرق"_qs);
        // Scaled to the column, its proportions kept.
        QQuickItem *body = live.item(u"articleBody"_qs);
        QVERIFY(picture->width() <= body->width());
        QVERIFY(qAbs(picture->height() / picture->width() - 540.0 / 960.0) < 0.02);
        // Text before and after it.
        const QList<QQuickItem *> runs = live.items(u"htmlText"_qs);
        QCOMPARE(runs.size(), 2);
        QVERIFY(runs[0]->mapToItem(body, QPointF()).y() < picture->mapToItem(body, QPointF()).y());
        QVERIFY(runs[1]->mapToItem(body, QPointF()).y() > picture->mapToItem(body, QPointF()).y());
    }
};

QTEST_MAIN(TestWordPressScreens)
#include "tst_wordpress_screens.moc"
