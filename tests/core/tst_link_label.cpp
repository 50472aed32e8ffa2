/*
 * Table-driven check of LinkLabel::withoutArrows. Each row pairs a link label with the text
 * expected once the arrow-like marks at either end, and the whitespace around them, are removed.
 * The rows cover Arabic and English labels, Unicode and ASCII arrows, guillemets, a variation
 * selector and a triangle. Other rows must come back unchanged: an arrow inside the text, a
 * trailing single dash and an emoji.
 */
#include "text/LinkLabel.h"

#include <QTest>

using namespace tavelin;

class TestLinkLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutArrows_data();
    void withoutArrows();
};

void TestLinkLabel::withoutArrows_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    QTest::newRow("arabic, arrow after") << u"كل الدورات ←"_qs << u"كل الدورات"_qs;
    QTest::newRow("english, arrow after") << u"All courses →"_qs << u"All courses"_qs;
    QTest::newRow("arrow before") << u"← كل المدربين"_qs << u"كل المدربين"_qs;
    QTest::newRow("both ends") << u"→ More ←"_qs << u"More"_qs;
    QTest::newRow("no space") << u"All courses→"_qs << u"All courses"_qs;
    QTest::newRow("guillemets") << u"« Back"_qs << u"Back"_qs;
    QTest::newRow("doubled guillemet") << u"See all »»"_qs << u"See all"_qs;
    QTest::newRow("ascii arrow") << u"Read more ->"_qs << u"Read more"_qs;
    QTest::newRow("ascii double arrow") << u"<= Previous"_qs << u"Previous"_qs;
    QTest::newRow("heavy arrow with variation selector") << u"Start ➡️"_qs << u"Start"_qs;
    QTest::newRow("long arrow") << u"Explore ⟶"_qs << u"Explore"_qs;
    QTest::newRow("triangle") << u"Watch ▶"_qs << u"Watch"_qs;
    QTest::newRow("spaces around") << u"  كل الدورات  ←  "_qs << u"كل الدورات"_qs;
    // Arrows and dashes inside the label are the label's own.
    QTest::newRow("arrow inside") << u"Cairo → Giza trip"_qs << u"Cairo → Giza trip"_qs;
    // A lone trailing hyphen is kept, while the two-character forms "->" and "<=" above are
    // stripped.
    QTest::newRow("dash at the end stays") << u"Level 1 -"_qs << u"Level 1 -"_qs;
    QTest::newRow("no arrow") << u"All instructors"_qs << u"All instructors"_qs;
    // Stripping everything leaves an empty result, compared against a null QString; QString
    // equality treats null and empty as equal.
    QTest::newRow("only an arrow") << u"→"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("emoji kept") << u"Courses 🏃"_qs << u"Courses 🏃"_qs;
}

void TestLinkLabel::withoutArrows()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    QCOMPARE(LinkLabel::withoutArrows(label), expected);
}

// No application object is created, since withoutArrows needs no event loop.
QTEST_APPLESS_MAIN(TestLinkLabel)
#include "tst_link_label.moc"
