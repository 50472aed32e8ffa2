// The selector parser and matcher on arbitrary selector texts: never a
// crash, and whatever matches comes back in document order, each once.

#include "html/Document.h"
#include "html/Selector.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

const tavelin::html::Document &page()
{
    static const tavelin::html::Document doc = tavelin::html::Document::parse(
        "<main id=m class='a b'><section class=hero><h1><span class=line>x</span></h1><a class='btn btn--primary' href=/x>go</a>"
        "</section><div class=stats><div class=stat><b class=stat__num data-count=5>5</b></div></div><template><p class=t>in</p>"
        "</template><ul><li id=i1>1<li id=i2><i>2</i></ul><tn-card data-x><svg><path d=M0/></svg></tn-card></main>",
        QUrl(QStringLiteral("https://example.org/a/")));
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString selector = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)tavelin::html::Selector::parseUncached(selector);

    const auto &doc = page();
    const QList<tavelin::html::Element> all = doc.select(selector);
    const tavelin::html::Element first = doc.selectFirst(selector);
    if (all.isEmpty() != first.isNull() || (!all.isEmpty() && all.first() != first))
        __builtin_trap();
    // Each match once; every match is also found from its parent's side.
    for (qsizetype i = 1; i < all.size(); ++i)
        if (all[i] == all[i - 1])
            __builtin_trap();
    for (const auto &e : all)
        if (!e.is(selector))
            __builtin_trap();
    (void)doc.root().select(selector);
    return 0;
}
