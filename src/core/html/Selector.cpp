/*
 * Parses the supported selector subset into complex selectors made of compounds, and matches them
 * against a DocumentData index. parse() puts a per-thread cache in front of parseUncached(), which
 * runs a hand-written Parser over the UTF-8 text. At match time, each call first binds the
 * compounds to the document, turning class names into that document's class ids. When every group
 * has one compound, each element is tested directly. Otherwise a per-element bit-set State is
 * propagated from parent to child in document order. matches() builds the same State by replaying
 * one element's ancestor chain from the top.
 */
#include "html/Selector.h"

#include "html/DocumentData.h"

#include <QHash>
#include <QString>

#include <algorithm>

namespace tavelin::html {

namespace {

// Only the ASCII CSS whitespace counts here; no-break space and other Unicode spaces are not
// separators.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Any byte at or above 0x80 is a name character, so non-ASCII names are accepted as raw UTF-8
    // bytes without decoding.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || u >= 0x80;
}

bool isNameStart(char c)
{
    // Digits and '-' may continue a name but not start one; ident() handles a leading '-'
    // separately.
    return isNameChar(c) && !(c >= '0' && c <= '9') && c != '-';
}

std::string lower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

class Parser
{
public:
    explicit Parser(std::string_view text) : m_s(text) {}

    // Complex selectors are separated by commas, with optional space. Trailing junk or an empty
    // entry, as in "a," or "", fails the whole list.
    bool parseList(std::vector<Selector::Complex> &out)
    {
        skipSpace();
        for (;;) {
            Selector::Complex complex;
            if (!parseComplex(complex))
                return false;
            out.push_back(std::move(complex));
            skipSpace();
            if (atEnd())
                return true;
            if (peek() != ',')
                return false;
            ++m_i;
            skipSpace();
        }
    }

private:
    bool atEnd() const { return m_i >= m_s.size(); }
    char peek() const { return m_s[m_i]; }
    bool skipSpace()
    {
        const std::size_t start = m_i;
        while (!atEnd() && isSpace(peek()))
            ++m_i;
        // The return value tells parseComplex whether space was consumed, which separates a
        // descendant step ("a b") from compounds run together.
        return m_i != start;
    }

    // A CSS identifier: a name start (or "-" followed by one, or "--"), then
    // name characters.
    bool ident(std::string &out)
    {
        const std::size_t start = m_i;
        if (!atEnd() && peek() == '-') {
            ++m_i;
            if (atEnd() || !(isNameStart(peek()) || peek() == '-')) {
                // A lone '-' is given back; e.g. "-1" is rejected, while "-x" and "--" are
                // accepted.
                m_i = start;
                return false;
            }
        } else if (atEnd() || !isNameStart(peek())) {
            return false;
        }
        while (!atEnd() && isNameChar(peek()))
            ++m_i;
        out.assign(m_s.substr(start, m_i - start));
        return true;
    }

    bool parseCompound(Selector::Compound &c)
    {
        bool any = false;
        std::string name;
        // Both '*' and a tag name are optional. `any` records that the compound has at least one
        // part, so an empty compound fails.
        if (!atEnd() && peek() == '*') {
            ++m_i;
            any = true;
        } else if (ident(name)) {
            c.anyTag = false;
            c.tagName = lower(name);
            // gumbo_tag_enum gives GUMBO_TAG_UNKNOWN for names it does not know; the lower-cased
            // tagName is kept for comparing those.
            c.tag = gumbo_tag_enum(c.tagName.c_str());
            any = true;
        }
        while (!atEnd()) {
            const char ch = peek();
            if (ch == '.') {
                ++m_i;
                if (!ident(name))
                    return false;
                c.classes.push_back(name);
            } else if (ch == '#') {
                ++m_i;
                // An id may start with a digit in HTML, but not in a selector.
                if (!ident(name) || (c.hasId && c.id != name))
                    return false;
                // Two different ids in one compound can never both hold, so "#a#b" fails to parse
                // while "#a#a" is accepted.
                c.hasId = true;
                c.id = name;
            } else if (ch == '[') {
                ++m_i;
                skipSpace();
                if (!ident(name))
                    return false;
                skipSpace();
                if (atEnd() || peek() != ']')
                    return false;
                // Only presence is supported: anything but optional space before ']', such as "=",
                // fails the parse.
                ++m_i;
                c.attributes.push_back(lower(name));
            } else {
                break;
            }
            any = true;
        }
        return any;
    }

