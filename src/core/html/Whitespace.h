#pragma once

#include <QString>
#include <QStringView>

namespace tavelin::html {

// The whitespace of text extraction, as a browser's \s: ASCII blanks (tab,
// line feed, vertical tab, form feed, carriage return, space), no-break
// space, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and
// U+FEFF. Element::text() collapses the same set.
constexpr bool isWhitespace(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0d) || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 ||
           c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000 || c == 0xfeff;
}

// Each run of whitespace replaced by one space, then trimmed.
QString collapseWhitespace(QStringView text);

} // namespace tavelin::html
