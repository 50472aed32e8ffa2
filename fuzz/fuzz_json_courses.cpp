// The strict record decoder on arbitrary bytes: it either refuses the input
// or gives records that write back out as JSON.

#include "json/Decoder.h"
#include "json/Writer.h"
#include "model/Course.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto courses = tavelin::json::decode<QList<tavelin::Course>>(bytes))
        (void)tavelin::json::toJson(*courses);
    if (const auto courses = tavelin::json::decodeMember<QList<tavelin::Course>>(bytes, "courses"))
        (void)tavelin::json::toJson(*courses);
    return 0;
}
