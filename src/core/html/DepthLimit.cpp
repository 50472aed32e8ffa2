#include "html/DepthLimit.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavelin::html {

namespace {

// An element name: its gumbo tag, or for names gumbo does not know a hash
// of the lower-cased name with the top bit set.
using Key = uint64_t;
constexpr Key unknownBit = Key(1) << 63;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool is(Key key, std::initializer_list<GumboTag> tags)
{
    return !(key & unknownBit) && std::find(tags.begin(), tags.end(), GumboTag(key)) != tags.end();
}

bool isVoid(Key key)
{
    return is(key, {GUMBO_TAG_AREA, GUMBO_TAG_BASE, GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_BR, GUMBO_TAG_COL,
                    GUMBO_TAG_EMBED, GUMBO_TAG_FRAME, GUMBO_TAG_HR, GUMBO_TAG_IMAGE, GUMBO_TAG_IMG, GUMBO_TAG_INPUT,
                    GUMBO_TAG_KEYGEN, GUMBO_TAG_LINK, GUMBO_TAG_META, GUMBO_TAG_PARAM, GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK,
                    GUMBO_TAG_WBR, GUMBO_TAG_MENUITEM});
}

// Elements whose content is text up to their own end tag.
bool isRawText(Key key)
{
    return is(key, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_TEXTAREA, GUMBO_TAG_TITLE, GUMBO_TAG_XMP,
                    GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES});
}

// Tags the tree builder folds into the one html, head and body it has.
bool isFrame(Key key)
{
    return is(key, {GUMBO_TAG_HTML, GUMBO_TAG_HEAD, GUMBO_TAG_BODY, GUMBO_TAG_FRAMESET});
}

// Start tags that close an open p first.
bool closesParagraph(Key key)
{
    return is(key, {GUMBO_TAG_ADDRESS, GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER,
                    GUMBO_TAG_DETAILS, GUMBO_TAG_DIR, GUMBO_TAG_DIV, GUMBO_TAG_DL, GUMBO_TAG_FIELDSET,
                    GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE, GUMBO_TAG_FOOTER, GUMBO_TAG_FORM, GUMBO_TAG_H1, GUMBO_TAG_H2,
                    GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6, GUMBO_TAG_HEADER, GUMBO_TAG_HGROUP,
                    GUMBO_TAG_HR, GUMBO_TAG_LI, GUMBO_TAG_DD, GUMBO_TAG_DT, GUMBO_TAG_MAIN, GUMBO_TAG_MENU, GUMBO_TAG_NAV,
                    GUMBO_TAG_OL, GUMBO_TAG_P, GUMBO_TAG_PRE, GUMBO_TAG_LISTING, GUMBO_TAG_SECTION, GUMBO_TAG_SUMMARY,
                    GUMBO_TAG_TABLE, GUMBO_TAG_UL, GUMBO_TAG_XMP, GUMBO_TAG_PLAINTEXT});
}

bool isHeading(Key key)
{
    return is(key, {GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6});
}

// The open elements as the tree builder would hold them, close enough to
// tell how deep the next element goes. Every lookup is constant time: each
// name keeps the positions where it is open, each kind of scope boundary
// its own.
class OpenElements
{
public:
    OpenElements() : m_known(std::size_t(GUMBO_TAG_UNKNOWN) + 1) {}

    int size() const { return int(m_stack.size()); }
    Key top() const { return m_stack.empty() ? Key(GUMBO_TAG_UNKNOWN) : m_stack.back(); }
    // The element `count` elements from the bottom would leave on top.
    Key topOf(int count) const { return count <= 0 ? Key(GUMBO_TAG_UNKNOWN) : m_stack[std::size_t(count) - 1]; }

    // Where the innermost element of that name is open; -1 when none is.
    int innermost(Key key) const
    {
        const std::vector<int> *at = positions(key);
        return at && !at->empty() ? at->back() : -1;
    }
    int innermost(std::initializer_list<GumboTag> tags) const
    {
        int at = -1;
        for (GumboTag tag : tags)
            at = std::max(at, innermost(Key(tag)));
        return at;
    }

