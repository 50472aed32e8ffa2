#pragma once

// What the record fuzzers do with bytes that decode: write the record back
// out as JSON, so the writer meets every value the decoder lets through.

#include "json/Decoder.h"
#include "json/Writer.h"

#include <QByteArrayView>

#include <string_view>

namespace fuzz {

template <class T> void readAndWrite(QByteArrayView bytes)
{
    if (const auto value = tavelin::json::decode<T>(bytes))
        (void)tavelin::json::toJson(*value);
}

// The same for a record that arrives as one member of the reply's object.
template <class T> void readMemberAndWrite(QByteArrayView bytes, std::string_view member)
{
    if (const auto value = tavelin::json::decodeMember<T>(bytes, member))
        (void)tavelin::json::toJson(*value);
}

} // namespace fuzz
