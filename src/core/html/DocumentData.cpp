/*
 * Flattens gumbo's parse tree into an array of element slots in document order, and turns gumbo
 * nodes back into collapsed text or HTML. build walks the tree with an explicit stack, so no tree
 * depth can overflow the call stack, and gives each slot its parent, the index just past its last
 * descendant and its class ids. It also interns every class token into classNames and appends the
 * ids to one shared classIds vector. collectText and serializeChildren walk the same way;
 * Collapser folds ASCII and several Unicode spaces into single spaces.
 */
#include "html/DocumentData.h"

#include <cstring>
#include <string>

namespace tavelin::html {

namespace {

bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

// Only document, element and template nodes have a children vector; every other node type yields
// null, which each walker here treats as a leaf.
const GumboVector *DocumentData::childrenOf(const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        return &node->v.element.children;
    default:
        return nullptr;
    }
}

// Scans the attributes in order and returns the first exact name match. A missing attribute and an
// empty value both give an empty view; `found` tells them apart, so class="" sets it to true.
std::string_view DocumentData::attribute(const GumboNode *node, std::string_view name, bool *found)
{
    if (found)
        *found = false;
    if (!node || !isElement(node))
        return {};
    const GumboVector &attributes = node->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto *a = static_cast<const GumboAttribute *>(attributes.data[i]);
        if (name == a->name) {
            if (found)
                *found = true;
            return a->value;
        }
    }
    return {};
}