    // The innermost boundary of the default scope, of the button scope (p),
    // the list item scope (li) and the table scope.
    int scope() const { return last(m_scope); }
    int buttonScope() const { return std::max(scope(), last(m_button)); }
    int listScope() const { return std::max(scope(), last(m_list)); }
    int tableScope() const { return last(m_table); }

    void push(Key key)
    {
        const int at = size();
        m_stack.push_back(key);
        slot(key).push_back(at);
        if (is(key, {GUMBO_TAG_APPLET, GUMBO_TAG_CAPTION, GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TD, GUMBO_TAG_TH,
                     GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT, GUMBO_TAG_TEMPLATE}))
            m_scope.push_back(at);
        if (is(key, {GUMBO_TAG_BUTTON}))
            m_button.push_back(at);
        if (is(key, {GUMBO_TAG_OL, GUMBO_TAG_UL}))
            m_list.push_back(at);
        if (is(key, {GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TEMPLATE}))
            m_table.push_back(at);
    }

    // Pops until `count` elements are left.
    void popTo(int count)
    {
        while (size() > count) {
            const int at = size() - 1;
            slot(m_stack.back()).pop_back();
            for (std::vector<int> *bounds : {&m_scope, &m_button, &m_list, &m_table}) {
                if (!bounds->empty() && bounds->back() == at)
                    bounds->pop_back();
            }
            m_stack.pop_back();
        }
    }

private:
    static int last(const std::vector<int> &v) { return v.empty() ? -1 : v.back(); }

    const std::vector<int> *positions(Key key) const
    {
        if (!(key & unknownBit))
            return &m_known[std::size_t(key)];
        const auto it = m_unknown.find(key);
        return it == m_unknown.end() ? nullptr : &it->second;
    }
    std::vector<int> &slot(Key key) { return (key & unknownBit) ? m_unknown[key] : m_known[std::size_t(key)]; }

    std::vector<Key> m_stack;
    std::vector<std::vector<int>> m_known;
    std::unordered_map<Key, std::vector<int>> m_unknown;
    std::vector<int> m_scope, m_button, m_list, m_table;
};

// How many elements remain open after the implied ends a start tag brings
// (the same count when it brings none).
int afterImpliedEnds(const OpenElements &open, Key key)
{
    int keep = open.size();
    auto close = [&](int at, int boundary) {
        if (at >= 0 && at > boundary)
            keep = std::min(keep, at);
    };
    if (key & unknownBit)
        return keep;
    const GumboTag tag = GumboTag(key);
    if (tag == GUMBO_TAG_LI)
        close(open.innermost(Key(GUMBO_TAG_LI)), open.listScope());
    if (tag == GUMBO_TAG_DD || tag == GUMBO_TAG_DT)
        close(open.innermost({GUMBO_TAG_DD, GUMBO_TAG_DT}), open.scope());
    if (closesParagraph(key))
        close(open.innermost(Key(GUMBO_TAG_P)), open.buttonScope());
    if (isHeading(key) && isHeading(open.top()))
        keep = std::min(keep, open.size() - 1);
    if (tag == GUMBO_TAG_A)
        close(open.innermost(Key(GUMBO_TAG_A)), open.scope());
    if (tag == GUMBO_TAG_BUTTON)
        close(open.innermost(Key(GUMBO_TAG_BUTTON)), open.scope());
    if ((tag == GUMBO_TAG_OPTION || tag == GUMBO_TAG_OPTGROUP) && open.topOf(keep) == Key(GUMBO_TAG_OPTION))
        --keep;
    if (tag == GUMBO_TAG_OPTGROUP && open.topOf(keep) == Key(GUMBO_TAG_OPTGROUP))
        --keep;
    if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH || tag == GUMBO_TAG_TR)
        close(open.innermost({GUMBO_TAG_TD, GUMBO_TAG_TH}), open.tableScope());
    if (tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TFOOT)
        close(open.innermost(Key(GUMBO_TAG_TR)), open.tableScope());
    if (tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TFOOT)
        close(open.innermost({GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT}), open.tableScope());
    return keep;
}

