#pragma once

#include <QByteArray>

namespace tavelin::bench {

// Pathological pages for the content readers: elements nested `depth` deep.
//
// Library: one heading and one image at the top of <main>, then a PDF link at
// every level of nested <div>s, so that every link's card is <main> itself
// and every search below a card covers the whole page.
QByteArray generateDeepLibrary(int depth);

// Album: a lightbox element at every level of nested <div>s, the only image
// at the bottom, so every entry's first image lies the whole depth below it.
QByteArray generateDeepAlbum(int depth);

// Plain nesting: `depth` <div>s inside <main>, the word "bottom" in the
// innermost (200,000 deep is 2.2 MB).
QByteArray generateDeepDivs(int depth);

} // namespace tavelin::bench
