#include "web/HtmlTextRenderer.h"

#include "AppContext.h"
#include "text/TextDirection.h"
#include "theme/AppFont.h"
#include "web/HtmlTextDocument.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

namespace tavelin::app {

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: // line feed
    case 0x000B: // vertical tab
    case 0x000C: // form feed
    case 0x000D: // carriage return
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator (what ends a block in QTextDocument)
        return true;
    default:
        return false;
    }
}

// The importer applies no rule to the body of a fragment that has no body
// element, so the body's colour is given to every run that has no colour of
// its own (its font and size come from the document's default font).
void applyBodyColour(QTextDocument &doc, bool dark)
{
    const QColor body(HtmlTextDocument::bodyColour(dark));
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush))
                continue;
            QTextCharFormat coloured;
            coloured.setForeground(body);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(coloured);
        }
    }
}

// The style sheet names faces ("Tajawal-Regular", "Cairo-Bold"); the bundled
// files register families ("Tajawal", "Cairo") with one weight per file.
// Runs whose family is one of our face names get the family and the weight of
// that face; a run made bold by its markup stays bold.
void applyFaces(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QStringList families = format.fontFamilies().toStringList();
            if (families.isEmpty())
                continue;
            const QString face = families.first();
            if (face != u"Tajawal-Regular" && face != u"Cairo-Bold")
                continue;
            const QFont font = AppFont::font(face, 16);
            QTextCharFormat mapped;
            mapped.setFontFamilies(QStringList{font.family()});
            if (format.fontWeight() < font.weight())
                mapped.setFontWeight(font.weight());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(mapped);
        }
    }
}

// Every block (paragraph, heading, list item, cell) reads in its own
// direction, judged by its own letters (TextDirection): an English paragraph
// in an Arabic article ends in its full stop, not starts with it. It starts
// at the app's leading edge whichever way it reads: the importer does not
// apply the style sheet's direction, and "start" alignment is the app's
// leading edge here. Lines are 5 points apart beyond their natural height.
void applyBlockLayout(QTextDocument &doc, bool rightToLeft)
{
    QTextCursor cursor(&doc);
    const Qt::Alignment leading = (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const bool blockRtl = TextDirection::rightToLeft(block.text(), rightToLeft);
        format.setLayoutDirection(blockRtl ? Qt::RightToLeft : Qt::LeftToRight);
        const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
        const Qt::Alignment vertical = format.alignment() & Qt::AlignVertical_Mask;
        // Only the default (leading) alignment follows the app; centred,
        // justified and explicitly right blocks keep theirs, on the side the
        // markup named whatever the block's direction.
        if (!format.hasProperty(QTextFormat::BlockAlignment) || horizontal == Qt::AlignLeft)
            format.setAlignment(leading | vertical);
        else if (horizontal == Qt::AlignRight)
            format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute | vertical);
        format.setLineHeight(5, QTextBlockFormat::LineDistanceHeight);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

void removeImages(QTextDocument &doc)
{
    // `display:none` keeps most images out; an image inside a table cell or
    // a list can still come through, and an image without its picture is an
    // empty square.
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.lastBlock(); block.isValid(); block = block.previous()) {
        QList<QPair<int, int>> images;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images.append({it.fragment().position(), it.fragment().length()});
        }
        for (auto i = images.crbegin(); i != images.crend(); ++i) {
            cursor.setPosition(i->first);
            cursor.setPosition(i->first + i->second, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
}

// A paragraph left with nothing in it (it held only an image) takes no room,
// as a browser draws an empty paragraph: without this an article shows a
// blank band where a picture from an address the app does not load stood.
// A paragraph holding a no-break space is the author's blank line and stays,
// so does a rule; table cells and list items keep their place.
void removeEmptyBlocks(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    for (QTextBlock block = doc.lastBlock(); block.isValid();) {
        const QTextBlock previous = block.previous();
        cursor.setPosition(block.position());
        if (block.length() == 1 && previous.isValid() && !block.textList() && !cursor.currentTable()
            && !block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)
            && !QTextCursor(previous).currentTable()) {
            // Joined to the paragraph before it, which keeps its own format.
            cursor.setPosition(block.position() - 1);
            cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        block = previous;
    }
}

void removeTrailingLineBreaks(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    // The document's own final separator is not part of its text.
    for (int end = doc.characterCount() - 1; end > 0 && isLineBreak(doc.characterAt(end - 1)); --end) {
        cursor.setPosition(end);
        cursor.deletePreviousChar();
    }
}

} // namespace

HtmlTextRenderer::HtmlTextRenderer(QObject *parent) : QObject(parent) {}

HtmlTextRenderer::~HtmlTextRenderer() = default;

void HtmlTextRenderer::setHtml(const QString &html)
{
    m_keySet = true;
    if (m_html == html)
        return;
    m_html = html;
    Q_EMIT htmlChanged();
    schedule();
}

void HtmlTextRenderer::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
    schedule();
}

