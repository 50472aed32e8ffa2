/*
 * Defines the two fixed appearances, each built once on first call as a function-local static and
 * returned by reference, so every caller gets the same object for the rest of the process and
 * operator== can compare a held palette with either.
 */
#include "theme/Palette.h"

namespace tavelin::app {

namespace {
// Builds a colour from 0xRRGGBB with an opacity from 0 to 1: rgb(0x04182F, 0.80) is that colour at
// 80%. fromRgb sets full alpha, which setAlphaF then replaces.
QColor rgb(QRgb value, qreal opacity = 1)
{
    QColor c = QColor::fromRgb(value);
    c.setAlphaF(float(opacity));
    return c;
}
} // namespace

const Palette &Palette::dark()
{
    // Designated initialisers must follow the members' declaration order, and any member left out
    // keeps its default. The hero veils reuse the dark page colour at rising opacity, ending
    // opaque; both button stops are cyan, a flat fill.
    static const Palette p{
        .page = Brand::darkPage,
        .elevated = rgb(0x082441),
        .band = rgb(0x06203C),
        .card = rgb(0x16283E),
        .glass = rgb(0x0F2238),
        .line = rgb(0x1D2F44),
        .lineStrong = rgb(0x314254),
        .text = rgb(0xEAF4FB),
        .textSoft = rgb(0xB8D0E4),
        .muted = rgb(0x8FA9C2),
        .cyanText = rgb(0x6FD3F7),
        .turqText = rgb(0x2AD0C6),
        .chip = rgb(0x04182F, 0.93),
        .sale = rgb(0xF08676), // lighter than the site's #E2614F: 4.5:1 on cards and in sale pills
        .buttonFillStart = Brand::cyan,
        .buttonFillEnd = Brand::cyan,
        .buttonText = Brand::darkPage,
        .heroVeilTop = rgb(0x04182F, 0.80),
        .heroVeilMiddle = rgb(0x04182F, 0.90),
        .heroVeilBottom = rgb(0x04182F),
        .radiusSm = 10,
        .radiusMd = 16,
        .radiusLg = 20,
        .isDark = true,
    };
    return p;
}

const Palette &Palette::light()
{
    // The light veils reuse this page colour the same way; the button fill runs from navy to the
    // lighter navy, and the radii are smaller than in the dark set.
    static const Palette p{
        .page = rgb(0xF2F7FB),
        .elevated = rgb(0xFFFFFF),
        .band = rgb(0xFFFFFF),
        .card = rgb(0xFFFFFF),
        .glass = rgb(0xEAF1F7),
        .line = rgb(0xDBE4EF),
        .lineStrong = rgb(0xC2D0E2),
        .text = rgb(0x0B2545),
        .textSoft = rgb(0x2C4A6E),
        .muted = rgb(0x4A6786),
        .cyanText = rgb(0x0B6788),
        .turqText = rgb(0x00706A),
        .chip = rgb(0xFFFFFF, 0.95),
        .sale = rgb(0xB03226), // darker than the site's #C0392B: 4.5:1 in sale pills
        .buttonFillStart = Brand::navy,
        .buttonFillEnd = Brand::navyLit,
        .buttonText = rgb(0xFFFFFF),
        .heroVeilTop = rgb(0xF2F7FB, 0.90),
        .heroVeilMiddle = rgb(0xF2F7FB, 0.95),
        .heroVeilBottom = rgb(0xF2F7FB),
        .radiusSm = 8,
        .radiusMd = 12,
        .radiusLg = 16,
        .isDark = false,
    };
    return p;
}

} // namespace tavelin::app
