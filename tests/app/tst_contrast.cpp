// Every text the palettes colour can be read: 4.5:1 against what it is drawn
// on (3:1 for large text), in both themes. Fills drawn at an opacity are
// composed over the surface under them first, as the screen shows them.

#include "assistant/ChatPalette.h"
#include "theme/Palette.h"

#include <QColor>
#include <QTest>

#include <cmath>

using namespace tavelin::app;

namespace {

double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// `top` drawn at its own alpha times `opacity` over the opaque `under`.
QColor over(const QColor &top, const QColor &under, double opacity = 1)
{
    const double a = top.alphaF() * opacity;
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)), float(top.greenF() * a + under.greenF() * (1 - a)),
                            float(top.blueF() * a + under.blueF() * (1 - a)));
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textIsReadable_data();
    void textIsReadable();
};

void TestContrast::textIsReadable_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("minimum");

    for (const bool dark : {true, false}) {
        const Palette &p = dark ? Palette::dark() : Palette::light();
        const char *theme = dark ? "dark" : "light";
        auto row = [&](const QString &name, const QColor &ink, const QColor &ground, double minimum = 4.5) {
            QTest::newRow(qPrintable(QString::fromLatin1(theme) + u": "_qs + name)) << ink << ground << minimum;
        };
        const QList<std::pair<QString, QColor>> inks{{u"text"_qs, p.text},         {u"textSoft"_qs, p.textSoft},
                                                     {u"muted"_qs, p.muted},       {u"cyanText"_qs, p.cyanText},
                                                     {u"turqText"_qs, p.turqText}, {u"sale"_qs, p.sale}};
        const QColor botBubble = ChatPalette::botBubble(dark);
        const QList<std::pair<QString, QColor>> grounds{{u"page"_qs, p.page},   {u"elevated"_qs, p.elevated},
                                                        {u"band"_qs, p.band},   {u"card"_qs, p.card},
                                                        {u"glass"_qs, p.glass}, {u"assistant bubble"_qs, botBubble}};
        // Every text colour on every surface.
        for (const auto &[inkName, ink] : inks)
            for (const auto &[groundName, ground] : grounds)
                row(inkName + u" on "_qs + groundName, ink, ground);

        // Pills: their text on their own tinted fill, on the surfaces they sit
        // on (pages, bands and cards; never in a field or a bubble).
        for (const auto &[groundName, ground] : grounds.mid(0, 4)) {
            row(u"accent pill on "_qs + groundName, p.cyanText, over(withAlpha(Brand::cyan, 0.10), ground));
            row(u"turquoise pill on "_qs + groundName, p.turqText, over(withAlpha(Brand::turquoise, 0.10), ground));
            row(u"sale pill on "_qs + groundName, p.sale, over(withAlpha(p.sale, 0.16), ground));
            row(u"plain pill on "_qs + groundName, p.textSoft, p.glass);
        }
        // Buttons.
        row(u"primary button, start"_qs, p.buttonText, p.buttonFillStart);
        row(u"primary button, end"_qs, p.buttonText, p.buttonFillEnd);
        row(u"ghost button"_qs, p.text, p.glass);
        row(u"whatsapp-style button"_qs, p.turqText, over(withAlpha(Brand::turquoise, 0.11), p.page));
        // The assistant: the user's bubble, the header, the chat buttons.
        row(u"user bubble"_qs, Qt::white, ChatPalette::userBubble(dark));
        row(u"assistant header title"_qs, Qt::white, ChatPalette::brandEnd(dark));
        row(u"assistant header line"_qs, over(withAlpha(Qt::white, 0.85), ChatPalette::brandEnd(dark)),
            ChatPalette::brandEnd(dark));
        row(u"whatsapp chat button"_qs, Brand::darkPage, Brand::whatsapp);
        row(u"primary chat button"_qs, Qt::white, ChatPalette::brandEnd(dark));
        // The active category pill of the catalogue.
        row(u"active filter pill"_qs, Brand::darkPage, Brand::cyan);
        // Badges laid over a course's picture, whatever the picture: the
        // category and the discount on their chip.
        for (const QColor &photo : {QColor(Qt::white), QColor(Qt::black), QColor(0x30, 0xBE, 0xF0)}) {
            row(u"badge on a picture "_qs + photo.name(), p.cyanText, over(p.chip, photo));
        }
    }
}

void TestContrast::textIsReadable()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(double, minimum);
    const double ratio = contrast(ink, ground);
    QVERIFY2(ratio >= minimum, qPrintable(u"%1 on %2: %3:1"_qs.arg(ink.name(), ground.name()).arg(ratio, 0, 'f', 2)));
}

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
