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
#include "json/StringArena.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <simdjson.h>

#include <array>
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
    if (StringArena *arena = StringArena::current())
        out = arena->make(text);
    else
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

namespace detail {

// Keys are short: a plain loop beats a call into memcmp.
constexpr bool equal(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// A field name's snake_case spelling ("topicsCount" -> "topics_count"), the
// form the site sends; convertKey() maps it back to the name.
struct SnakeName {
    std::array<char, 48> text{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {text.data(), size}; }
};

constexpr SnakeName snakeCase(std::string_view name)
{
    SnakeName out;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') {
            out.text[out.size++] = '_';
            out.text[out.size++] = char(c - 'A' + 'a');
        } else {
            out.text[out.size++] = c;
        }
    }
    return out;
}

// A record's wire keys, fixed at compile time: the field names and their
// snake_case forms, in table order.
template <Record R> struct WireKeys {
    static constexpr auto table = R::fields();
    static constexpr std::size_t count = std::tuple_size_v<decltype(table)>;
    static_assert(count <= 64, "a record has at most 64 fields");

    static constexpr std::array<std::string_view, count> names =
        std::apply([](const auto &...fd) { return std::array<std::string_view, count>{fd.name...}; }, table);
    static constexpr std::array<SnakeName, count> snake = [] {
        std::array<SnakeName, count> out{};
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i].size() * 2 > out[i].text.size())
                throw "field name too long"; // not a constant expression: fails the build
            out[i] = snakeCase(names[i]);
        }
        return out;
    }();

    // The members that must be present.
    static constexpr uint64_t required = [] {
        uint64_t mask = 0;
        std::size_t index = 0;
        std::apply(
            [&](const auto &...fd) {
                ((mask |= (IsOptionalD<typename std::decay_t<decltype(fd)>::Type>::value ? 0 : uint64_t(1) << index),
                  ++index),
                 ...);
            },
            table);
        return mask;
    }();

    // Whether `key` is field i's name or (for wire replies) its snake form.
    static bool spells(std::size_t i, std::string_view key, Keys keys)
    {
        return equal(key, names[i]) || (keys == Keys::snakeCase && equal(key, snake[i].view()));
    }

    // The index of the field `key` names, or `count`. The field after the last
    // match is tried first; the key conversion runs only for keys spelled
    // neither way (unknown keys, or unusual spellings such as "Topics_Count").
    static std::size_t find(std::string_view key, std::size_t expected, Keys keys)
    {
        if (expected < count && spells(expected, key, keys))
            return expected;
        for (std::size_t i = 0; i < count; ++i) {
            if (spells(i, key, keys))
                return i;
        }
        if (keys != Keys::snakeCase)
            return count;
        std::string scratch;
        const std::string_view converted = convertKey(key, scratch);
        if (converted == key)
            return count; // already compared as it stands
        for (std::size_t i = 0; i < count; ++i) {
            if (converted == names[i])
                return i;
        }
        return count;
    }

    // Calls fn with the descriptor of field `index` (json/Fields.h).
    template <class Fn> static void withField(std::size_t index, Fn &&fn)
    {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)((index == I ? (fn(std::get<I>(table)), false) : true) && ...);
        }(std::make_index_sequence<count>{});
    }
};

} // namespace detail

// Reads the members of an object into a record. Members are visited once, in
// document order; each is matched against the field table.
template <Record R> bool readValue(dom::element v, R &out, Keys keys)
{
    using W = detail::WireKeys<R>;
    constexpr std::size_t count = W::count;

    dom::object object;
    if (v.get_object().get(object))
        return false;
    auto it = object.begin();
    const auto stop = object.end();
    uint64_t seen = 0;
    bool good = true;

    // Replies list members in the table's order, so the two are walked
    // together for as long as they agree: each field in turn either is the
    // next member or is absent.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((it != stop && W::spells(I, it.key(), keys)
                    ? (good = readValue(it.value(), out.*(std::get<I>(W::table).member), keys), seen |= uint64_t(1) << I,
                       ++it, good)
                    : true)
               && ...);
    }(std::make_index_sequence<count>{});
    if (!good)
        return false;

    // Whatever follows (unknown keys, another order, repeated keys) is
    // matched one member at a time.
    std::size_t expected = 0;
    for (; it != stop; ++it) {
        const std::size_t index = W::find(it.key(), expected, keys);
        if (index == count)
            continue; // unknown keys are ignored
        expected = index + 1;
        seen |= uint64_t(1) << index;
        W::withField(index, [&](const auto &d) { good = readValue(it.value(), out.*(d.member), keys); });
        if (!good)
            return false;
    }

    // Every required field must have been present (a present null has
    // already been refused by its reader).
    return (seen & W::required) == W::required;
}

// Parses `bytes` (fully validated) and hands the root to `read`.
template <class Fn> bool withDocument(QByteArrayView bytes, Fn &&read)
{
    // No bytes are no document; simdjson would also copy from a null pointer.
    if (bytes.isEmpty())
        return false;
    thread_local dom::parser parser;
    StringArena arena(bytes.size());
    StringArena::Scope scope(arena);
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
