#pragma once

// moc never needs the decoder, and cannot read the standard headers simdjson
// pulls in.
#ifndef Q_MOC_RUN

// The one strict JSON decoder of the app. Every reply of the site is turned
// into records here, by walking the records' field tables (json/Fields.h):
//
//  - wire keys are converted from snake_case before they are matched to field
//    names (`topics_count` -> `topicsCount`; a key already in camelCase, or
//    any key without an inner "_", is left as it is);
//  - a required field must be present, non-null and of its JSON type; an
//    optional one may be missing or null, but when present must have its type;
//  - integers take numbers with an integral value, reals take any number,
//    booleans only true and false; strings are never converted to or from
//    numbers; unknown keys are ignored; an array decodes only when every
//    element does.
//
// Any violation fails the whole value. The reader underneath is simdjson's
// DOM parser (validating, with run-time choice of the CPU's fastest kernel);
// records are filled by one walk over its tape.

#include "json/Fields.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavelin::json {

enum class Keys {
    snakeCase, // wire replies: keys are converted before matching
    asIs,      // our own stored records: keys are the field names
};

namespace dom = simdjson::dom;

// Converts one snake_case key into the camelCase form the fields use.
// Writes into `out` and returns a view of it, or of `key` when unchanged.
std::string_view convertKey(std::string_view key, std::string &out);

// A custom type takes part in decoding by providing, in its own namespace,
// `bool readJson(simdjson::dom::element, T &, tavelin::json::Keys)`.

namespace detail {
template <class T> struct IsOptionalD : std::false_type {};
template <class T> struct IsOptionalD<std::optional<T>> : std::true_type {};
} // namespace detail

inline bool readValue(dom::element v, QString &out, Keys)
{
    std::string_view text;
    if (v.get_string().get(text))
        return false;
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return true;
}

inline bool readValue(dom::element v, bool &out, Keys)
{
    return !v.get_bool().get(out);
}

inline bool readValue(dom::element v, qint64 &out, Keys)
{
    switch (v.type()) {
    case dom::element_type::INT64:
        out = v.get_int64().value_unsafe();
        return true;
    case dom::element_type::UINT64:
        return false; // beyond the signed 64-bit range
    case dom::element_type::DOUBLE: {
        const double d = v.get_double().value_unsafe();
        // 12.0 is an integral value; 1.5 is not; 1e300 does not fit.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            return false;
        out = static_cast<qint64>(d);
        return true;
    }
    default:
        return false;
    }
}

inline bool readValue(dom::element v, int &out, Keys keys)
{
    qint64 n;
    if (!readValue(v, n, keys) || n < INT32_MIN || n > INT32_MAX)
        return false;
    out = int(n);
    return true;
}

inline bool readValue(dom::element v, double &out, Keys)
{
    // get_double converts integers too; any JSON number is a real.
    return !v.get_double().get(out);
}

template <class T> bool readValue(dom::element v, QList<T> &out, Keys keys);
template <class T> bool readValue(dom::element v, std::optional<T> &out, Keys keys);
template <class T> bool readValue(dom::element v, QMap<QString, T> &out, Keys keys);
template <Record R> bool readValue(dom::element v, R &out, Keys keys);

template <class T>
    requires(!Record<T>) && requires(dom::element v, T &t, Keys k) { readJson(v, t, k); }
bool readValue(dom::element v, T &out, Keys keys)
{
    return readJson(v, out, keys); // found by argument-dependent lookup
}

template <class T> bool readValue(dom::element v, QList<T> &out, Keys keys)
{
    dom::array array;
    if (v.get_array().get(array))
        return false;
    out.clear();
    out.reserve(qsizetype(array.size()));
    for (dom::element item : array) {
        out.emplace_back();
        if (!readValue(item, out.back(), keys))
            return false;
    }
    return true;
}

template <class T> bool readValue(dom::element v, std::optional<T> &out, Keys keys)
{
    if (v.is_null()) {
        out.reset();
        return true;
    }
    out.emplace();
    if (!readValue(v, *out, keys)) {
        out.reset();
        return false;
    }
    return true;
}

template <class T> bool readValue(dom::element v, QMap<QString, T> &out, Keys keys)
{
    dom::object object;
    if (v.get_object().get(object))
        return false;
    out.clear();
    for (dom::key_value_pair member : object) {
        T decoded{};
        if (!readValue(member.value, decoded, keys))
            return false;
        out.insert(QString::fromUtf8(member.key.data(), qsizetype(member.key.size())), std::move(decoded));
    }
    return true;
}

// Reads the members of an object into a record. Members are visited once, in
// document order; each is matched against the field table.
template <Record R> bool readValue(dom::element v, R &out, Keys keys)
{
    dom::object object;
    if (v.get_object().get(object))
        return false;

    constexpr auto table = R::fields();
    constexpr std::size_t count = std::tuple_size_v<decltype(table)>;
    static_assert(count <= 64, "a record has at most 64 fields");
    uint64_t seen = 0;
    std::string scratch;

    for (dom::key_value_pair member : object) {
        const std::string_view key = keys == Keys::snakeCase ? convertKey(member.key, scratch) : member.key;
        bool matched = false;
        bool good = true;
        std::size_t index = 0;
        std::apply(
            [&](const auto &...fd) {
                auto tryOne = [&](const auto &d) {
                    if (!matched && d.name == key) {
                        matched = true;
                        good = readValue(member.value, out.*(d.member), keys);
                        seen |= uint64_t(1) << index;
                    }
                    ++index;
                };
                (tryOne(fd), ...);
            },
            table);
        if (!good)
            return false;
    }

    // Every required field must have been present (a present null has
    // already been refused by its reader).
    bool complete = true;
    std::size_t index = 0;
    std::apply(
        [&](const auto &...fd) {
            auto check = [&](const auto &d) {
                using M = typename std::decay_t<decltype(d)>::Type;
                if constexpr (!detail::IsOptionalD<M>::value) {
                    if (!(seen & (uint64_t(1) << index)))
                        complete = false;
                }
                ++index;
            };
            (check(fd), ...);
        },
        table);
    return complete;
}

// Parses `bytes` (fully validated) and hands the root to `read`.
template <class Fn> bool withDocument(QByteArrayView bytes, Fn &&read)
{
    thread_local dom::parser parser;
    dom::element root;
    if (parser.parse(reinterpret_cast<const uint8_t *>(bytes.data()), std::size_t(bytes.size()), true).get(root))
        return false;
    return read(root);
}

// The whole document as one value of T.
template <class T> std::optional<T> decode(QByteArrayView bytes, Keys keys = Keys::snakeCase)
{
    std::optional<T> out(std::in_place);
    if (!withDocument(bytes, [&](dom::element root) { return readValue(root, *out, keys); }))
        return std::nullopt;
    return out;
}

// The value of one required member of the top-level object (the site wraps
// most replies as {"course": {...}}). The member name is matched after the
// key conversion, like a field.
template <class T> std::optional<T> decodeMember(QByteArrayView bytes, std::string_view member)
{
    std::optional<T> out(std::in_place);
    bool found = false;
    const bool ok = withDocument(bytes, [&](dom::element root) {
        dom::object object;
        if (root.get_object().get(object))
            return false;
        std::string scratch;
        for (dom::key_value_pair m : object) {
            if (convertKey(m.key, scratch) != member)
                continue;
            if (!readValue(m.value, *out, Keys::snakeCase))
                return false;
            found = true;
        }
        return true;
    });
    if (!ok || !found)
        return std::nullopt;
    return out;
}

} // namespace tavelin::json

#endif // Q_MOC_RUN
