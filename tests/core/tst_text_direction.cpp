#include "text/TextDirection.h"

#include <QTest>

using namespace tavelin;

// Visible names for the invisible controls, so a failing row reads.
static QString shown(QString s)
{
    s.replace(QChar(0x200E), u"<LRM>"_qs);
    s.replace(QChar(0x200F), u"<RLM>"_qs);
    s.replace(QChar(0x2066), u"<LRI>"_qs);
    s.replace(QChar(0x2067), u"<RLI>"_qs);
    s.replace(QChar(0x2069), u"<PDI>"_qs);
    return s;
}

class TestTextDirection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paragraphDirection_data();
    void paragraphDirection();
    void paragraphs();
    void forDisplay_data();
    void forDisplay();
    void firstStrongSkipsIsolates();
};

void TestTextDirection::paragraphDirection_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<bool>("neutral");
    QTest::addColumn<bool>("rightToLeft");

    QTest::newRow("arabic") << u"التغذية الرياضية"_qs << false << true;
    QTest::newRow("english") << u"Sports nutrition"_qs << true << false;
    // The whole paragraph decides, not its first letter.
    QTest::newRow("latin word first, arabic title") << u"VO2max يعني إيه وليه مهم للعدائين؟"_qs << false << true;
    QTest::newRow("arabic word first, english sentence") << u"الكابتن gave a talk on recovery after matches."_qs << true
                                                         << false;
    QTest::newRow("english sentence with one arabic word") << u"Ask about the دبلومة programme today."_qs << true
                                                           << false;
    // A tie is not a majority: left to right.
    QTest::newRow("tie") << u"abcd ابجد"_qs << true << false;
    // Diacritics and Arabic-Indic digits are not letters.
    QTest::newRow("diacritics do not count") << u"مَ ab"_qs << true << false;
    QTest::newRow("digits only, arabic app") << u"2024 - ١٢٣ (45%)"_qs << true << true;
    QTest::newRow("digits only, english app") << u"2024 - 45%"_qs << false << false;
    QTest::newRow("empty, arabic app") << QString() << true << true;
    QTest::newRow("emoji only, english app") << u"👋 ✓"_qs << false << false;
    QTest::newRow("hebrew") << u"שלום עולם, hi"_qs << false << true;
    // Letters beyond the basic plane are counted once each.
    QTest::newRow("mathematical latin letters") << u"𝐀𝐁𝐂 اب"_qs << true << false;
}

void TestTextDirection::paragraphDirection()
{
    QFETCH(QString, paragraph);
    QFETCH(bool, neutral);
    QFETCH(bool, rightToLeft);
    QCOMPARE(TextDirection::rightToLeft(paragraph, neutral), rightToLeft);
}

void TestTextDirection::paragraphs()
{
    const QString text = u"one\r\ntwo\nthree\u2029four\n"_qs;
    const QList<QStringView> parts = TextDirection::paragraphs(text);
    QStringList strings;
    for (QStringView p : parts)
        strings.append(p.toString());
    QCOMPARE(strings, (QStringList{u"one"_qs, u"two"_qs, u"three"_qs, u"four"_qs, QString()}));
    QCOMPARE(TextDirection::paragraphs(QString()).size(), 1);
}

void TestTextDirection::forDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString lrm(QChar(0x200E)), rlm(QChar(0x200F)), lri(QChar(0x2066)), rli(QChar(0x2067)), pdi(QChar(0x2069));

    // What the layout would do by itself is left alone.
    QTest::newRow("arabic") << u"التغذية الرياضية"_qs << u"التغذية الرياضية"_qs;
    QTest::newRow("english") << u"Questions? Contact us."_qs << u"Questions? Contact us."_qs;
    QTest::newRow("no letters") << u"2024 - 45%"_qs << u"2024 - 45%"_qs;
    QTest::newRow("empty") << QString() << QString();
    // A Latin-first Arabic title leads with a right-to-left mark.
    QTest::newRow("latin-first arabic title")
        << u"VO2max يعني إيه وليه مهم للعدائين؟"_qs << rlm + u"VO2max يعني إيه وليه مهم للعدائين؟"_qs;
    QTest::newRow("arabic-first english sentence") << u"الكابتن gave a talk on recovery."_qs
                                                   << lrm + u"الكابتن gave a talk on recovery."_qs;
    // Paragraphs that read the other way are isolated in their direction;
    // the breaks stay as written.
    QTest::newRow("english then arabic")
        << u"Questions? Contact us.\r\nأسئلة؟ كلمنا.\nThanks."_qs
        << u"Questions? Contact us.\r\n"_qs + rli + u"أسئلة؟ كلمنا."_qs + pdi + u"\nThanks."_qs;
    QTest::newRow("arabic then english")
        << u"أهلاً بيك\nWelcome, everyone."_qs << u"أهلاً بيك\n"_qs + lri + u"Welcome, everyone."_qs + pdi;
    // Blank paragraphs and those without letters follow the text; the first
    // paragraph with letters sets the direction of the whole.
    QTest::newRow("blank first paragraph")
        << u"\n2024\nVO2max يعني إيه؟"_qs << rlm + u"\n2024\nVO2max يعني إيه؟"_qs;
    QTest::newRow("digits follow the text") << u"Price list\n2024\n"_qs << u"Price list\n2024\n"_qs;
    QTest::newRow("digits before an arabic paragraph") << u"2024\nالأسعار"_qs << u"2024\nالأسعار"_qs;
    QTest::newRow("digits before a latin-first arabic paragraph")
        << u"2024\nVO2max يعني إيه؟"_qs << rlm + u"2024\nVO2max يعني إيه؟"_qs;
}

void TestTextDirection::forDisplay()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString out = TextDirection::forDisplay(text);
    QCOMPARE(shown(out), shown(expected));
    // Nothing but invisible controls was added.
    QString stripped;
    for (const char32_t c : out.toUcs4()) {
        if (!TextDirection::isDirectionControl(c))
            stripped += QString::fromUcs4(&c, 1);
    }
    QCOMPARE(stripped, text);
}

void TestTextDirection::firstStrongSkipsIsolates()
{
    QVERIFY(!TextDirection::firstStrongRightToLeft(u"VO2max يعني"_qs));
    QVERIFY(TextDirection::firstStrongRightToLeft(u"\u2066VO2\u2069 يعني"_qs));
    QVERIFY(!TextDirection::firstStrongRightToLeft(u"123 !"_qs));
}

QTEST_APPLESS_MAIN(TestTextDirection)
#include "tst_text_direction.moc"
