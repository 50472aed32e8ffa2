// The design tables: width classes, font faces, the theme rule, palettes and
// the icon table.

#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Palette.h"
#include "theme/Theme.h"
#include "theme/WidthClass.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

#include <QtQml/qqmlextensionplugin.h>

// Qt Test suite for the theme layer: width breakpoints, the mapping from weight to font face,
// bundled fonts resolving from QML, the dark-mode rule, fixed palette values, and the icon table
// with its tinting. Each `_data` function builds a table whose columns its namesake test reads
// back by name with QFETCH, one run per row. The plugin import registers the Tavelin QML module so
// the engine in bundledFontsResolve can `import Tavelin` without finding it on disk.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin::app;

class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widthClass_data();
    void widthClass();
    void faces_data();
    void faces();
    void bundledFontsResolve();
    void resolveDark_data();
    void resolveDark();
    void palettes();
    void everySymbolHasAnIcon();
    void iconsAreTinted();
};

void TestTheme::widthClass_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("kind");
    // The rows sit on either side of the breakpoints at 600 and 840: 599.9 is still phone and 600
    // is already tablet, so each lower bound belongs to the wider class; 839.5 stays tablet.
    QTest::newRow("599.9") << 599.9 << int(WidthClass::phone);
    QTest::newRow("600") << 600.0 << int(WidthClass::tablet);
    QTest::newRow("839.5") << 839.5 << int(WidthClass::tablet);
    QTest::newRow("840") << 840.0 << int(WidthClass::wide);
    QTest::newRow("0") << 0.0 << int(WidthClass::phone);
}

void TestTheme::widthClass()
{
    QFETCH(qreal, width);
    QFETCH(int, kind);
    QCOMPARE(int(WidthClass::classify(width)), kind);
}

void TestTheme::faces_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("body");
    using F = AppFont;
    // Every weight gets a row. The head face first changes at SemiBold, so Medium still uses
    // Cairo-Regular, while the body face changes at Medium and uses Tajawal-Bold for everything
    // from SemiBold up.
    QTest::newRow("ultraLight") << int(F::UltraLight) << "Cairo-Regular" << "Tajawal-Regular";
    QTest::newRow("thin") << int(F::Thin) << "Cairo-Regular" << "Tajawal-Regular";
    QTest::newRow("light") << int(F::Light) << "Cairo-Regular" << "Tajawal-Regular";
    QTest::newRow("regular") << int(F::Regular) << "Cairo-Regular" << "Tajawal-Regular";
    QTest::newRow("medium") << int(F::Medium) << "Cairo-Regular" << "Tajawal-Medium";
    QTest::newRow("semibold") << int(F::SemiBold) << "Cairo-SemiBold" << "Tajawal-Bold";
    QTest::newRow("bold") << int(F::Bold) << "Cairo-Bold" << "Tajawal-Bold";
    QTest::newRow("heavy") << int(F::Heavy) << "Cairo-ExtraBold" << "Tajawal-Bold";
    QTest::newRow("black") << int(F::Black) << "Cairo-ExtraBold" << "Tajawal-Bold";
}

void TestTheme::faces()
{
    QFETCH(int, weight);
    QFETCH(QString, head);
    QFETCH(QString, body);
    QCOMPARE(AppFont::headFace(AppFont::Weight(weight)), head);
    QCOMPARE(AppFont::bodyFace(AppFont::Weight(weight)), body);
}

void TestTheme::bundledFontsResolve()
{
    // The fonts must be loaded first, or QFontInfo below would report whatever system family stood
    // in for Cairo or Tajawal.
    QVERIFY(AppFont::loadBundledFonts());
    // The screens name a weight from QML (`AppFont.head(13, AppFont.SemiBold)`):
    // evaluate the calls there, where a weight QML cannot see silently falls
    // back to the call's default.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Tavelin
        QtObject {
            property font headSemiBold: AppFont.head(13, AppFont.SemiBold)
            property font headBold: AppFont.head(15, AppFont.Bold)
            property font headHeavy: AppFont.head(15, AppFont.Heavy)
            property font headRegular: AppFont.head(15, AppFont.Regular)
            property font bodyRegular: AppFont.body(13, AppFont.Regular)
            property font bodyBold: AppFont.body(16, AppFont.Bold)
            property font bodyDefault: AppFont.body(16)
        })",
                      QUrl(u"qrc:/fonts-probe.qml"_qs));
    // create() returns null when the inline QML fails to compile, and the unique_ptr deletes the
    // object when the test returns.
    std::unique_ptr<QObject> fonts(component.create());
    QVERIFY2(fonts, qPrintable(component.errorString()));
    struct Case {
        const char *property;
        QString family;
        int weight;
    };
    // SemiBold is expected to reach Qt as QFont::DemiBold and Heavy as QFont::ExtraBold;
    // bodyDefault checks that omitting the weight gives Normal.
    const Case cases[] = {
        {"headSemiBold", u"Cairo"_qs, QFont::DemiBold},  {"headBold", u"Cairo"_qs, QFont::Bold},
        {"headHeavy", u"Cairo"_qs, QFont::ExtraBold},    {"headRegular", u"Cairo"_qs, QFont::Normal},
        {"bodyRegular", u"Tajawal"_qs, QFont::Normal},   {"bodyBold", u"Tajawal"_qs, QFont::Bold},
        {"bodyDefault", u"Tajawal"_qs, QFont::Normal},
    };
    for (const Case &c : cases) {
        // QFontInfo describes the font that was actually matched, not the one requested, so a lost
        // weight or a missing face shows up here as a wrong family or weight.
        const QFontInfo info(fonts->property(c.property).value<QFont>());
        QVERIFY2(info.family() == c.family && info.weight() == c.weight,
                 qPrintable(u"%1: %2 %3"_qs.arg(QString::fromLatin1(c.property), info.family()).arg(info.weight())));
    }
    // The size argument is a pixel size: 13 in the QML becomes pixelSize() 13.
    QCOMPARE(fonts->property("headSemiBold").value<QFont>().pixelSize(), 13);
}

