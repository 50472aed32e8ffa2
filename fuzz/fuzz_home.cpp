// A page of arbitrary bytes through the whole HTML layer and the home page
// extractor: never a crash, always JSON out.

#include "html/Document.h"
#include "json/Writer.h"
#include "site/parse/ParseHome.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const tavelin::html::Document doc =
        tavelin::html::Document::parse(bytes, QUrl(QStringLiteral("https://tavelininstitute.com/%d8%a7%d9%84/")));
    (void)tavelin::json::toJson(tavelin::Parse::home(doc));
    (void)doc.text();
    const tavelin::html::Element root = doc.root();
    (void)root.innerHtml();
    for (const auto &e : doc.select(u"[href], [src]")) {
        (void)e.absUrl(u"href");
        (void)e.absUrl(u"src");
    }
    // The same bytes as an inline fragment.
    const auto fragment = tavelin::html::Document::parseFragment(QString::fromUtf8(bytes));
    (void)fragment.text();
    (void)fragment.root().innerHtml();
    return 0;
}
