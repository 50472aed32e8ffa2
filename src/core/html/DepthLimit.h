#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace tavelin::html {

// How deep elements may nest in a parsed page. The tree builder checks the
// open elements at every start tag, so a page nested hundreds of thousands
// deep would take minutes to build; no page a person reads comes anywhere
// near this.
inline constexpr int maxDepth = 4096;

// The markup with every tag that would open an element deeper than `limit`
// taken out, with the end tag that closes it: what lies inside stays, as text
// of the deepest element kept. Scripts, styles and other raw-text
// elements keep their tags, so their contents never turn into markup. End
// tags that close nothing open are dropped too once the page is that deep.
//
// One pass over the bytes with a model of the open elements (the implied
// ends of p, li, dd/dt, option, table rows and cells, headings and links
// included), cheap enough to run on every page; the model is close to the
// tree builder's, and below the limit nothing is changed at all. None when
// the page stays within the limit: the markup stands as it is.
std::optional<QByteArray> limitDepth(QByteArrayView html, int limit = maxDepth);

} // namespace tavelin::html
