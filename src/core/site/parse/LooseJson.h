#pragma once

// Forgiving reads of the site's less disciplined replies (WordPress posts,
// the certificate AJAX action, the assistant). Unlike the strict decoder, a
// member that is missing or of another type simply leaves its field at the
// default value: these replies come from plug-ins and themes the app does not
// control, and a half-filled record is more useful there than an error.
//
// Same reader as the strict decoder (simdjson's validating DOM parser), same
// key matching (snake_case converted before it is compared with a field name).

#include "json/Decoder.h"

#include <QString>

#include <optional>
#include <string_view>

namespace tavelin::Parse::loose {

namespace dom = simdjson::dom;

inline std::optional<dom::object> object(dom::element v)
{
    dom::object o;
    if (v.get_object().get(o))
        return std::nullopt;
    return o;
}

inline std::optional<dom::element> member(std::optional<dom::object> o, std::string_view key)
{
    if (!o)
        return std::nullopt;
    dom::element v;
    if (o->at_key(key).get(v))
        return std::nullopt;
    return v;
}

inline std::optional<dom::object> objectMember(std::optional<dom::object> o, std::string_view key)
{
    const auto v = member(o, key);
    return v ? object(*v) : std::nullopt;
}

// The member as text; empty when missing or not a string.
inline QString string(std::optional<dom::object> o, std::string_view key)
{
    QString out;
    if (const auto v = member(o, key))
        json::readValue(*v, out, json::Keys::snakeCase);
    return out;
}

inline std::optional<QString> optionalString(std::optional<dom::object> o, std::string_view key)
{
    QString out;
    if (const auto v = member(o, key); v && json::readValue(*v, out, json::Keys::snakeCase))
        return out;
    return std::nullopt;
}

// Fills a record's fields from the object's members that have the right type;
// every other field keeps its default.
template <json::Record R> R record(dom::object o)
{
    using W = json::detail::WireKeys<R>;
    R out{};
    for (dom::key_value_pair m : o) {
        const std::size_t index = W::find(m.key, 0, json::Keys::snakeCase);
        if (index == W::count)
            continue;
        W::withField(index, [&](const auto &d) {
            typename std::decay_t<decltype(d)>::Type value{};
            if (json::readValue(m.value, value, json::Keys::snakeCase))
                out.*(d.member) = std::move(value);
        });
    }
    return out;
}

// A list member whose every element is an object, each read as a record.
// Anything else (missing, not an array, one element that is not an object)
// gives the empty list: a mixed array means the reply's shape is not the one
// these records describe.
template <json::Record R> QList<R> records(std::optional<dom::object> o, std::string_view key)
{
    const auto v = member(o, key);
    dom::array array;
    if (!v || v->get_array().get(array))
        return {};
    QList<R> out;
    out.reserve(qsizetype(array.size()));
    for (dom::element item : array) {
        const auto element = object(item);
        if (!element)
            return {};
        out.append(record<R>(*element));
    }
    return out;
}

} // namespace tavelin::Parse::loose
