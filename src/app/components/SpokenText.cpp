#include "components/SpokenText.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace tavelin::app {

QString SpokenText::of(const QString &styled)
{
    if (styled.isEmpty())
        return {};
    // A newline in styled text is a line break on screen; in HTML it would
    // be white space.
    QString html = styled;
    html.replace(u"\r\n"_qs, u"<br>"_qs).replace(u'\n', u"<br>"_qs);
    QString plain = QTextDocumentFragment::fromHtml(html).toPlainText();
    QString out;
    out.reserve(plain.size());
    for (const QChar c : std::as_const(plain)) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out.append(u'\n');
        else if (c == QChar::Nbsp)
            out.append(u' ');
        else
            out.append(c);
    }
    // Lines keep their breaks; trailing spaces before a break say nothing.
    static const QRegularExpression spaceBeforeBreak(u" +\n"_qs);
    out.replace(spaceBeforeBreak, u"\n"_qs);
    return out.trimmed();
}

} // namespace tavelin::app
