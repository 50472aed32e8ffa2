#pragma once

#include "json/Fields.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <string_view>

namespace tavelin::json {

// A streaming JSON writer that keeps members in the order they are written
// (QJsonObject would sort them). Records are written with their field names
// as keys, in declared order; absent optionals are left out.
class Writer
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    void key(const QString &name);
    void key(const char *name) { key(std::string_view(name)); }

    void value(const QString &text);
    void value(std::string_view text);
    void value(const char *text) { value(std::string_view(text)); }
    void value(bool flag);
    void value(qint64 number);
    void value(int number) { value(qint64(number)); }
    void value(double number);
    void null();
    // Splices already-serialised JSON in as one value.
    void raw(const QByteArray &json);

    const QByteArray &bytes() const { return m_out; }

private:
    void separate();
    void writeString(QByteArrayView utf8);

    QByteArray m_out;
    bool m_needComma = false;
};

// Types that are not records (enumerations with payloads, for example) get a
// `void writeJson(json::Writer &, const T &)` in their own namespace.

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace detail

inline void writeValue(Writer &w, const QString &v) { w.value(v); }
inline void writeValue(Writer &w, bool v) { w.value(v); }
inline void writeValue(Writer &w, qint64 v) { w.value(v); }
inline void writeValue(Writer &w, int v) { w.value(qint64(v)); }
inline void writeValue(Writer &w, double v) { w.value(v); }
// Identifiers made here (reviews, chat messages): "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
inline void writeValue(Writer &w, const QUuid &v) { w.value(v.toString(QUuid::WithoutBraces)); }

template <class T> void writeValue(Writer &w, const QList<T> &list);
template <Record R> void writeValue(Writer &w, const R &record);
template <class T> void writeValue(Writer &w, const QMap<QString, T> &map);

template <class T>
    requires(!Record<T>) && requires(Writer &w, const T &t) { writeJson(w, t); }
void writeValue(Writer &w, const T &v)
{
    writeJson(w, v); // found by argument-dependent lookup
}

template <class T> void writeValue(Writer &w, const QList<T> &list)
{
    w.beginArray();
    for (const T &item : list)
        writeValue(w, item);
    w.endArray();
}

template <class T> void writeValue(Writer &w, const QMap<QString, T> &map)
{
    w.beginObject();
    for (auto it = map.begin(); it != map.end(); ++it) {
        w.key(it.key());
        writeValue(w, it.value());
    }
    w.endObject();
}

template <Record R> void writeValue(Writer &w, const R &record)
{
    w.beginObject();
    std::apply(
        [&](const auto &...f) {
            auto one = [&](const auto &fd) {
                const auto &member = record.*(fd.member);
                using M = std::decay_t<decltype(member)>;
                if constexpr (detail::IsOptional<M>::value) {
                    if (member) {
                        w.key(fd.name);
                        writeValue(w, *member);
                    }
                } else {
                    w.key(fd.name);
                    writeValue(w, member);
                }
            };
            (one(f), ...);
        },
        R::fields());
    w.endObject();
}

// A JSON object written member by member, in the order given: the body of a
// request. Any value writeValue() knows can be a member.
class Object
{
public:
    Object() { m_w.beginObject(); }

    template <class T> Object &set(std::string_view key, const T &value) &
    {
        m_w.key(key);
        writeValue(m_w, value);
        return *this;
    }
    template <class T> Object &&set(std::string_view key, const T &value) &&
    {
        return std::move(set(key, value));
    }

    QByteArray bytes() const
    {
        Writer closed = m_w;
        closed.endObject();
        return closed.bytes();
    }

private:
    Writer m_w;
};

inline void writeValue(Writer &w, const Object &object)
{
    w.raw(object.bytes());
}

// One value as a JSON document.
template <class T> QByteArray toJson(const T &value)
{
    Writer w;
    writeValue(w, value);
    return w.bytes();
}

// An object with one member: {"<member>": value}.
template <class T> QByteArray toJsonMember(const char *member, const T &value)
{
    Writer w;
    w.beginObject();
    w.key(member);
    writeValue(w, value);
    w.endObject();
    return w.bytes();
}

} // namespace tavelin::json
