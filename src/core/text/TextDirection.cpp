/*
 * Judges the reading direction of each paragraph of site text and prepares that text for a
 * plain-text view. Code points come from forEachCodePoint, which joins surrogate pairs.
 * countLetters sets right-to-left letters against left-to-right ones, and rightToLeft and
 * forDisplay both decide by that count. forDisplay splits the text with paragraphs and wraps each
 * paragraph whose direction differs from the text's in an isolate, keeping every break as written.
 * It then asks firstStrongRightToLeft whether a leading mark is still needed.
 */
#include "text/TextDirection.h"

#include <QChar>

#include <optional>

namespace tavelin::TextDirection {

namespace {

constexpr char16_t leftToRightMark = 0x200E;
constexpr char16_t rightToLeftMark = 0x200F;
constexpr char16_t leftToRightIsolate = 0x2066;
constexpr char16_t rightToLeftIsolate = 0x2067;
constexpr char16_t popIsolate = 0x2069;

bool isParagraphBreak(QChar c)
{
    return c == u'\n' || c == QChar::ParagraphSeparator;
}

template <class Visit> void forEachCodePoint(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A high surrogate without a low one after it is passed on by itself, as its own code unit
        // value.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        // A visitor that returns false ends the walk, which lets firstStrongRightToLeft stop at
        // its deciding letter.
        if (!visit(c))
            return;
    }
}

} // namespace

bool isDirectionControl(char32_t c)
{
    // 0x061C is the Arabic letter mark; 202A–202E are the embeddings and overrides, and 2066–2069
    // are the isolates and their pop.
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

namespace {

// Letters, letter numbers (Roman numerals) and the circled letters. Digits,
// of any script, and the combining vowel signs are not counted.
bool isLetter(char32_t c)
{
    return QChar::isLetter(c) || QChar::category(c) == QChar::Number_Letter || (c >= 0x24B6 && c <= 0x24E9);
}

struct LetterCounts {
    qsizetype rightToLeft = 0;
    qsizetype other = 0;
    bool any() const { return rightToLeft > 0 || other > 0; }
};

LetterCounts countLetters(QStringView paragraph)
{
    LetterCounts counts;
    forEachCodePoint(paragraph, [&](char32_t c) {
        if (!isLetter(c))
            return true;
        // Letters with any other direction are counted on neither side.
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
            ++counts.rightToLeft;
            break;
        case QChar::DirL:
            ++counts.other;
            break;
        default:
            break;
        }
        return true;
    });
    return counts;
}

} // namespace

bool rightToLeft(QStringView paragraph, bool neutral)
{
    const LetterCounts counts = countLetters(paragraph);
    if (!counts.any())
        return neutral;
    // A tie reads left to right.
    return counts.rightToLeft > counts.other;
}

QList<QStringView> paragraphs(QStringView text)
{
    QList<QStringView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isParagraphBreak(text[i]))
            continue;
        qsizetype end = i;
        // Only a CR directly before a line feed is trimmed, so "a\r\nb" gives "a" and "b". A CR
        // before a paragraph separator stays in its paragraph.
        if (text[i] == u'\n' && end > start && text[end - 1] == u'\r')
            --end;
        out.append(text.sliced(start, end - start));
        start = i + 1;
    }
    // The piece after the last break is always added, so "" gives one empty paragraph and a
    // trailing break gives an empty last one.
    out.append(text.sliced(start));
    return out;
}

bool firstStrongRightToLeft(QStringView text)
{
    // Counts the isolates still open; a pop with none open is ignored rather than taking the count
    // below zero.
    int isolates = 0;
    bool result = false;
    forEachCodePoint(text, [&](char32_t c) {
        switch (QChar::direction(c)) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++isolates;
            return true;
        case QChar::DirPDI:
            if (isolates > 0)
                --isolates;
            return true;
        case QChar::DirL:
            if (isolates > 0)
                return true;
            // The first strong letter outside any isolate ends the walk. A text with no such
            // letter leaves the result false.
            result = false;
            return false;
        case QChar::DirR:
        case QChar::DirAL:
            if (isolates > 0)
                return true;
            result = true;
            return false;
        default:
            return true;
        }
    });
    return result;
}

QString forDisplay(QStringView text)
{
    const QList<QStringView> parts = paragraphs(text);
    // The text's own direction is that of its first paragraph with letters;
    // blank paragraphs and those of digits or symbols only follow it.
    QList<std::optional<bool>> directions;
    directions.reserve(parts.size());
    std::optional<bool> base;
    for (QStringView part : parts) {
        const LetterCounts counts = countLetters(part);
        // nullopt marks a paragraph without letters. base stays unset until the first paragraph
        // that has letters.
        directions.append(counts.any() ? std::optional(counts.rightToLeft > counts.other) : std::nullopt);
        if (!base)
            base = directions.last();
    }
    // Without a letter there is nothing to read one way or the other.
    if (!base)
        return text.toString();
    const bool textRtl = *base;

    QString out;
    // Leaves room for an isolate and its pop around each paragraph, plus one leading mark.
    out.reserve(text.size() + 2 * parts.size() + 1);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts[i];
        // Paragraphs without letters, and those that match the text's direction, are never
        // wrapped.
        const bool isolated = directions[i] && *directions[i] != textRtl;
        if (isolated)
            out += QChar(*directions[i] ? rightToLeftIsolate : leftToRightIsolate);
        out += part;
        if (isolated)
            out += QChar(popIsolate);
        // The break itself, as the text wrote it.
        const qsizetype partStart = part.data() - text.data();
        const qsizetype breakStart = partStart + part.size();
        const qsizetype next = i + 1 < parts.size() ? parts[i + 1].data() - text.data() : text.size();
        out += text.sliced(breakStart, next - breakStart);
    }
    // For "VO2max يعني إيه؟", five Latin letters against seven Arabic ones make the text right to
    // left. Its first strong letter is V, however, so a right-to-left mark goes in front. Text
    // already led by a letter of its own direction gets no mark.
    if (firstStrongRightToLeft(out) != textRtl)
        out.prepend(QChar(textRtl ? rightToLeftMark : leftToRightMark));
    return out;
}

} // namespace tavelin::TextDirection
