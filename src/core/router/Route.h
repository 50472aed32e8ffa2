#pragma once

#include "json/Decoder.h"
#include "json/Writer.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace tavelin {

// One in-app destination: an element of a tab's navigation stack. An
// enumeration with payloads, kept as one value type so QML can hold it (as a
// gadget) and the stacks can compare it; only the members of its kind carry
// meaning, the others stay at their defaults so that `==` is the case-and-payload
// equality.
class Route
{
    Q_GADGET
    Q_PROPERTY(QString kind READ kindName CONSTANT)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)

public:
    enum class Kind {
        course,
        lesson,
        quiz,
        web,
        login,
        registration, // written "register" (a C++ keyword)
        verify,
        instructors,
        testimonials,
        gallery,
        library,
        articles,
        article,
    };

    Route() = default;

    static Route course(qint64 id) { return Route(Kind::course, id); }
    static Route lesson(qint64 id) { return Route(Kind::lesson, id); }
    static Route quiz(qint64 id) { return Route(Kind::quiz, id); }
    static Route article(qint64 id) { return Route(Kind::article, id); }
    static Route web(QString url, QString title, bool signedIn);
    // The cases without payload.
    static Route plain(Kind kind) { return Route(kind, 0); }
    // Any case but `web`; `id` is kept only by the cases that carry one.
    static Route of(Kind kind, qint64 id) { return Route(kind, hasId(kind) ? id : 0); }

    Kind kind() const { return m_kind; }
    QString kindName() const { return kindName(m_kind); }
    qint64 id() const { return m_id; }
    QString url() const { return m_url; }
    QString title() const { return m_title; }
    bool signedIn() const { return m_signedIn; }

    static QString kindName(Kind kind);
    static std::optional<Kind> kindFromName(const QString &name);
    static bool hasId(Kind kind);

    // A route from its JSON form ({"kind":"course","id":12}, ...); none when
    // the kind is unknown or a payload member is missing or mistyped.
    static std::optional<Route> fromJson(QByteArrayView json);

    bool operator==(const Route &) const = default;

private:
    Route(Kind kind, qint64 id) : m_kind(kind), m_id(id) {}

    Kind m_kind = Kind::login;
    qint64 m_id = 0;
    QString m_url;
    QString m_title;
    bool m_signedIn = false;
};

size_t qHash(const Route &route, size_t seed = 0);

void writeJson(json::Writer &w, const Route &route);
bool readJson(simdjson::dom::element v, Route &out, json::Keys keys);

} // namespace tavelin

Q_DECLARE_METATYPE(tavelin::Route)