    bool parseComplex(Selector::Complex &out)
    {
        Selector::Compound first;
        if (!parseCompound(first))
            return false;
        out.compounds.push_back(std::move(first));
        // A placeholder so that combinators[k] lines up with compounds[k]; entry 0 is never read.
        out.combinators.push_back(Selector::Combinator::descendant);
        for (;;) {
            const bool spaced = skipSpace();
            if (atEnd() || peek() == ',')
                return true;
            Selector::Combinator combinator = Selector::Combinator::descendant;
            if (peek() == '>') {
                ++m_i;
                skipSpace();
                combinator = Selector::Combinator::child;
            } else if (!spaced) {
                // With no '>' and no space, a new compound cannot start, so "a*" fails while "a.b"
                // already ended as one compound.
                return false;
            }
            Selector::Compound next;
            if (!parseCompound(next))
                return false;
            // The limit keeps every compound's bit inside the 32-bit State masks; a 33rd compound
            // fails the parse.
            if (int(out.compounds.size()) >= Selector::maxCompounds)
                return false;
            out.compounds.push_back(std::move(next));
            out.combinators.push_back(combinator);
        }
    }

    std::string_view m_s;
    std::size_t m_i = 0;
};

// A compound tied to one document: class names turned into that document's
// class ids. A compound naming a class no element has can never match.
struct Bound {
    // Points into the Selector's Complex, so a Bound must not outlive the Selector it was bound
    // from.
    const Selector::Compound *c = nullptr;
    std::vector<uint32_t> classIds;
    bool impossible = false;
};

struct BoundComplex {
    std::vector<Bound> compounds;
    const Selector::Complex *complex = nullptr;
};

// Class ids differ per document, so binding happens on each call. A class missing from the
// document marks only that compound impossible, so other groups can still match.
std::vector<BoundComplex> bind(const std::vector<Selector::Complex> &complexes, const DocumentData &doc)
{
    std::vector<BoundComplex> out;
    out.reserve(complexes.size());
    for (const Selector::Complex &complex : complexes) {
        BoundComplex bc;
        bc.complex = &complex;
        for (const Selector::Compound &c : complex.compounds) {
            Bound b;
            b.c = &c;
            for (const std::string &cls : c.classes) {
                const int64_t id = doc.classId(cls);
                if (id < 0)
                    b.impossible = true;
                else
                    b.classIds.push_back(uint32_t(id));
            }
            bc.compounds.push_back(std::move(b));
        }
        out.push_back(std::move(bc));
    }
    return out;
}

bool compoundMatches(const Bound &b, const DocumentData &doc, int index)
{
    // Index 0 is the document node, which no compound matches.
    if (b.impossible || index <= 0)
        return false;
    const DocumentData::Node &n = doc.nodes[std::size_t(index)];
    const Selector::Compound &c = *b.c;
    if (!c.anyTag) {
        if (c.tag != GUMBO_TAG_UNKNOWN) {
            if (n.tag != c.tag)
                return false;
        } else if (n.tag != GUMBO_TAG_UNKNOWN || DocumentData::tagName(n.node) != c.tagName) {
            return false;
        }
    }
    if (!b.classIds.empty()) {
        const uint32_t *begin = doc.classIds.data() + n.classBegin;
        const uint32_t *end = begin + n.classCount;
        // Every required id must appear in the element's slice; each is searched linearly.
        for (const uint32_t id : b.classIds)
            if (std::find(begin, end, id) == end)
                return false;
    }
    if (c.hasId) {
        bool found = false;
        // The id value is compared exactly, so case matters.
        const std::string_view id = DocumentData::attribute(n.node, "id", &found);
        if (!found || id != c.id)
            return false;
    }
    // Attribute names were lower-cased at parse time, as Element::attributeName does for its
    // lookups.
    for (const std::string &name : c.attributes) {
        bool found = false;
        DocumentData::attribute(n.node, name, &found);
        if (!found)
            return false;
    }
    return true;
}

// The matching state of one element for one complex selector, as two bit
// sets over its compounds: `self` bit k when the element matches compounds
// 0..k with itself as compound k; `chain` the union of `self` over the
// element and all its ancestors. A child's state follows from its parent's,
// so one pass in document order matches every element without walking
// ancestors again, whatever the depth.
struct State {
    uint32_t self = 0;
    uint32_t chain = 0;
};

// Compound k can apply only if compound k-1 matched the parent itself (child) or the parent or any
// ancestor (descendant, via chain); compound 0 is tried on every element. E.g. for "div > p", a
// <p> directly under a matching div gets bit 1. A <p> under a span under that div does not, since
// the span's self lacks bit 0.
State step(const BoundComplex &bc, const DocumentData &doc, int index, State parent)
{
    State s;
    const std::size_t n = bc.compounds.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) {
            const uint32_t need = uint32_t(1) << (k - 1);
            const bool ok = bc.complex->combinators[k] == Selector::Combinator::child ? (parent.self & need)
                                                                                     : (parent.chain & need);
            if (!ok)
                continue;
        }
        if (compoundMatches(bc.compounds[k], doc, index))
            s.self |= uint32_t(1) << k;
    }
    // chain carries the ancestors' bits down, so a descendant combinator sees a match any number
    // of levels up.
    s.chain = parent.chain | s.self;
    return s;
}