void TestTheme::resolveDark_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("platformDark");
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << "dark" << false << true;
    QTest::newRow("light on a dark system") << "light" << true << false;
    QTest::newRow("system, dark") << "system" << true << true;
    QTest::newRow("system, light") << "system" << false << false;
    // Any name other than "dark" or "system", the empty string included, resolves to light even
    // when the platform is dark.
    QTest::newRow("unknown is light") << "blue" << true << false;
    QTest::newRow("empty is light") << "" << true << false;
}

void TestTheme::resolveDark()
{
    QFETCH(QString, theme);
    QFETCH(bool, platformDark);
    QFETCH(bool, dark);
    QCOMPARE(Theme::resolveDark(theme, platformDark), dark);
}

void TestTheme::palettes()
{
    const Palette &d = Palette::dark();
    const Palette &l = Palette::light();
    QVERIFY(d.isDark);
    QVERIFY(!l.isDark);
    QCOMPARE(d.page, QColor(u"#04182F"_qs));
    QCOMPARE(l.page, QColor(u"#F2F7FB"_qs));
    // The comparison is done in float, the type alphaF() returns.
    QCOMPARE(d.chip.alphaF(), 0.93f);
    QCOMPARE(l.buttonFillStart, QColor(u"#00367C"_qs));
    QCOMPARE(l.buttonFillEnd, QColor(u"#0A4F9E"_qs));
    // The dark button has a flat fill, because its start and end colours are equal, while the
    // light one runs between two colours.
    QCOMPARE(d.buttonFillStart, d.buttonFillEnd);
    // Dark corners are larger at every step: 10/16/20 against 8/12/16.
    QCOMPARE((QList<qreal>{d.radiusSm, d.radiusMd, d.radiusLg}), (QList<qreal>{10, 16, 20}));
    QCOMPARE((QList<qreal>{l.radiusSm, l.radiusMd, l.radiusLg}), (QList<qreal>{8, 12, 16}));
}

void TestTheme::everySymbolHasAnIcon()
{
    const QStringList symbols = IconProvider::symbols();
    // Checking for one known name keeps an empty list from passing the loop below with no
    // iterations.
    QVERIFY(symbols.contains(u"star.leadinghalf.filled"_qs));
    for (const QString &symbol : symbols) {
        const auto glyph = IconProvider::glyph(symbol);
        QVERIFY2(glyph, qPrintable(symbol));
        QVERIFY2(QFile::exists(glyph->file), qPrintable(symbol + u" → "_qs + glyph->file));
        if (!glyph->overlay.isEmpty())
            QVERIFY2(QFile::exists(glyph->overlay), qPrintable(glyph->overlay));
    }
    // An unknown name yields an empty result rather than a default glyph.
    QVERIFY(!IconProvider::glyph(u"no.such.symbol"_qs));
}

void TestTheme::iconsAreTinted()
{
    IconProvider provider;
    QSize size;
    // The colour travels in the image id as a query, with `#` written as `%23`; `size` is an
    // out-parameter and must come back equal to the requested 48×48.
    const QImage star = provider.requestImage(u"star.fill?color=%2330bef0"_qs, &size, QSize(48, 48));
    QCOMPARE(size, QSize(48, 48));
    // The middle of a filled star is the colour asked for.
    QCOMPARE(star.pixelColor(24, 26).rgb(), QColor(u"#30bef0"_qs).rgb());
    // An outline star is empty in the middle.
    const QImage outline = provider.requestImage(u"star?color=%2330bef0"_qs, &size, QSize(48, 48));
    // Alpha 0 means the pixel is fully transparent, so the outline draws nothing in the centre.
    QCOMPARE(outline.pixelColor(24, 26).alpha(), 0);
    // A filled circle or square keeps its check visible: the mark is cut
    // out of the fill, the fill around it stays.
    for (const QString &symbol : {u"checkmark.circle.fill"_qs, u"checkmark.square.fill"_qs}) {
        const QImage checked = provider.requestImage(symbol + u"?color=%2330bef0"_qs, &size, QSize(48, 48));
        // The check's corner (11, 14 of 24) and the fill above it.
        QVERIFY2(checked.pixelColor(22, 28).alpha() < 64, qPrintable(symbol));
        // The point (24, 12) lies in the fill above the check, so it must carry the requested
        // colour exactly.
        QCOMPARE(checked.pixelColor(24, 12).rgb(), QColor(u"#30bef0"_qs).rgb());
    }
}

// QTEST_MAIN provides the application object that the font database and the QML engine need before
// any test runs.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