// Where an end tag's element is open, within the scope it must be in; -1
// when it closes nothing.
int closedBy(const OpenElements &open, Key key)
{
    const int at = open.innermost(key);
    if (at < 0)
        return -1;
    int boundary = open.scope();
    if (key == Key(GUMBO_TAG_P))
        boundary = open.buttonScope();
    else if (key == Key(GUMBO_TAG_LI))
        boundary = open.listScope();
    else if (is(key, {GUMBO_TAG_TR, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT, GUMBO_TAG_TD, GUMBO_TAG_TH,
                      GUMBO_TAG_TABLE, GUMBO_TAG_CAPTION}))
        boundary = open.tableScope();
    // A boundary element closing itself is at its own boundary.
    return at >= boundary ? at : -1;
}

std::size_t find(const char *s, std::size_t n, std::size_t from, const char *what)
{
    const std::size_t len = std::strlen(what);
    while (from + len <= n) {
        const void *hit = std::memchr(s + from, what[0], n - from);
        if (!hit)
            return n;
        const std::size_t at = std::size_t(static_cast<const char *>(hit) - s);
        if (at + len > n)
            return n;
        if (std::memcmp(s + at, what, len) == 0)
            return at;
        from = at + 1;
    }
    return n;
}

// Where the end tag "</name" of a raw-text element starts; n when it never
// comes.
std::size_t rawTextEnd(const char *s, std::size_t n, std::size_t from, const std::string &name)
{
    while (from < n) {
        const void *hit = std::memchr(s + from, '<', n - from);
        if (!hit)
            return n;
        const std::size_t at = std::size_t(static_cast<const char *>(hit) - s);
        const std::size_t after = at + 2 + name.size();
        if (after <= n && s[at + 1] == '/') {
            bool same = true;
            for (std::size_t k = 0; k < name.size() && same; ++k)
                same = lower(s[at + 2 + k]) == name[k];
            if (same && (after == n || isSpace(s[after]) || s[after] == '/' || s[after] == '>'))
                return at;
        }
        from = at + 1;
    }
    return n;
}

Key keyOf(const std::string &name)
{
    const GumboTag tag = gumbo_tagn_enum(name.data(), unsigned(name.size()));
    if (tag != GUMBO_TAG_UNKNOWN)
        return Key(tag);
    Key hash = 14695981039346656037ull; // FNV-1a
    for (char c : name) {
        hash ^= uint8_t(c);
        hash *= 1099511628211ull;
    }
    return hash | unknownBit;
}

} // namespace

