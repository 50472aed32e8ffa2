/*
 * Answers an Element handle's queries by reading the shared DocumentData index at the handle's
 * position. Tag and attribute lookups go to the underlying gumbo node, class checks go to the
 * interned class ids, and selector queries go to Selector, whose matched indices are wrapped back
 * into handles. Navigation uses the pre-order numbering, where a subtree is [index + 1, end) and
 * the next sibling starts at end. Only childNodes() reads gumbo's child lists. Most queries return
 * an empty result for a handle without a document before any index is read.
 */
#include "html/Element.h"

#include "html/DocumentData.h"
#include "html/Selector.h"

#include <QByteArray>

namespace tavelin::html {

namespace {

// Maps a handle's index to its gumbo node, or to nullptr when the handle has no document.
const GumboNode *nodeOf(const DocumentData *doc, int index)
{
    return doc ? doc->nodes[std::size_t(index)].node : nullptr;
}

// Attribute names are matched in lower case, as HTML does.
QByteArray attributeName(QStringView name)
{
    // Only ASCII letters are folded, so "HREF" becomes "href", while non-ASCII bytes of the UTF-8
    // pass through unchanged.
    QByteArray out = name.toUtf8();
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// The view borrows the array's bytes. Callers pass temporaries, which live until the end of the
// full expression that contains the call.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

QString Element::tagName() const
{
    const std::string name = DocumentData::tagName(nodeOf(m_doc, m_index));
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

bool Element::hasAttr(QStringView name) const
{
    bool found = false;
    // The returned value is discarded; only `found` separates a missing attribute from one present
    // with an empty value.
    DocumentData::attribute(nodeOf(m_doc, m_index), view(attributeName(name)), &found);
    return found;
}

QString Element::attr(QStringView name) const
{
    const std::string_view value = DocumentData::attribute(nodeOf(m_doc, m_index), view(attributeName(name)));
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

QString Element::absUrl(QStringView name) const
{
    if (!m_doc)
        return {};
    return m_doc->resolver.resolve(DocumentData::attribute(nodeOf(m_doc, m_index), view(attributeName(name))));
}

bool Element::hasClass(QStringView cls) const
{
    if (!m_doc)
        return false;
    const QByteArray name = cls.toUtf8();
    // Looking the name up in the document's interned table turns each comparison into an integer
    // compare. A name no element carries gives -1, so the answer is false without scanning.
    const int64_t id = m_doc->classId(view(name));
    if (id < 0)
        return false;
    const DocumentData::Node &n = m_doc->nodes[std::size_t(m_index)];
    // The element's ids are the slice classIds[classBegin, classBegin + classCount); e.g.
    // classBegin 5 with classCount 2 checks entries 5 and 6.
    for (uint32_t i = 0; i < n.classCount; ++i)
        if (m_doc->classIds[n.classBegin + i] == uint32_t(id))
            return true;
    return false;
}

QString Element::text() const
{
    return m_doc ? detail::collectText(nodeOf(m_doc, m_index), false) : QString();
}

QString Element::ownText() const
{
    return m_doc ? detail::collectText(nodeOf(m_doc, m_index), true) : QString();
}

QString Element::innerHtml() const
{
    return m_doc ? detail::serializeChildren(nodeOf(m_doc, m_index)) : QString();
}

QString Element::shownInnerHtml() const
{
    return m_doc ? detail::serializeChildren(nodeOf(m_doc, m_index), true) : QString();
}

QList<Element> Element::select(QStringView selector) const
{
    QList<Element> out;
    if (!m_doc)
        return out;
    // An unsupported selector gives nullptr and yields an empty list rather than an error.
    const auto parsed = Selector::parse(selector);
    if (!parsed)
        return out;
    std::vector<int> indices;
    // With this element as scope, only strict descendants are collected, appended in document
    // order.
    parsed->match(*m_doc, m_index, false, indices);
    out.reserve(qsizetype(indices.size()));
    for (const int i : indices)
        out.append(Element(m_doc, i));
    return out;
}

Element Element::selectFirst(QStringView selector) const
{
    if (!m_doc)
        return {};
    const auto parsed = Selector::parse(selector);
    if (!parsed)
        return {};
    std::vector<int> indices;
    // With firstOnly set, match() stops after the first hit, so `indices` holds at most one entry.
    parsed->match(*m_doc, m_index, true, indices);
    return indices.empty() ? Element() : Element(m_doc, indices.front());
}

bool Element::is(QStringView selector) const
{
    if (!m_doc)
        return false;
    const auto parsed = Selector::parse(selector);
    // Unlike select(), this lets ancestors outside the element satisfy combinators.
    return parsed && parsed->matches(*m_doc, m_index);
}

QList<Element> Element::children() const
{
    QList<Element> out;
    if (!m_doc)
        return out;
    const int end = m_doc->nodes[std::size_t(m_index)].end;
    // Children are the elements of the subtree whose parent is this one; the
    // next child starts where the previous one's subtree ends.
    for (int i = m_index + 1; i < end; i = m_doc->nodes[std::size_t(i)].end)
        out.append(Element(m_doc, i));
    return out;
}

QList<ChildNode> Element::childNodes() const
{
    QList<ChildNode> out;
    if (!m_doc)
        return out;
    const GumboNode *node = nodeOf(m_doc, m_index);
    // Template elements get no children here, consistent with the index, which leaves template
    // contents out of the tree.
    const GumboVector *children = node->type == GUMBO_NODE_TEMPLATE ? nullptr : DocumentData::childrenOf(node);
    if (!children)
        return out;
    // Element children appear in the index in the same order as in gumbo's
    // child list: each next one starts where the previous subtree ends.
    int nextElement = m_index + 1;
    for (unsigned i = 0; i < children->length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children->data[i]);
        if (DocumentData::isElement(child)) {
            out.append(ChildNode{Element(m_doc, nextElement), QString()});
            // For an element whose element children span [4,7) and [7,9), nextElement goes 4, 7,
            // 9.
            nextElement = m_doc->nodes[std::size_t(nextElement)].end;
        } else if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA) {
            // Text stays raw from gumbo's UTF-8 buffer; comments and other node types fall through
            // and are dropped.
            out.append(ChildNode{Element(), QString::fromUtf8(child->v.text.text)});
        }
    }
    return out;
}

Element Element::parent() const
{
    if (!m_doc)
        return {};
    const int parent = m_doc->nodes[std::size_t(m_index)].parent;
    // Entry 0 is the document, so the root element (parent 0) gets a null Element, as does a
    // parent of -1.
    return parent > 0 ? Element(m_doc, parent) : Element();
}

Element Element::nextElementSibling() const
{
    if (!m_doc)
        return {};
    const int parent = m_doc->nodes[std::size_t(m_index)].parent;
    const int next = m_doc->nodes[std::size_t(m_index)].end;
    // The index after this subtree is a sibling only while it lies inside the parent's subtree. At
    // or past the parent's end, it belongs to an ancestor's later sibling or lies past the last
    // element.
    if (parent < 0 || next >= m_doc->nodes[std::size_t(parent)].end)
        return {};
    return Element(m_doc, next);
}

} // namespace tavelin::html
