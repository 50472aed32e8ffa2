// A page of arbitrary bytes through the content page extractors.

#include "html/Document.h"
#include "json/Writer.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

#include <cstddef>
#include <cstdint>

// Every input returns 0; only a trap, reached when an extractor breaks one of the rules below,
// marks a failing case.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A fixed base address lets relative links in the page resolve the same way on every run.
    const tavelin::html::Document doc =
        tavelin::html::Document::parse(bytes, QUrl(QStringLiteral("https://tavelininstitute.com/%d8%a7%d9%84/")));
    // Each review the extractor returns must carry both text and an id.
    for (const auto &review : tavelin::Parse::reviews(doc))
        if (review.text.isEmpty() || review.id.isNull())
            __builtin_trap();
    (void)tavelin::json::toJson(tavelin::Parse::reviews(doc));
    // Each gallery photo must have both a full and a thumbnail address.
    const auto photos = tavelin::Parse::gallery(doc);
    for (qsizetype i = 0; i < photos.size(); ++i)
        if (photos[i].full.isEmpty() || photos[i].thumb.isEmpty())
            __builtin_trap();
    (void)tavelin::json::toJson(photos);
    (void)tavelin::json::toJson(tavelin::Parse::library(doc));
    // No instructor may come back without a name.
    for (const auto &member : tavelin::Parse::instructors(doc))
        if (member.name.isEmpty())
            __builtin_trap();
    (void)tavelin::Parse::categoryId(QString::fromUtf8(bytes));
    return 0;
}
