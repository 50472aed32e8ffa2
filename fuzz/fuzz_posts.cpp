// The posts decoder (and through it the HTML-to-text step) on arbitrary bytes.

#include "json/Writer.h"
#include "site/parse/ParsePosts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<tavelin::Post> posts = tavelin::Parse::posts(bytes);
    (void)tavelin::json::toJson(posts);
    // The same bytes taken as a rendered title.
    (void)tavelin::Parse::plainText(QString::fromUtf8(bytes));
    return 0;
}
