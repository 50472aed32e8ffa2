// The page extractors' side of `parse`, the online page commands and
// `check`: which extractor reads which page kind, and the JSON it prints.

#include "ParseHtml.h"

#include "json/Writer.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

namespace tavelin::cli {

namespace {

template <class T> QByteArray wrap(const char *key, const T &value)
{
    json::Writer w;
    w.beginObject();
    w.key(key);
    json::writeValue(w, value);
    w.endObject();
    return w.bytes();
}

} // namespace

std::optional<QByteArray> parseHtmlKind(const QString &kind, const html::Document &page)
{
    if (kind == u"home")
        return wrap("sections", Parse::home(page));
    if (kind == u"instructors")
        return wrap("items", Parse::instructors(page));
    if (kind == u"testimonials")
        return wrap("items", Parse::reviews(page));
    if (kind == u"gallery")
        return wrap("items", Parse::gallery(page));
    if (kind == u"library")
        return wrap("items", Parse::library(page));
    return std::nullopt;
}

} // namespace tavelin::cli
