#pragma once

#include <gumbo.h>

#include <QStringView>

#include <memory>
#include <string>
#include <vector>

namespace tavelin::html {

struct DocumentData;

// A parsed CSS selector list. Supported: type selectors and "*", classes
// (whole-word, case-sensitive), ids, attribute presence ("[href]"),
// compounds of these ("a.btn.primary[href]"), the descendant (" ") and child
// (">") combinators, and groups ("h2, h1"). Anything else — pseudo-classes,
// other combinators, attribute values, escapes — makes the whole selector
// unparsable; an unparsable selector matches nothing.
class Selector
{
public:
    // nullptr when the text is not a selector this engine understands.
    // Parsed selectors are cached per thread, so extractors can pass the same
    // literal again and again without parsing it each time.
    static std::shared_ptr<const Selector> parse(QStringView text);
    // Parses without touching the cache.
    static std::shared_ptr<const Selector> parseUncached(QStringView text);

    // Appends to `out` the indices of the elements of `doc` strictly inside
    // element `scope` (0: the whole document) that match, in document order,
    // each once. With `firstOnly`, stops at the first.
    void match(const DocumentData &doc, int scope, bool firstOnly, std::vector<int> &out) const;

    // Whether element `index` itself matches (ancestors anywhere in the
    // document count for combinators, as in a browser).
    bool matches(const DocumentData &doc, int index) const;

    struct Compound {
        bool anyTag = true;
        GumboTag tag = GUMBO_TAG_UNKNOWN;
        std::string tagName; // lower case; used when `tag` is unknown to gumbo
        std::string id;
        bool hasId = false;
        std::vector<std::string> classes;
        std::vector<std::string> attributes; // lower case
    };
    enum class Combinator { descendant, child };
    struct Complex {
        std::vector<Compound> compounds;     // left to right
        std::vector<Combinator> combinators; // combinators[k] joins compounds k-1 and k; [0] unused
    };

    const std::vector<Complex> &complexes() const { return m_complexes; }

    // The longest chain of compounds a complex selector may have.
    static constexpr int maxCompounds = 32;

private:
    std::vector<Complex> m_complexes;
};

} // namespace tavelin::html
