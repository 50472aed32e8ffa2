#include "router/Route.h"

#include <QHashFunctions>

#include <array>

namespace tavelin {

namespace {
constexpr std::array kindNames{
    "course",      "lesson",       "quiz",    "web",     "login",    "register", "verify",
    "instructors", "testimonials", "gallery", "library", "articles", "article",
};
} // namespace

Route Route::web(QString url, QString title, bool signedIn)
{
    Route r(Kind::web, 0);
    r.m_url = std::move(url);
    r.m_title = std::move(title);
    r.m_signedIn = signedIn;
    return r;
}

QString Route::kindName(Kind kind)
{
    return QString::fromLatin1(kindNames[std::size_t(kind)]);
}

std::optional<Route::Kind> Route::kindFromName(const QString &name)
{
    for (std::size_t i = 0; i < kindNames.size(); ++i) {
        if (name == QLatin1StringView(kindNames[i]))
            return Kind(i);
    }
    return std::nullopt;
}

bool Route::hasId(Kind kind)
{
    return kind == Kind::course || kind == Kind::lesson || kind == Kind::quiz || kind == Kind::article;
}

std::optional<Route> Route::fromJson(QByteArrayView json)
{
    // Keys are the Route's own (camelCase "signedIn"), not the site's.
    return json::decode<Route>(json, json::Keys::asIs);
}

size_t qHash(const Route &route, size_t seed)
{
    return qHashMulti(seed, int(route.kind()), route.id(), route.url(), route.title(), route.signedIn());
}

void writeJson(json::Writer &w, const Route &route)
{
    w.beginObject();
    w.key("kind");
    w.value(route.kindName());
    if (Route::hasId(route.kind())) {
        w.key("id");
        w.value(route.id());
    } else if (route.kind() == Route::Kind::web) {
        w.key("url");
        w.value(route.url());
        w.key("title");
        w.value(route.title());
        w.key("signedIn");
        w.value(route.signedIn());
    }
    w.endObject();
}

bool readJson(simdjson::dom::element v, Route &out, json::Keys keys)
{
    simdjson::dom::object object;
    if (v.get_object().get(object))
        return false;
    QString kindText;
    std::optional<qint64> id;
    std::optional<QString> url, title;
    std::optional<bool> signedIn;
    for (simdjson::dom::key_value_pair m : object) {
        bool ok = true;
        if (m.key == "kind") {
            ok = json::readValue(m.value, kindText, keys);
        } else if (m.key == "id") {
            qint64 n = 0;
            ok = json::readValue(m.value, n, keys);
            id = n;
        } else if (m.key == "url") {
            url.emplace();
            ok = json::readValue(m.value, *url, keys);
        } else if (m.key == "title") {
            title.emplace();
            ok = json::readValue(m.value, *title, keys);
        } else if (m.key == "signedIn") {
            bool b = false;
            ok = json::readValue(m.value, b, keys);
            signedIn = b;
        }
        if (!ok)
            return false;
    }
    const auto kind = Route::kindFromName(kindText);
    if (!kind)
        return false;
    if (Route::hasId(*kind)) {
        if (!id)
            return false;
        out = Route::of(*kind, *id);
    } else if (*kind == Route::Kind::web) {
        if (!url)
            return false;
        out = Route::web(*url, title.value_or(QString()), signedIn.value_or(false));
    } else {
        out = Route::plain(*kind);
    }
    return true;
}

} // namespace tavelin
