/*
 * Builds HTML pages nested `depth` elements deep: one loop opens an element per level and a second
 * closes them all. The nesting therefore stays balanced for any depth, and a depth of zero or less
 * yields only the outer markup.
 */
#include "DeepPageGenerator.h"

namespace tavelin::bench {

QByteArray generateDeepLibrary(int depth)
{
    QByteArray page = "<!doctype html><html><body><main><h2>Library</h2><img src=/cover.jpg>";
    // Reserves about 40 bytes a level up front; a longer page simply grows the buffer.
    page.reserve(depth * 40 + 200);
    for (int i = 0; i < depth; ++i)
        page += "<div><a href=/b" + QByteArray::number(i) + ".pdf>Book</a>";
    for (int i = 0; i < depth; ++i)
        page += "</div>";
    page += "</main></body></html>";
    return page;
}

QByteArray generateDeepAlbum(int depth)
{
    QByteArray page = "<!doctype html><html><body><main>";
    page.reserve(depth * 40 + 200);
    for (int i = 0; i < depth; ++i)
        page += "<div data-lightbox=/f" + QByteArray::number(i) + ".jpg>";
    page += "<img src=/t.jpg alt=x>";
    for (int i = 0; i < depth; ++i)
        page += "</div>";
    page += "</main></body></html>";
    return page;
}

QByteArray generateDeepDivs(int depth)
{
    return "<!doctype html><html><body><main>" + QByteArray("<div>").repeated(depth) + "bottom"
        + QByteArray("</div>").repeated(depth) + "</main></body></html>";
}

} // namespace tavelin::bench
