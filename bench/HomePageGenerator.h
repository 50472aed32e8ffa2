#pragma once

#include <QByteArray>

namespace tavelin::bench {

// A large home page in the site's theme markup, as a page builder writes it:
// every section wrapped in a dozen levels of section/container/row/column/
// widget divs, all ten section kinds, dozens of cards each, a header with a
// mega menu, inline styles and scripts, SVG icons, a footer. About 450 KB.
QByteArray generateHomePage();

} // namespace tavelin::bench