std::optional<QByteArray> limitDepth(QByteArrayView html, int limit)
{
    const char *s = html.data();
    const std::size_t n = std::size_t(html.size());
    OpenElements open;
    // Names of the elements whose start tag was taken out and whose end tag
    // is still to come, so it goes as well.
    std::unordered_map<Key, int> removed;
    int removedCount = 0;

    QByteArray out;
    bool changed = false;
    std::size_t copied = 0;
    auto cut = [&](std::size_t from, std::size_t to) {
        if (!changed) {
            out.reserve(qsizetype(n));
            changed = true;
        }
        out.append(s + copied, qsizetype(from - copied));
        copied = to;
    };
    auto popTo = [&](int count) {
        open.popTo(count);
        // Leaving the deepest kept element ends everything taken out below it.
        if (removedCount > 0 && open.size() < limit) {
            removed.clear();
            removedCount = 0;
        }
    };

    std::string name;
    std::size_t i = 0;
    while (i < n) {
        const void *lt = std::memchr(s + i, '<', n - i);
        if (!lt)
            break;
        i = std::size_t(static_cast<const char *>(lt) - s);
        if (i + 1 >= n)
            break;
        const char c = s[i + 1];
        if (c == '!') {
            if (n - i >= 4 && std::memcmp(s + i, "<!--", 4) == 0) {
                const std::size_t end = find(s, n, i + 4, "-->");
                i = end == n ? n : end + 3;
            } else if (n - i >= 9 && std::memcmp(s + i, "<![CDATA[", 9) == 0) {
                const std::size_t end = find(s, n, i + 9, "]]>");
                i = end == n ? n : end + 3;
            } else {
                const void *gt = std::memchr(s + i, '>', n - i);
                i = gt ? std::size_t(static_cast<const char *>(gt) - s) + 1 : n;
            }
            continue;
        }
        const bool endTag = c == '/';
        const std::size_t nameStart = i + (endTag ? 2 : 1);
        if (c == '?' || (endTag && (nameStart >= n || !isAlpha(s[nameStart])))) {
            // A bogus comment, up to the next ">".
            const void *gt = std::memchr(s + i + 1, '>', n - i - 1);
            i = gt ? std::size_t(static_cast<const char *>(gt) - s) + 1 : n;
            continue;
        }
        if (!endTag && !isAlpha(c)) {
            ++i; // a "<" in text
            continue;
        }
        std::size_t k = nameStart;
        while (k < n && !isSpace(s[k]) && s[k] != '/' && s[k] != '>')
            ++k;
        name.assign(s + nameStart, k - nameStart);
        for (char &ch : name)
            ch = lower(ch);

        // The attributes, up to the ">" that ends the tag.
        bool slash = false;
        while (k < n && s[k] != '>') {
            const char ch = s[k];
            if (isSpace(ch)) {
                ++k;
                continue;
            }
            if (ch == '/') {
                slash = true;
                ++k;
                continue;
            }
            slash = false;
            ++k;
            while (k < n && !isSpace(s[k]) && s[k] != '/' && s[k] != '>' && s[k] != '=')
                ++k;
            std::size_t v = k;
            while (v < n && isSpace(s[v]))
                ++v;
            if (v < n && s[v] == '=') {
                ++v;
                while (v < n && isSpace(s[v]))
                    ++v;
                if (v < n && (s[v] == '"' || s[v] == '\'')) {
                    const void *close = std::memchr(s + v + 1, s[v], n - v - 1);
                    k = close ? std::size_t(static_cast<const char *>(close) - s) + 1 : n;
                } else {
                    while (v < n && !isSpace(s[v]) && s[v] != '>')
                        ++v;
                    k = v;
                }
            }
        }
        if (k >= n)
            break; // a tag cut off by the end of the page is not a tag
        const std::size_t tagEnd = k + 1;
        const Key key = keyOf(name);

        if (endTag) {
            if (isFrame(key) || key == Key(GUMBO_TAG_BR)) {
                // Folded into the frame, or read as a <br>: no change of depth.
            } else if (const auto it = removed.find(key); it != removed.end() && it->second > 0) {
                --it->second;
                --removedCount;
                cut(i, tagEnd);
            } else if (const int at = closedBy(open, key); at >= 0) {
                popTo(at);
            } else if (open.size() >= limit) {
                cut(i, tagEnd);
            }
            i = tagEnd;
            continue;
        }

        const bool raw = isRawText(key);
        const bool opens = !isVoid(key) && !isFrame(key) && !slash;
        const int remaining = afterImpliedEnds(open, key);
        if (remaining >= limit && !raw) {
            cut(i, tagEnd);
            if (opens) {
                ++removed[key];
                ++removedCount;
            }
            i = tagEnd;
            continue;
        }
        popTo(remaining);
        if (opens) {
            // A row or cell straight inside a table gets the body (and row)
            // the tree builder puts around it.
            const bool section = is(open.top(), {GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT});
            if (is(key, {GUMBO_TAG_TR, GUMBO_TAG_TD, GUMBO_TAG_TH}) && open.top() == Key(GUMBO_TAG_TABLE))
                open.push(Key(GUMBO_TAG_TBODY));
            if (is(key, {GUMBO_TAG_TD, GUMBO_TAG_TH}) && (section || open.top() == Key(GUMBO_TAG_TBODY)))
                open.push(Key(GUMBO_TAG_TR));
            open.push(key);
        }
        i = tagEnd;
        if (key == Key(GUMBO_TAG_PLAINTEXT))
            break; // the rest of the page is its text
        if (raw && opens)
            i = rawTextEnd(s, n, i, name);
    }
    if (!changed)
        return std::nullopt;
    out.append(s + copied, qsizetype(n - copied));
    return out;
}

} // namespace tavelin::html
