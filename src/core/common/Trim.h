#pragma once

#include <QString>
#include <QStringView>

namespace tavelin {

// Trims spaces and tabs only; line breaks and other white space stay. This
// is the site's own notion of "blank" for a typed login, a configured key or
// one gap of a fill-in-the-blank answer, narrower than QString::trimmed().
inline QString trimSpacesAndTabs(QStringView text)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace tavelin
