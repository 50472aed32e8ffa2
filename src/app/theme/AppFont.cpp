/*
 * Maps design weight names to face names of the bundled Cairo and Tajawal files, turns a face name
 * back into a QFont, and registers those files from resources; head and body chain a face lookup
 * into font.
 */
#include "theme/AppFont.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace tavelin::app {

QString AppFont::headFace(Weight weight)
{
    switch (weight) {
    case Heavy:
    case Black:
        return u"Cairo-ExtraBold"_qs;
    case SemiBold:
        return u"Cairo-SemiBold"_qs;
    case Regular:
    case Medium:
    case Light:
    case Thin:
    case UltraLight:
        return u"Cairo-Regular"_qs;
    // Bold, and any int from QML that is no enum value, gets the bold heading face.
    default:
        return u"Cairo-Bold"_qs;
    }
}

QString AppFont::bodyFace(Weight weight)
{
    switch (weight) {
    case Bold:
    case Heavy:
    case Black:
    case SemiBold:
        return u"Tajawal-Bold"_qs;
    case Medium:
        return u"Tajawal-Medium"_qs;
    // Lighter weights share the regular body face.
    default:
        return u"Tajawal-Regular"_qs;
    }
}

QFont AppFont::font(const QString &face, qreal size)
{
    // The static font files register one family per name with one weight
    // each, so a face is the family plus the weight of its file.
    const QString family = face.section(u'-', 0, 0);
    const QString style = face.section(u'-', 1);
    QFont f(family);
    // Rounded to whole pixels and never below 1, since setPixelSize does not accept less; 0.4
    // becomes 1, 13.5 becomes 14.
    f.setPixelSize(qMax(1, qRound(size)));
    if (style == u"ExtraBold")
        f.setWeight(QFont::ExtraBold);
    else if (style == u"Bold")
        f.setWeight(QFont::Bold);
    else if (style == u"SemiBold")
        f.setWeight(QFont::DemiBold);
    else if (style == u"Medium")
        f.setWeight(QFont::Medium);
    else
        f.setWeight(QFont::Normal);
    return f;
}

bool AppFont::loadBundledFonts()
{
    bool all = true;
    int count = 0;
    QDirIterator it(u":/fonts"_qs, {u"*.ttf"_qs}, QDir::Files);
    while (it.hasNext()) {
        if (QFontDatabase::addApplicationFont(it.next()) < 0)
            all = false;
        ++count;
    }
    // An empty font folder also counts as failure.
    return all && count > 0;
}

} // namespace tavelin::app