// Known tags use gumbo's normalized name; for unknown tags the name is cut from the source tag
// text and lower-cased by hand.
std::string DocumentData::tagName(const GumboNode *node)
{
    if (!node || !isElement(node))
        return {};
    const GumboElement &e = node->v.element;
    if (e.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(e.tag);
    // original_tag is the tag as written ("<tn-Card class=x>"); the name runs
    // from after "<" to the first blank, "/" or ">".
    const GumboStringPiece piece = e.original_tag;
    // Tag text that is shorter than "<x" or does not begin with "<" yields an empty name.
    if (piece.length < 2 || !piece.data || piece.data[0] != '<')
        return {};
    std::size_t end = 1;
    while (end < piece.length && !isHtmlSpace(piece.data[end]) && piece.data[end] != '/' && piece.data[end] != '>')
        ++end;
    // For "<tn-Card class=x>", the scan stops at the blank at offset 8, so the name is the 7 bytes
    // "tn-Card", lowered to "tn-card".
    std::string name(piece.data + 1, end - 1);
    for (char &c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

// Returns -1 for a class that appears nowhere in the document, so a lookup for it matches nothing.
// Ids are dense from 0, in first-seen order.
int64_t DocumentData::classId(std::string_view name) const
{
    const auto it = classNames.find(name);
    return it == classNames.end() ? -1 : int64_t(it->second);
}

// Clears all three tables first, so calling it again rebuilds from scratch rather than appending.
void DocumentData::build(const GumboNode *document)
{
    nodes.clear();
    classIds.clear();
    classNames.clear();
    // Slot 0 always exists, even without a tree, and stands for the document itself. Its end of 1
    // covers only itself, so Document::root sees fewer than 2 slots and returns an empty Element.
    nodes.push_back(Node{document, -1, 1, 0, 0, GUMBO_TAG_UNKNOWN});
    if (!document)
        return;

    struct Frame {
        const GumboNode *node;
        int index;
        unsigned next;
    };
    std::vector<Frame> stack;
    stack.push_back({document, 0, 0});
    while (!stack.empty()) {
        Frame &top = stack.back();
        // Template contents are not descendants of the template.
        const GumboVector *children = top.node->type == GUMBO_NODE_TEMPLATE ? nullptr : childrenOf(top.node);
        // Once a frame's children are used up, every descendant has already been pushed, so the
        // slot's subtree is the range from index+1 up to end. For example, html at 1 with head at
        // 2 and body at 3 gets end 4.
        if (!children || top.next >= children->length) {
            nodes[std::size_t(top.index)].end = int(nodes.size());
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children->data[top.next++]);
        // Text, whitespace and comment children get no slot, so indices count elements only.
        if (!isElement(child))
            continue;
        const int parent = top.index;
        // The class ids for this node start at the current size of classIds, and classCount of
        // them follow.
        Node n{child, parent, 0, uint32_t(classIds.size()), 0, child->v.element.tag};
        bool hasClass = false;
        const std::string_view cls = attribute(child, "class", &hasClass);
        if (hasClass) {
            std::size_t i = 0;
            // Splits the class value on HTML whitespace. For class=" a b a", the words are a, b
            // and a; duplicates are kept, so classCount is 3.
            while (i < cls.size()) {
                while (i < cls.size() && isHtmlSpace(cls[i]))
                    ++i;
                const std::size_t start = i;
                while (i < cls.size() && !isHtmlSpace(cls[i]))
                    ++i;
                // Only trailing whitespace was left, so there is no further word.
                if (i == start)
                    break;
                const std::string_view word = cls.substr(start, i - start);
                // A repeated word keeps the id it got first; a new word takes the current table
                // size as its id.
                const auto [it, added] = classNames.try_emplace(word, uint32_t(classNames.size()));
                classIds.push_back(it->second);
                ++n.classCount;
            }
        }
        const int index = int(nodes.size());
        nodes.push_back(n);
        stack.push_back({child, index, 0}); // `top` is not used after this
    }
}

namespace detail {

namespace {

// Appends UTF-8 text, collapsing whitespace as it goes.
class Collapser
{
public:
    // ASCII space and bytes 0x09 to 0x0d (including \v) only set a pending flag. A space is
    // written just before the next visible character, so the result never begins or ends with one.
    void append(const char *s, std::size_t size)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(s);
        std::size_t i = 0;
        while (i < size) {
            const unsigned char c = p[i];
            if (c < 0x80) {
                if (c == ' ' || (c >= 0x09 && c <= 0x0d)) {
                    m_pending = true;
                } else {
                    put(s + i, 1);
                }
                ++i;
                continue;
            }
            const std::size_t space = unicodeSpace(p + i, size - i);
            if (space) {
                m_pending = true;
                i += space;
                continue;
            }
            // Copy the whole run of non-ASCII bytes up to the next ASCII one or
            // a lead byte that could start a space; gumbo has already made the
            // text valid UTF-8.
            std::size_t j = i + 1;
            // The stop bytes are exactly the lead bytes that unicodeSpace tests. Continuation
            // bytes (0x80 to 0xBF) never equal them, so each run ends on a character boundary and
            // every possible space start is checked.
            while (j < size && p[j] >= 0x80 && p[j] != 0xc2 && p[j] != 0xe1 && p[j] != 0xe2 && p[j] != 0xe3 && p[j] != 0xef)
                ++j;
            put(s + i, j - i);
            i = j;
        }
    }

    QString result() const { return QString::fromUtf8(m_out.data(), qsizetype(m_out.size())); }

private:
    void put(const char *s, std::size_t n)
    {
        // The pending space is dropped while nothing has been written yet. So "  a \n b " becomes
        // "a b".
        if (m_pending && !m_out.empty())
            m_out.push_back(' ');
        m_pending = false;
        m_out.append(s, n);
    }

    // The length of the whitespace character at `p`, or 0.
    static std::size_t unicodeSpace(const unsigned char *p, std::size_t n)
    {
        if (n >= 2 && p[0] == 0xc2 && p[1] == 0xa0)
            return 2; // U+00A0
        if (n < 3)
            return 0;
        if (p[0] == 0xe1 && p[1] == 0x9a && p[2] == 0x80)
            return 3; // U+1680
        if (p[0] == 0xe2 && p[1] == 0x80 && ((p[2] >= 0x80 && p[2] <= 0x8a) || p[2] == 0xa8 || p[2] == 0xa9 || p[2] == 0xaf))
            return 3; // U+2000..200A, U+2028, U+2029, U+202F
        if (p[0] == 0xe2 && p[1] == 0x81 && p[2] == 0x9f)
            return 3; // U+205F
        if (p[0] == 0xe3 && p[1] == 0x80 && p[2] == 0x80)
            return 3; // U+3000
        if (p[0] == 0xef && p[1] == 0xbb && p[2] == 0xbf)
            return 3; // U+FEFF
        return 0;
    }

    std::string m_out;
    bool m_pending = false;
};

// Only text, whitespace and CDATA nodes add text; comments, elements and a null text pointer add
// nothing.
void appendTextNode(Collapser &out, const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        if (node->v.text.text)
            out.append(node->v.text.text, std::strlen(node->v.text.text));
        break;
    default:
        break;
    }
}

// The serializer writes no end tag for these and never descends into them.
bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// Text directly inside these elements is copied as it is, without escaping.
bool isRawText(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return false;
    }
}

// "&" is always escaped, and the UTF-8 pair C2 A0 becomes "&nbsp;". Quotes are escaped only in
// attributes, "<" and ">" only in text, so the text a<b & "c" becomes a&lt;b &amp; "c".
void escape(std::string &out, const char *s, bool attribute)
{
    for (; s && *s; ++s) {
        const char c = *s;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '\xc2' && s[1] == '\xa0') {
            out += "&nbsp;";
            ++s;
        } else if (attribute && c == '"') {
            out += "&quot;";
        } else if (!attribute && c == '<') {
            out += "&lt;";
        } else if (!attribute && c == '>') {
            out += "&gt;";
        } else {
            out.push_back(c);
        }
    }
}

// Every attribute is written as name="value", with the value escaped for a double-quoted context.
void openTag(std::string &out, const GumboNode *node)
{
    out.push_back('<');
    out += DocumentData::tagName(node);
    const GumboVector &attributes = node->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto *a = static_cast<const GumboAttribute *>(attributes.data[i]);
        out.push_back(' ');
        out += a->name;
        out += "=\"";
        escape(out, a->value, true);
        out.push_back('"');
    }
    out.push_back('>');
}

} // namespace