void HtmlTextRenderer::setTarget(QQuickTextDocument *target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
    apply();
}

void HtmlTextRenderer::setRightToLeft(bool rightToLeft)
{
    if (m_rightToLeft == rightToLeft)
        return;
    m_rightToLeft = rightToLeft;
    Q_EMIT rightToLeftChanged();
    schedule();
}

QString HtmlTextRenderer::plainText() const
{
    return m_rendered ? m_rendered->toPlainText() : QString();
}

QString HtmlTextRenderer::key() const
{
    // The appearance ends the key; the direction is read at rendering (a
    // change of language rebuilds every screen anyway).
    return m_html + (m_dark ? u"d"_qs : u"l"_qs) + (m_rightToLeft ? u"r"_qs : QString());
}

void HtmlTextRenderer::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Queued: every binding of this round has settled before the import runs,
    // and it runs outside the layout of the text item.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        renderNow();
    });
}

void HtmlTextRenderer::renderNow()
{
    if (!m_keySet || key() == m_renderedKey)
        return;
    m_renderedKey = key();
    m_rendered = render(m_html, m_dark, m_rightToLeft);
    apply();
    Q_EMIT renderedChanged();
}

void HtmlTextRenderer::apply()
{
    if (!m_target)
        return;
    QTextDocument *doc = m_target->textDocument();
    if (!doc)
        return;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    if (m_rendered) {
        cursor.insertFragment(QTextDocumentFragment(m_rendered.get()));
        // The fragment brings the blocks' formats but not the first block's.
        cursor.movePosition(QTextCursor::Start);
        cursor.setBlockFormat(m_rendered->begin().blockFormat());
    }
    cursor.endEditBlock();
}

std::unique_ptr<QTextDocument> HtmlTextRenderer::render(const QString &html, bool dark, bool rightToLeft)
{
    auto doc = std::make_unique<QTextDocument>();
    // The body of the style sheet: Tajawal at 16 points. Headings grow from it.
    doc->setDefaultFont(AppFont::font(u"Tajawal-Regular"_qs, 16));
    doc->setHtml(HtmlTextDocument::build(HtmlTextDocument::shownMarkup(html), dark, rightToLeft));
    removeImages(*doc);
    removeEmptyBlocks(*doc);
    if (doc->toPlainText().trimmed().isEmpty())
        return nullptr;
    applyBodyColour(*doc, dark);
    applyFaces(*doc);
    applyBlockLayout(*doc, rightToLeft);
    removeTrailingLineBreaks(*doc);
    return doc;
}

QUrl HtmlTextRenderer::linkTarget(const QString &href) const
{
    const QUrl link(href);
    if (!link.isRelative())
        return link;
    AppContext *context = AppContext::of(this);
    if (!context)
        return link;
    return QUrl(context->model()->http().siteURL() + u"/"_qs).resolved(link);
}

} // namespace tavelin::app
