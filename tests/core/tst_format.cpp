#include "common/Lang.h"
#include "json/Decoder.h"
#include "net/Preferences.h"
#include "json/Writer.h"
#include "text/Format.h"

#include <QTest>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QDateTime>

#include <clocale>
#include <cmath>
#include <string>
#include <limits>

using namespace tavelin;

class TestFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { L::setOverride(std::nullopt); }

    void amount_data();
    void amount();
    void money_data();
    void money();
    void hours_data();
    void hours();
    void clock_data();
    void clock();
    void rating_data();
    void rating();
    void numbersIgnoreTheMachineLocale();
    void languageSetting_data();
    void languageSetting();
    void languageChangeInsideOneClockTick();
};

void TestFormat::amount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << 1500.0 << u"1,500"_qs;
    QTest::newRow("small whole") << 250.0 << u"250"_qs;
    QTest::newRow("negative whole") << -2000.0 << u"-2,000"_qs;
    QTest::newRow("millions") << 1234567.0 << u"1,234,567"_qs;
    QTest::newRow("negative zero") << -0.0 << u"0"_qs;
    QTest::newRow("fraction, no grouping") << 1500.5 << u"1500.50"_qs;
    QTest::newRow("half") << 0.5 << u"0.50"_qs;
    QTest::newRow("two decimals rounded") << 49.999 << u"50.00"_qs;
    QTest::newRow("largest 64-bit range edge") << -9223372036854775808.0 << u"-9,223,372,036,854,775,808"_qs;
    QTest::newRow("beyond 64 bits") << 1e19 << u"10,000,000,000,000,000,000"_qs;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QString();
    QTest::newRow("nan") << std::nan("") << QString();
}

void TestFormat::amount()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Format::amount(value), text);
}

void TestFormat::money_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<std::optional<QString>>("currency");
    QTest::addColumn<QString>("arabic");
    QTest::addColumn<QString>("english");
    QTest::newRow("no code") << 1500.0 << std::optional<QString>() << u"1,500 ج.م"_qs << u"1,500 EGP"_qs;
    QTest::newRow("EGP") << 300.0 << std::optional<QString>(u"EGP"_qs) << u"300 ج.م"_qs << u"300 EGP"_qs;
    QTest::newRow("USD") << 49.9 << std::optional<QString>(u"USD"_qs) << u"49.90 $"_qs << u"49.90 $"_qs;
    QTest::newRow("lower-case code kept") << 10.0 << std::optional<QString>(u"egp"_qs) << u"10 egp"_qs << u"10 egp"_qs;
    QTest::newRow("other code") << 5.25 << std::optional<QString>(u"SAR"_qs) << u"5.25 SAR"_qs << u"5.25 SAR"_qs;
}

void TestFormat::money()
{
    QFETCH(double, value);
    QFETCH(std::optional<QString>, currency);
    QFETCH(QString, arabic);
    QFETCH(QString, english);
    L::setOverride(Lang::ar);
    QCOMPARE(Format::money(value, currency), arabic);
    L::setOverride(Lang::en);
    QCOMPARE(Format::money(value, currency), english);
}

void TestFormat::hours_data()
{
    using OI = std::optional<qint64>;
    QTest::addColumn<std::optional<Duration>>("duration");
    QTest::addColumn<QString>("arabic");
    QTest::addColumn<QString>("english");
    auto d = [](OI h, OI m) { return std::optional<Duration>(Duration{h, m}); };
    QTest::newRow("missing") << std::optional<Duration>() << QString() << QString();
    QTest::newRow("nothing in it") << d({}, {}) << QString() << QString();
    QTest::newRow("1 hour, no minutes") << d(1, {}) << u"1 ساعة"_qs << u"1 hours"_qs;
    QTest::newRow("0 hours, no minutes") << d(0, {}) << QString() << QString();
    QTest::newRow("0 and 0") << d(0, 0) << QString() << QString();
    QTest::newRow("45 minutes") << d(0, 45) << u"45 دقيقة"_qs << u"45 min"_qs;
    QTest::newRow("minutes, hours missing") << d({}, 20) << u"20 دقيقة"_qs << u"20 min"_qs;
    QTest::newRow("2h 30m") << d(2, 30) << u"2 س 30 د"_qs << u"2h 30m"_qs;
    QTest::newRow("3h 0m") << d(3, 0) << u"3 ساعة"_qs << u"3 hours"_qs;
    QTest::newRow("no grouping") << d(1200, {}) << u"1200 ساعة"_qs << u"1200 hours"_qs;
    QTest::newRow("negative hours, minutes") << d(-1, 5) << u"5 دقيقة"_qs << u"5 min"_qs;
}

void TestFormat::hours()
{
    QFETCH(std::optional<Duration>, duration);
    QFETCH(QString, arabic);
    QFETCH(QString, english);
    L::setOverride(Lang::ar);
    QCOMPARE(Format::hours(duration), arabic);
    L::setOverride(Lang::en);
    QCOMPARE(Format::hours(duration), english);
}

void TestFormat::clock_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << u"0:00"_qs;
    QTest::newRow("59") << qint64(59) << u"0:59"_qs;
    QTest::newRow("75") << qint64(75) << u"1:15"_qs;
    QTest::newRow("3599") << qint64(3599) << u"59:59"_qs;
    QTest::newRow("3600") << qint64(3600) << u"1:00:00"_qs;
    QTest::newRow("3725") << qint64(3725) << u"1:02:05"_qs;
    QTest::newRow("long") << qint64(100 * 3600 + 61) << u"100:01:01"_qs;
    QTest::newRow("negative") << qint64(-5) << u"0:00"_qs;
}

