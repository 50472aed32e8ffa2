/*
 * Checks the table that gives each SitePage its Arabic and English site-relative paths. The
 * data-driven test compares both stored paths with expected values per page. It also checks that
 * the Arabic path percent-decodes to its readable form, uses lower-case hex, and that toString
 * matches the row tag. The other tests check that path(page, Lang) picks the matching column for
 * every page in allSitePages, and that every path starts with one slash and, except lostPassword,
 * ends with one.
 */
#include "site/SitePage.h"

#include <QTest>
#include <QUrl>

using namespace tavelin;

class TestSitePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paths_data();
    void paths();
    void pathChoosesByLanguage();
    void everyPathIsSiteRelative();
};

void TestSitePage::paths_data()
{
    // Row tags must equal toString(page), because paths() compares them with
    // QTest::currentDataTag(). Renaming a row breaks that check.
    QTest::addColumn<SitePage>("page");
    QTest::addColumn<QString>("ar");
    QTest::addColumn<QString>("reads"); // what the Arabic path spells once decoded
    QTest::addColumn<QString>("en");

    // Home needs no encoding, so the Arabic path and its decoded reading are the same string.
    QTest::newRow("home") << SitePage::home << u"/"_qs << u"/"_qs << u"/en/"_qs;
    QTest::newRow("instructors") << SitePage::instructors << u"/%d8%a7%d9%84%d9%85%d8%af%d8%b1%d8%a8%d9%88%d9%86/"_qs
                                 << u"/المدربون/"_qs << u"/en-instructors/"_qs;
    QTest::newRow("testimonials") << SitePage::testimonials
                                  << u"/%d8%a2%d8%b1%d8%a7%d8%a1-%d8%a7%d9%84%d8%af%d8%a7%d8%b1%d8%b3%d9%8a%d9%86/"_qs
                                  << u"/آراء-الدارسين/"_qs << u"/en-testimonials/"_qs;
    QTest::newRow("gallery") << SitePage::gallery << u"/%d8%a3%d9%84%d8%a8%d9%88%d9%85-%d8%a7%d9%84%d8%b5%d9%88%d8%b1/"_qs
                             << u"/ألبوم-الصور/"_qs << u"/en-gallery/"_qs;
    QTest::newRow("library") << SitePage::library << u"/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/"_qs << u"/المكتبة/"_qs
                             << u"/en-library/"_qs;
    QTest::newRow("verify") << SitePage::verify
                            << u"/%d8%a7%d9%84%d8%aa%d8%ad%d9%82%d9%82-%d9%85%d9%86-%d8%a7%d9%84%d8%b4%d9%87%d8%a7%d8%af%d8%a7%d8%aa-2/"_qs
                            << u"/التحقق-من-الشهادات-2/"_qs << u"/en-verify/"_qs;
    QTest::newRow("about") << SitePage::about << u"/%d9%85%d9%86-%d9%86%d8%ad%d9%86/"_qs << u"/من-نحن/"_qs
                           << u"/en-about/"_qs;
    QTest::newRow("board") << SitePage::board << u"/%d9%85%d8%ac%d9%84%d8%b3-%d8%a7%d9%84%d8%a5%d8%af%d8%a7%d8%b1%d8%a9/"_qs
                           << u"/مجلس-الإدارة/"_qs << u"/en-board/"_qs;
    // An ASCII Arabic slug decodes to itself, so ar and reads hold the same text.
    QTest::newRow("partnership") << SitePage::partnership << u"/partnership/"_qs << u"/partnership/"_qs
                                 << u"/en-partnership/"_qs;
    QTest::newRow("services") << SitePage::services << u"/%d8%ae%d8%af%d9%85%d8%a7%d8%aa%d9%86%d8%a7/"_qs << u"/خدماتنا/"_qs
                              << u"/en-services/"_qs;
    QTest::newRow("contact") << SitePage::contact << u"/%d8%aa%d9%88%d8%a7%d8%b5%d9%84-%d9%85%d8%b9%d9%86%d8%a7/"_qs
                             << u"/تواصل-معنا/"_qs << u"/en-contact/"_qs;
    // From here on, each page uses one path for both languages.
    QTest::newRow("privacy") << SitePage::privacy << u"/privacy-policy-tavelin/"_qs << u"/privacy-policy-tavelin/"_qs
                             << u"/privacy-policy-tavelin/"_qs;
    QTest::newRow("refund") << SitePage::refund << u"/refund-policy/"_qs << u"/refund-policy/"_qs << u"/refund-policy/"_qs;
    // This is the only path with a query and no trailing slash. everyPathIsSiteRelative makes this
    // single exception explicit.
    QTest::newRow("lostPassword") << SitePage::lostPassword << u"/wp-login.php?action=lostpassword"_qs
                                  << u"/wp-login.php?action=lostpassword"_qs << u"/wp-login.php?action=lostpassword"_qs;
    QTest::newRow("becomeInstructor") << SitePage::becomeInstructor << u"/instructor-registration-2/"_qs
                                      << u"/instructor-registration-2/"_qs << u"/instructor-registration-2/"_qs;
}

void TestSitePage::paths()
{
    QFETCH(SitePage, page);
    QFETCH(QString, ar);
    QFETCH(QString, reads);
    QFETCH(QString, en);

    QCOMPARE(tavelin::paths(page).ar, ar);
    QCOMPARE(tavelin::paths(page).en, en);
    // The stored slug spells the Arabic page name and is lower-case hex.
    QCOMPARE(QUrl::fromPercentEncoding(tavelin::paths(page).ar.toLatin1()), reads);
    // The whole path must already be lower-case. An escape written as %D8 rather than %d8, or any
    // upper-case ASCII letter, fails here.
    QCOMPARE(tavelin::paths(page).ar, tavelin::paths(page).ar.toLower());
    // The tag is Latin-1 text, so it is converted before comparing with the QString from toString.
    QCOMPARE(toString(page), QString::fromLatin1(QTest::currentDataTag()));
}

void TestSitePage::pathChoosesByLanguage()
{
    // Covers every page, not only those with rows, so a page added to allSitePages without a row
    // is still checked.
    for (SitePage page : allSitePages) {
        QCOMPARE(path(page, Lang::ar), tavelin::paths(page).ar);
        QCOMPARE(path(page, Lang::en), tavelin::paths(page).en);
    }
}

void TestSitePage::everyPathIsSiteRelative()
{
    // Fifteen matches the fifteen rows in paths_data. Adding a page means updating both.
    QCOMPARE(allSitePages.size(), std::size_t(15));
    for (SitePage page : allSitePages) {
        for (const QString &p : {tavelin::paths(page).ar, tavelin::paths(page).en}) {
            // A leading "//" would make a protocol-relative URL naming another host rather than a
            // path on this site.
            QVERIFY2(p.startsWith(u'/') && !p.startsWith(u"//"), qPrintable(p));
            // Only lostPassword carries a query and lacks the trailing slash.
            QCOMPARE(p.endsWith(u'/'), page != SitePage::lostPassword);
        }
    }
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestSitePage)
#include "tst_site_page.moc"