// The states of `index` itself, computed down the ancestor chain from the
// document.
void stateOf(const std::vector<BoundComplex> &bound, const DocumentData &doc, int index, std::vector<State> &out)
{
    out.assign(bound.size(), State{});
    if (index <= 0)
        return;
    // Each step needs the parent's state, so the chain is collected bottom-up and replayed from
    // the topmost element down.
    std::vector<int> chain;
    for (int i = index; i > 0; i = doc.nodes[std::size_t(i)].parent)
        chain.push_back(i);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (std::size_t j = 0; j < bound.size(); ++j)
            out[j] = step(bound[j], doc, *it, out[j]);
}

} // namespace

std::shared_ptr<const Selector> Selector::parseUncached(QStringView text)
{
    // The parser works on UTF-8 bytes, so non-ASCII names compare as their UTF-8 encoding.
    const QByteArray utf8 = text.toUtf8();
    auto selector = std::make_shared<Selector>();
    Parser parser(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!parser.parseList(selector->m_complexes))
        return nullptr;
    return selector;
}

std::shared_ptr<const Selector> Selector::parse(QStringView text)
{
    // Extractors use a few dozen literal selectors; the cache keeps them
    // parsed. It is per thread, so no locking, and is cleared rather than
    // allowed to grow without bound when fed many distinct texts.
    thread_local QHash<QString, std::shared_ptr<const Selector>> cache;
    const QString key = text.toString();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    // A failed parse caches nullptr too, so an unsupported text is not reparsed.
    auto parsed = parseUncached(text);
    // At 512 entries the whole cache is emptied before the insert.
    if (cache.size() >= 512)
        cache.clear();
    cache.insert(key, parsed);
    return parsed;
}

void Selector::match(const DocumentData &doc, int scope, bool firstOnly, std::vector<int> &out) const
{
    // An out-of-range scope yields nothing.
    if (scope < 0 || std::size_t(scope) >= doc.nodes.size())
        return;
    const int begin = scope + 1;
    const int end = doc.nodes[std::size_t(scope)].end;
    const std::vector<BoundComplex> bound = bind(m_complexes, doc);

    // With one compound per group, no ancestor state is needed. The inner break appends an element
    // that matches several groups only once.
    const bool simple = std::all_of(bound.begin(), bound.end(), [](const BoundComplex &bc) { return bc.compounds.size() == 1; });
    if (simple) {
        for (int i = begin; i < end; ++i) {
            for (const BoundComplex &bc : bound) {
                if (compoundMatches(bc.compounds[0], doc, i)) {
                    out.push_back(i);
                    if (firstOnly)
                        return;
                    break;
                }
            }
        }
        return;
    }

    // states[(i - scope) * width + j]: the state of element i for complex j.
    const std::size_t width = bound.size();
    // Row 0 holds the scope's own state. Every parent inside the subtree precedes its children, so
    // the parent's row is parent - scope; e.g. scope 10 and element 12 with parent 11 read row 1.
    std::vector<State> states(std::size_t(end - scope) * width);
    std::vector<State> scopeState;
    // The scope's state is built from the document down, so ancestors outside the scope can
    // satisfy combinators, yet only elements strictly inside the scope are reported.
    stateOf(bound, doc, scope, scopeState);
    std::copy(scopeState.begin(), scopeState.end(), states.begin());
    for (int i = begin; i < end; ++i) {
        const int parent = doc.nodes[std::size_t(i)].parent;
        const State *parentStates = &states[std::size_t(parent - scope) * width];
        State *mine = &states[std::size_t(i - scope) * width];
        bool hit = false;
        for (std::size_t j = 0; j < width; ++j) {
            mine[j] = step(bound[j], doc, i, parentStates[j]);
            // A complex matches when its last compound's bit is set; with three compounds, that is
            // bit 2.
            if (mine[j].self & (uint32_t(1) << (bound[j].compounds.size() - 1)))
                hit = true;
        }
        if (hit) {
            out.push_back(i);
            if (firstOnly)
                return;
        }
    }
}

bool Selector::matches(const DocumentData &doc, int index) const
{
    // Index 0 is the document and indices past the end do not exist; both give false.
    if (index <= 0 || std::size_t(index) >= doc.nodes.size())
        return false;
    const std::vector<BoundComplex> bound = bind(m_complexes, doc);
    std::vector<State> state;
    stateOf(bound, doc, index, state);
    for (std::size_t j = 0; j < bound.size(); ++j)
        if (state[j].self & (uint32_t(1) << (bound[j].compounds.size() - 1)))
            return true;
    return false;
}

} // namespace tavelin::html
