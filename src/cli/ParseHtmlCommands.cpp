// The page extractors' side of `parse`, the online page commands and
// `check`: which extractor reads which page kind, and the JSON it prints.

#include "ParseHtml.h"

#include "json/Writer.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

namespace tavelin::cli {

std::optional<QByteArray> parseHtmlKind(const QString &kind, const html::Document &page)
{
    if (kind == u"home")
        return json::toJsonMember("sections", Parse::home(page));
    if (kind == u"instructors")
        return json::toJsonMember("items", Parse::instructors(page));
    if (kind == u"testimonials")
        return json::toJsonMember("items", Parse::reviews(page));
    if (kind == u"gallery")
        return json::toJsonMember("items", Parse::gallery(page));
    if (kind == u"library")
        return json::toJsonMember("items", Parse::library(page));
    return std::nullopt;
}

} // namespace tavelin::cli
