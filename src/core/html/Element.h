#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

namespace tavelin::html {

struct DocumentData;

// A non-owning handle on one element of a Document. It stays valid as long as
// the Document it came from lives (moving the Document keeps it valid); a
// default-constructed Element is null, and every query on a null element
// gives an empty result.
struct ChildNode;

class Element
{
public:
    Element() = default;

    bool isNull() const { return m_doc == nullptr; }
    explicit operator bool() const { return m_doc != nullptr; }
    bool operator==(const Element &) const = default;

    // Lower case ("div", "my-widget").
    QString tagName() const;

    bool hasAttr(QStringView name) const;
    // The value, or "" when the attribute is missing.
    QString attr(QStringView name) const;
    // The value resolved against the document's base URL; "" when missing or
    // empty (or when a relative value has no base to resolve against).
    QString absUrl(QStringView name) const;
    // Whole-word, case-sensitive, as in a selector.
    bool hasClass(QStringView cls) const;

    // Descendant text (what a browser calls textContent: every text node,
    // script and style included, comments not), with each run of whitespace
    // collapsed to one space, then trimmed.
    QString text() const;
    // The element's own text nodes only, collapsed and trimmed the same way.
    QString ownText() const;
    // The children serialised as HTML, as a browser's innerHTML.
    QString innerHtml() const;
    // The same without scripts, templates and frames, which a page never
    // shows as text.
    QString shownInnerHtml() const;

    // Descendants matching `selector`, in document order.
    QList<Element> select(QStringView selector) const;
    // The first of them; null when none.
    Element selectFirst(QStringView selector) const;
    // Whether any descendant matches (cheaper than select()).
    bool contains(QStringView selector) const { return !selectFirst(selector).isNull(); }
    // Whether this element itself matches.
    bool is(QStringView selector) const;

    QList<Element> children() const;
    // Element and text children in order (text as written, not collapsed);
    // comments are left out.
    QList<ChildNode> childNodes() const;
    // The parent element; null for the root element.
    Element parent() const;
    // The next element sibling; null when none.
    Element nextElementSibling() const;

    friend size_t qHash(const Element &e, size_t seed = 0) noexcept
    {
        return ::qHashMulti(seed, e.m_doc, e.m_index);
    }

private:
    friend class Document;
    friend class FirstDescendant;
    friend class NearestAncestor;
    Element(const DocumentData *doc, int index) : m_doc(doc), m_index(index) {}

    const DocumentData *m_doc = nullptr;
    int m_index = 0;
};

// A child of an element: either an element, or a text node (`element` null).
struct ChildNode {
    Element element;
    QString text;
    bool isText() const { return element.isNull(); }
};

} // namespace tavelin::html
