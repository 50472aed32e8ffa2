#pragma once

#include "html/Element.h"

#include <QStringView>

#include <functional>
#include <vector>

namespace tavelin::html {

class Document;
struct DocumentData;

// The first descendant matching a selector, asked for many elements of one
// document. The matches are found in one pass over the page; since a subtree
// is a contiguous run of elements in document order, each question is then a
// binary search, however large or deep the subtree. (Element::selectFirst
// walks the subtree every time: asked for every element of a deep page, that
// is quadratic.)
class FirstDescendant
{
public:
    FirstDescendant(const Document &document, QStringView selector);

    // The first descendant of `element` (itself excluded) that matches; null
    // when none, or when `element` is null or of another document.
    Element of(const Element &element) const;

private:
    const DocumentData *m_doc = nullptr;
    std::vector<int> m_matches; // element indices, ascending
};

// The nearest ancestor-or-self for which a predicate holds, asked for many
// elements of one document. Each element's answer is worked out once and
// kept, so any number of questions cost one walk over the elements' ancestry.
class NearestAncestor
{
public:
    explicit NearestAncestor(std::function<bool(const Element &)> predicate) : m_predicate(std::move(predicate)) {}

    // `element` itself when the predicate holds for it, else the nearest of
    // its ancestors for which it holds; null when none.
    Element of(const Element &element);

private:
    std::function<bool(const Element &)> m_predicate;
    const DocumentData *m_doc = nullptr;
    std::vector<int> m_answer; // per element index: -2 unknown, -1 none, else the index
};

} // namespace tavelin::html
