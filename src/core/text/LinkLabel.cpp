#include "text/LinkLabel.h"

#include <QChar>
#include <QList>

namespace tavelin::LinkLabel {

namespace {

bool isArrow(char32_t c)
{
    return (c >= 0x2190 && c <= 0x21FF)    // arrows
           || (c >= 0x27F0 && c <= 0x27FF) // supplemental arrows A
           || (c >= 0x2794 && c <= 0x27BF) // dingbat arrows
           || (c >= 0x2900 && c <= 0x297F) // supplemental arrows B
           || (c >= 0x2B00 && c <= 0x2B11) // heavy and white arrows
           || (c >= 0x2B60 && c <= 0x2BFF) // more arrows and arrowheads
           || (c >= 0x1F800 && c <= 0x1F8FF) // supplemental arrows C
           || c == 0x00AB || c == 0x00BB || c == 0x2039 || c == 0x203A // « » ‹ ›
           || c == 0x25B6 || c == 0x25B8 || c == 0x25BA || c == 0x25C0 || c == 0x25C2 || c == 0x25C4 // triangles
           || c == u'<' || c == u'>';
}

// The stem of an arrow typed with ASCII ("->", "=>", "<--").
bool isStem(char32_t c)
{
    return c == u'-' || c == u'=' || c == 0x2013 || c == 0x2014;
}

bool isSpace(char32_t c)
{
    return QChar::isSpace(c) || c == 0x200E || c == 0x200F || c == 0xFE0F;
}

} // namespace

QString withoutArrows(QStringView label)
{
    const QList<uint> all = label.toUcs4();
    qsizetype begin = 0, end = all.size();
    auto trim = [&] {
        while (begin < end && isSpace(all[begin]))
            ++begin;
        while (end > begin && isSpace(all[end - 1]))
            --end;
    };
    trim();
    // One arrow at each end, with its stem, and the space that set it apart.
    if (end > begin && isArrow(all[end - 1])) {
        const char32_t head = all[end - 1];
        while (end > begin && all[end - 1] == head)
            --end;
        while (end > begin && isStem(all[end - 1]))
            --end;
    }
    if (end > begin && isArrow(all[begin])) {
        const char32_t head = all[begin];
        while (begin < end && all[begin] == head)
            ++begin;
        while (begin < end && isStem(all[begin]))
            ++begin;
    }
    trim();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(all.constData()) + begin, end - begin);
}

} // namespace tavelin::LinkLabel