void TestFormat::clock()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(Format::clock(seconds), text);
}

void TestFormat::rating_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("4.25 up") << 4.25 << u"4.3"_qs;
    QTest::newRow("4.0") << 4.0 << u"4"_qs;
    QTest::newRow("4.96 carries") << 4.96 << u"5"_qs;
    QTest::newRow("decimal half, binary below") << 4.35 << u"4.4"_qs;
    QTest::newRow("decimal half 0.05") << 0.05 << u"0.1"_qs;
    QTest::newRow("below half") << 4.249 << u"4.2"_qs;
    QTest::newRow("carry through nines") << 99.95 << u"100"_qs;
    QTest::newRow("zero") << 0.0 << u"0"_qs;
    QTest::newRow("negative away from zero") << -1.25 << u"-1.3"_qs;
    QTest::newRow("tiny negative") << -0.01 << u"0"_qs;
    QTest::newRow("nan") << std::nan("") << QString();
}

void TestFormat::rating()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Format::rating(value), text);
}

// A student's machine may use a comma as the decimal mark; what the core
// writes (prices, clocks, JSON) must not change with it. ./test also runs the
// whole core suite under these locales.
void TestFormat::numbersIgnoreTheMachineLocale()
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    int tried = 0;
    for (const char *name : {"de_DE.UTF-8", "ar_EG.UTF-8"}) {
        if (!std::setlocale(LC_ALL, name))
            continue;
        ++tried;
        L::setOverride(Lang::en);
        QCOMPARE(Format::amount(1500.5), u"1500.50"_qs);
        QCOMPARE(Format::money(49.9, u"USD"_qs), u"49.90 $"_qs);
        QCOMPARE(Format::amount(1e20), u"100,000,000,000,000,000,000"_qs);
        QCOMPARE(Format::rating(4.25), u"4.3"_qs);
        QCOMPARE(Format::clock(3725), u"1:02:05"_qs);

        json::Writer w;
        w.beginArray();
        w.value(4.9);
        w.value(0.1 + 0.2);
        w.value(1e-7);
        w.endArray();
        QCOMPARE(w.bytes(), QByteArray("[4.9,0.30000000000000004,1e-07]"));
        QCOMPARE(json::decode<QList<double>>(w.bytes()), std::optional(QList<double>{4.9, 0.1 + 0.2, 1e-7}));
    }
    std::setlocale(LC_ALL, before.c_str());
    if (!tried)
        QSKIP("neither de_DE.UTF-8 nor ar_EG.UTF-8 is installed (scripts/install-deps generates them)");
}

// Only "en" exactly gives English texts, and only "ar" exactly (or nothing
// stored) gives right-to-left layout: a value the app never writes falls to
// Arabic texts laid out left to right.
void TestFormat::languageSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("nothing stored") << QVariant() << u"عربي"_qs << true;
    QTest::newRow("ar") << QVariant(u"ar"_qs) << u"عربي"_qs << true;
    QTest::newRow("en") << QVariant(u"en"_qs) << u"English"_qs << false;
    QTest::newRow("fr") << QVariant(u"fr"_qs) << u"عربي"_qs << false;
    QTest::newRow("EN") << QVariant(u"EN"_qs) << u"عربي"_qs << false;
}

void TestFormat::languageSetting()
{
    QFETCH(QVariant, stored);
    Preferences prefs;
    const QString before = prefs.lang();
    if (stored.isValid())
        prefs.setLang(stored.toString());
    else
        QSettings(prefs.fileName(), QSettings::IniFormat).remove(u"lang"_qs);

    const QString text = L::pick(u"عربي"_qs, u"English"_qs);
    const bool rightToLeft = L::isRightToLeft();
    const Lang lang = L::lang();
    // Read afresh every time: a change shows at once.
    prefs.setLang(u"en"_qs);
    const QString afterChange = L::pick(u"عربي"_qs, u"English"_qs);
    prefs.setLang(before);

    QTEST(text, "text");
    QTEST(rightToLeft, "rightToLeft");
    QVERIFY(lang == (text == u"English" ? Lang::en : Lang::ar));
    QCOMPARE(afterChange, u"English"_qs);
}

// A file system that stamps times by the second leaves "lang=ar" and
// "lang=en" written within one second with the same time and size: the
// change must still show.
void TestFormat::languageChangeInsideOneClockTick()
{
    Preferences prefs;
    const QString before = prefs.lang();
    prefs.setLang(u"ar"_qs);
    QCOMPARE(L::storedLang(), u"ar"_qs);
    const QDateTime stamp = QFileInfo(prefs.fileName()).lastModified();

    prefs.setLang(u"en"_qs);
    QFile file(prefs.fileName());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QFileInfo(prefs.fileName()).lastModified(), stamp);
    QCOMPARE(L::storedLang(), u"en"_qs);

    // Another process (tavelin-cli) switches it back inside the same tick:
    // neither the file's time nor its size moves, and it still shows.
    {
        QSettings other(prefs.fileName(), QSettings::IniFormat);
        other.setValue(u"lang"_qs, u"ar"_qs);
        other.sync();
    }
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    QTRY_COMPARE_WITH_TIMEOUT(L::storedLang(), u"ar"_qs, 1000);
    prefs.setLang(before);
}

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
