// The certificate reply decoder and the nonce lookup on arbitrary bytes.

#include "json/Writer.h"
#include "site/parse/ParseCertificate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto check = tavelin::Parse::certificate(bytes))
        (void)tavelin::json::toJson(*check);

    // A nonce, when one is found, is always plain letters and digits.
    if (const auto nonce = tavelin::Parse::certificateNonce(QString::fromUtf8(bytes))) {
        if (nonce->isEmpty())
            __builtin_trap();
        for (const QChar c : *nonce) {
            if (!(c.unicode() < 128 && c.isLetterOrNumber()))
                __builtin_trap();
        }
    }
    return 0;
}
