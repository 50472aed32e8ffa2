#pragma once

// The parsed tree behind a Document and its Elements (internal to html/).

#include "html/Arena.h"
#include "html/UrlResolver.h"

#include <gumbo.h>

#include <QString>
#include <QUrl>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavelin::html {

// An index of the element tree, built once right after parsing. Elements
// are numbered in document order (pre-order); entry 0 stands for the
// document itself. A subtree is the contiguous range [i, end). Every walk and
// every selector match runs over these arrays with loops, never by recursion,
// so the depth of the page does not matter.
//
// Contents of <template> elements are not part of the tree, as in a browser,
// where they live in a separate document fragment.
struct DocumentData {
    struct Node {
        const GumboNode *node = nullptr; // GUMBO_NODE_ELEMENT or _TEMPLATE; the document node for entry 0
        int parent = -1;                 // -1 for entry 0 only
        int end = 0;                     // one past the last element of the subtree
        uint32_t classBegin = 0;         // range in `classIds`
        uint32_t classCount = 0;
        GumboTag tag = GUMBO_TAG_UNKNOWN;
    };

    Arena arena; // owns every gumbo allocation; must outlive `output`
    GumboOutput *output = nullptr;
    QUrl baseUrl;
    UrlResolver resolver;
    std::vector<Node> nodes;
    std::vector<uint32_t> classIds;
    // Interned class names; the views point into the arena.
    std::unordered_map<std::string_view, uint32_t> classNames;

    void build(const GumboNode *document);

    // The id of a class name in this document, or -1 when no element has it.
    int64_t classId(std::string_view name) const;

    static const GumboVector *childrenOf(const GumboNode *node);
    static bool isElement(const GumboNode *node)
    {
        return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
    }
    static std::string_view attribute(const GumboNode *node, std::string_view name, bool *found = nullptr);
    // The element's tag name in lower case (for unknown tags, as written).
    static std::string tagName(const GumboNode *node);
};

} // namespace tavelin::html

namespace tavelin::html::detail {

// Text of a node: every text, whitespace and CDATA node below it (its own
// children only with `ownOnly`), whitespace runs collapsed to one space and
// trimmed. "Whitespace" is what a browser's \s means: ASCII blanks, no-break
// space, the Unicode space separators, line/paragraph separators and U+FEFF.
QString collectText(const GumboNode *node, bool ownOnly);

// The node's children as HTML (innerHTML). With `shownOnly`, without the
// elements a page never shows: scripts, templates and frames (whose content
// is only a fallback).
QString serializeChildren(const GumboNode *node, bool shownOnly = false);

} // namespace tavelin::html::detail
