#include "json/Writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tavelin::json {

// Builds JSON text in m_out through a stream of calls. The only state carried between calls is
// m_needComma: it is set after each finished value and cleared by separate(), so commas fall only
// between siblings. Callers must pair each begin with its end and follow each key() with one
// value, because none of these methods checks the nesting.
void Writer::separate()
{
    // A key leaves the flag clear, so the value after it gets no comma. A new object or array also
    // clears it, so its first member gets none.
    if (m_needComma)
        m_out.append(',');
    m_needComma = false;
}

void Writer::beginObject()
{
    separate();
    m_out.append('{');
}

void Writer::endObject()
{
    m_out.append('}');
    m_needComma = true;
}

void Writer::beginArray()
{
    separate();
    m_out.append('[');
}

void Writer::endArray()
{
    m_out.append(']');
    m_needComma = true;
}

void Writer::key(std::string_view name)
{
    separate();
    writeString(QByteArrayView(name.data(), qsizetype(name.size())));
    m_out.append(':');
}

void Writer::key(const QString &name)
{
    separate();
    writeString(name.toUtf8());
    m_out.append(':');
}

void Writer::value(const QString &text)
{
    separate();
    writeString(text.toUtf8());
    m_needComma = true;
}

void Writer::value(std::string_view text)
{
    separate();
    writeString(QByteArrayView(text.data(), qsizetype(text.size())));
    m_needComma = true;
}

void Writer::value(bool flag)
{
    separate();
    m_out.append(flag ? "true" : "false");
    m_needComma = true;
}

void Writer::value(qint64 number)
{
    separate();
    m_out.append(QByteArray::number(number));
    m_needComma = true;
}

void Writer::value(double number)
{
    separate();
    if (!std::isfinite(number)) {
        m_out.append("null"); // JSON has no infinities or NaN
    } else if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        m_out.append(QByteArray::number(qint64(number)));
    } else {
        // The shortest text that reads back as the same double, with "." as
        // the mark whatever the process locale says (JSON knows no other).
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
        // If to_chars reports an error, "null" is written in place of the number.
        m_out.append(ec == std::errc() ? QByteArrayView(buffer, end - buffer) : QByteArrayView("null"));
    }
    m_needComma = true;
}

void Writer::null()
{
    separate();
    m_out.append("null");
    m_needComma = true;
}

void Writer::raw(const QByteArray &json)
{
    separate();
    // The bytes are appended with no check that they form valid JSON.
    m_out.append(json);
    m_needComma = true;
}

void Writer::writeString(QByteArrayView utf8)
{
    static const char hex[] = "0123456789abcdef";
    m_out.append('"');
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': m_out.append("\\\""); break;
        case '\\': m_out.append("\\\\"); break;
        case '\n': m_out.append("\\n"); break;
        case '\r': m_out.append("\\r"); break;
        case '\t': m_out.append("\\t"); break;
        case '\b': m_out.append("\\b"); break;
        case '\f': m_out.append("\\f"); break;
        default:
            if (u < 0x20) {
                m_out.append("\\u00");
                m_out.append(hex[u >> 4]);
                m_out.append(hex[u & 15]);
            } else {
                m_out.append(c);
            }
        }
    }
    m_out.append('"');
}

} // namespace tavelin::json