// With ownOnly, only the node's direct text children count. Otherwise the whole subtree is walked
// depth-first in document order, without recursion and without entering template contents.
QString collectText(const GumboNode *node, bool ownOnly)
{
    Collapser out;
    if (!node)
        return {};
    if (ownOnly) {
        if (const GumboVector *children = DocumentData::childrenOf(node))
            for (unsigned i = 0; i < children->length; ++i)
                appendTextNode(out, static_cast<const GumboNode *>(children->data[i]));
        return out.result();
    }
    // Covers a starting node that is itself a text node, since the walk below only looks at
    // children.
    appendTextNode(out, node);
    struct Frame {
        const GumboNode *node;
        unsigned next;
    };
    std::vector<Frame> stack;
    stack.push_back({node, 0});
    while (!stack.empty()) {
        Frame &top = stack.back();
        const GumboVector *children = top.node->type == GUMBO_NODE_TEMPLATE ? nullptr : DocumentData::childrenOf(top.node);
        if (!children || top.next >= children->length) {
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children->data[top.next++]);
        // Elements and documents are descended into; any other child contributes only what
        // appendTextNode takes from it.
        if (DocumentData::isElement(child) || child->type == GUMBO_NODE_DOCUMENT)
            stack.push_back({child, 0});
        else
            appendTextNode(out, child);
    }
    return out.result();
}

namespace {

// Elements whose content is left out of the output when only shown markup is wanted.
bool neverShown(const GumboNode *node)
{
    switch (node->v.element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME:
        return true;
    default:
        return false;
    }
}

} // namespace

// Writes the node's inner HTML: an element's end tag goes out when its frame is popped. Unlike
// collectText, this walk does descend into template children.
QString serializeChildren(const GumboNode *node, bool shownOnly)
{
    std::string out;
    if (!node)
        return {};
    struct Frame {
        const GumboNode *node;
        unsigned next;
    };
    std::vector<Frame> stack;
    stack.push_back({node, 0});
    while (!stack.empty()) {
        Frame &top = stack.back();
        const GumboVector *children = DocumentData::childrenOf(top.node);
        if (!children || top.next >= children->length) {
            const GumboNode *done = top.node;
            stack.pop_back();
            if (!stack.empty()) { // the starting node writes no tags of its own
                out += "</";
                out += DocumentData::tagName(done);
                out.push_back('>');
            }
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children->data[top.next++]);
        // The parent's tag decides whether a text child is copied raw or escaped.
        const GumboTag parentTag = DocumentData::isElement(top.node) ? top.node->v.element.tag : GUMBO_TAG_UNKNOWN;
        switch (child->type) {
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            // A skipped element is never pushed, so its whole subtree is left out along with its
            // tags.
            if (shownOnly && neverShown(child))
                break;
            openTag(out, child);
            // A void element is not pushed, so no frame is ever popped for it and it gets no end
            // tag.
            if (!isVoid(child->v.element.tag))
                stack.push_back({child, 0});
            break;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
            if (isRawText(parentTag))
                out += child->v.text.text;
            else
                escape(out, child->v.text.text, false);
            break;
        case GUMBO_NODE_CDATA:
            out += "<![CDATA[";
            out += child->v.text.text;
            out += "]]>";
            break;
        case GUMBO_NODE_COMMENT:
            out += "<!--";
            out += child->v.text.text;
            out += "-->";
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

} // namespace detail

} // namespace tavelin::html
