// The assistant's reply decoder on arbitrary bytes: it must never fail,
// and whatever it reads must write back out as JSON.

#include "json/Writer.h"
#include "site/parse/ParseChat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const tavelin::ChatMessage message = tavelin::Parse::chat(bytes);
    if (message.fromUser || message.id.isNull())
        __builtin_trap();
    (void)tavelin::json::toJson(message);
    (void)tavelin::isRightToLeft(message.text);
    return 0;
}
