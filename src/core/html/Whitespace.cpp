#include "html/Whitespace.h"

namespace tavelin::html {

// Defers each space until the next non-whitespace character and skips it while the output is
// empty, so "  a \t b  " becomes "a b".
QString collapseWhitespace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool pending = false;
    for (const QChar c : text) {
        if (isWhitespace(c.unicode())) {
            pending = true;
            continue;
        }
        if (pending && !out.isEmpty())
            out.append(u' ');
        pending = false;
        out.append(c);
    }
    return out;
}

} // namespace tavelin::html
