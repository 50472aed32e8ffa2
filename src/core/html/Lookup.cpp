/*
 * Implements the two batch lookups. FirstDescendant keeps the sorted indices of every match in the
 * document and answers each query with one binary search. NearestAncestor memoises an answer per
 * element index and resets its table whenever it is asked about an element of a different
 * document.
 */
#include "html/Lookup.h"

#include "html/Document.h"
#include "html/DocumentData.h"

#include <algorithm>

namespace tavelin::html {

FirstDescendant::FirstDescendant(const Document &document, QStringView selector)
{
    const QList<Element> matches = document.select(selector);
    if (matches.isEmpty())
        return;
    m_doc = matches.front().m_doc;
    m_matches.reserve(std::size_t(matches.size()));
    for (const Element &e : matches)
        m_matches.push_back(e.m_index);
    // upper_bound in of() needs ascending order; sorting makes that hold whatever order select()
    // returns.
    std::sort(m_matches.begin(), m_matches.end());
}

Element FirstDescendant::of(const Element &element) const
{
    if (!m_doc || element.m_doc != m_doc)
        return {};
    const int end = m_doc->nodes[std::size_t(element.m_index)].end;
    // upper_bound skips the element itself. E.g. with matches {3, 8, 12} and element 5 whose end
    // is 10, it lands on 8, which lies below 10, so 8 is returned; with end 8 the result would be
    // null.
    const auto it = std::upper_bound(m_matches.begin(), m_matches.end(), element.m_index);
    if (it == m_matches.end() || *it >= end)
        return {};
    return Element(m_doc, *it);
}

Element NearestAncestor::of(const Element &element)
{
    if (!element)
        return {};
    if (element.m_doc != m_doc) {
        m_doc = element.m_doc;
        // A different document invalidates every cached answer, so each entry is reset to -2,
        // unknown.
        m_answer.assign(m_doc->nodes.size(), -2);
    }
    // Walk up to the first element already answered (or past the root),
    // then answer the walked path from the top down.
    std::vector<int> path;
    int i = element.m_index;
    while (i > 0 && m_answer[std::size_t(i)] == -2) {
        path.push_back(i);
        i = m_doc->nodes[std::size_t(i)].parent;
    }
    // The inherited answer is the cached one of the first answered ancestor, or -1 when the walk
    // reached the document.
    int above = i > 0 ? m_answer[std::size_t(i)] : -1;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        // E.g. path [9, 4, 2] with only 4 passing is replayed as 2, 4, 9 and stores 2:-1, 4:4,
        // 9:4.
        if (m_predicate(Element(m_doc, *it)))
            above = *it;
        m_answer[std::size_t(*it)] = above;
    }
    const int answer = m_answer[std::size_t(element.m_index)];
    return answer < 0 ? Element() : Element(m_doc, answer);
}

} // namespace tavelin::html
