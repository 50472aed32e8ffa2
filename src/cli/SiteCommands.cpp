// The website reads: pages and their extractors, articles, the certificate
// check, the assistant, offline parsing of saved replies and `check`.

#include "Command.h"
#include "ParseHtml.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "json/Writer.h"
#include "site/SiteApi.h"
#include "site/parse/ParseCertificate.h"
#include "site/parse/ParseChat.h"
#include "site/parse/ParsePosts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace tavelin::cli {
namespace {

// The HTML page kinds, each with the page it is read from.
const QList<std::pair<QString, SitePage>> &htmlKinds()
{
    static const QList<std::pair<QString, SitePage>> kinds{
        {u"home"_qs, SitePage::home},         {u"instructors"_qs, SitePage::instructors},
        {u"testimonials"_qs, SitePage::testimonials}, {u"gallery"_qs, SitePage::gallery},
        {u"library"_qs, SitePage::library},
    };
    return kinds;
}

std::optional<SitePage> pageOfKind(const QString &kind)
{
    for (const auto &[name, page] : htmlKinds()) {
        if (name == kind)
            return page;
    }
    return std::nullopt;
}

// A page kind the extractor side does not know is a fault of this program,
// not of the site: say so instead of printing nothing.
Outcome htmlOutcome(const QString &kind, const html::Document &page)
{
    if (auto json = parseHtmlKind(kind, page))
        return Outcome::ok(std::move(*json));
    return Outcome::fail(ApiError{u"unsupported"_qs, u"No extractor for \""_qs + kind + u"\"."_qs, 0, {}});
}

QCoro::Task<Outcome> fetchAndExtract(Context &c, QString kind)
{
    const SitePage page = *pageOfKind(kind);
    Result<html::Document> doc = co_await c.model.site().page(page, L::lang());
    if (!doc)
        co_return Outcome::fail(doc.error());
    co_return htmlOutcome(kind, *doc);
}

Command pageCommand(const QString &kind)
{
    return {kind, kind, 0, 0, [kind](Context &c) { return fetchAndExtract(c, kind); }};
}

const Command::Registrar home(pageCommand(u"home"_qs));
const Command::Registrar instructors(pageCommand(u"instructors"_qs));
const Command::Registrar testimonials(pageCommand(u"testimonials"_qs));
const Command::Registrar gallery(pageCommand(u"gallery"_qs));
const Command::Registrar library(pageCommand(u"library"_qs));

const Command::Registrar posts({u"posts"_qs, u"posts"_qs, 0, 0, [](Context &c) -> QCoro::Task<Outcome> {
                                    co_return outcome(co_await c.model.posts(),
                                                      [](const QList<Post> &list) { return json::toJsonMember("posts", list); });
                                }});

const Command::Registrar verify({u"verify"_qs, u"verify NUMBER"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                     co_return outcome(co_await c.model.site().verifyCertificate(c.args.first(), L::lang()),
                                                       [](const CertificateCheck &check) { return json::toJson(check); });
                                 }});

const Command::Registrar ask({u"ask"_qs, u"ask TEXT"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                  co_return outcome(co_await c.model.site().ask(c.args.first(), QString(), {}, L::lang()),
                                                    [](const ChatMessage &m) { return json::toJsonMember("message", m); });
                              }});

// Offline: a saved page or reply, through the same extractors and decoders.
QCoro::Task<Outcome> parseFile(Context &c)
{
    const QString kind = c.args.at(0);
    const QString path = c.args.at(1);
    const std::optional<SitePage> page = pageOfKind(kind);
    const bool jsonKind = kind == u"posts" || kind == u"certificate" || kind == u"chat";
    if (!page && !jsonKind) {
        QTextStream(stderr) << "parse: unknown kind \"" << kind
                            << "\" (home, instructors, testimonials, gallery, library, posts, certificate, chat)\n";
        co_return Outcome{std::nullopt, std::nullopt, -2};
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        co_return Outcome::fail(ApiError{u"bad_file"_qs,
                                         L::pick(u"مش قادر أقرا الملف: "_qs, u"Cannot read the file: "_qs) + path, 0, {}});
    }
    const QByteArray bytes = file.readAll();

    if (kind == u"posts")
        co_return Outcome::ok(json::toJsonMember("posts", Parse::posts(bytes)));
    if (kind == u"certificate")
        co_return Outcome::ok(json::toJson(Parse::certificate(bytes)));
    if (kind == u"chat")
        co_return Outcome::ok(json::toJsonMember("message", Parse::chat(bytes)));

    // Without --base, links resolve as they would on the live page.
    const QUrl base(c.baseOption.isEmpty() ? c.model.site().pageUrl(*page, L::lang()) : c.baseOption);
    co_return htmlOutcome(kind, html::Document::parse(bytes, base));
}

const Command::Registrar parse({u"parse"_qs, u"parse KIND FILE [--base URL]"_qs, 2, 2, parseFile, false});

// ---- check ----------------------------------------------------------------

struct Check {
    QString name;
    bool ok = false;
    QString detail;
};

QString count(qsizetype n, const char *one, const char *many)
{
    return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
}

// What an extractor found, from its printed output: for home, the section
// kinds in order; otherwise the number of items.
Check extracted(const QString &kind, const QByteArray &printed)
{
    const QJsonObject object = QJsonDocument::fromJson(printed).object();
    if (kind == u"home") {
        const QJsonArray sections = object.value(u"sections").toArray();
        QStringList kinds;
        for (const QJsonValue &s : sections)
            kinds << s.toObject().value(u"kind").toString();
        QString detail = count(sections.size(), "section", "sections");
        if (!kinds.isEmpty())
            detail += u": "_qs + kinds.join(u", "_qs);
        return {kind, !sections.isEmpty(), detail};
    }
    const qsizetype n = object.value(u"items").toArray().size();
    static const QMap<QString, std::pair<const char *, const char *>> nouns{
        {u"instructors"_qs, {"instructor card", "instructor cards"}},
        {u"testimonials"_qs, {"testimonial", "testimonials"}},
        {u"gallery"_qs, {"photo", "photos"}},
        {u"library"_qs, {"book", "books"}},
    };
    const auto noun = nouns.value(kind, {"item", "items"});
    return {kind, n > 0, count(n, noun.first, noun.second)};
}

template <class T, class Describe> Check checked(QString name, const Result<T> &result, Describe describe)
{
    if (!result)
        return {std::move(name), false, ApiError::describe(result.error())};
    auto [ok, detail] = describe(*result);
    return {std::move(name), ok, detail};
}

QCoro::Task<Outcome> runCheck(Context &c)
{
    AppModel &model = c.model;
    const Lang lang = L::lang();
    QList<Check> checks;

    const Result<QList<Course>> catalogue = co_await model.courses();
    checks << checked(u"catalogue"_qs, catalogue, [](const QList<Course> &list) {
        return std::pair{!list.isEmpty(), count(list.size(), "course", "courses")};
    });

    checks << checked(u"categories"_qs, co_await model.api().categories(), [](const QList<Category> &list) {
        return std::pair{!list.isEmpty(), count(list.size(), "category", "categories")};
    });

    if (catalogue && !catalogue->isEmpty()) {
        const qint64 id = catalogue->first().id;
        checks << checked(u"course"_qs, co_await model.api().course(id), [id](const Course &course) {
            QString detail = u"course "_qs + QString::number(id) + u": \""_qs + course.title + u'"';
            if (course.curriculum)
                detail += u", "_qs + count(course.curriculum->size(), "topic", "topics");
            return std::pair{true, detail};
        });
    } else {
        checks << Check{u"course"_qs, false, u"no course to open: the catalogue check failed or found none"_qs};
    }

    checks << checked(u"posts"_qs, co_await model.site().posts(), [](const QList<Post> &list) {
        return std::pair{!list.isEmpty(), count(list.size(), "article", "articles")};
    });

    for (const auto &[kind, page] : htmlKinds()) {
        const Result<html::Document> doc = co_await model.site().page(page, lang);
        if (!doc) {
            checks << Check{kind, false, ApiError::describe(doc.error())};
            continue;
        }
        const std::optional<QByteArray> printed = parseHtmlKind(kind, *doc);
        checks << (printed ? extracted(kind, *printed) : Check{kind, false, u"no extractor for this page"_qs});
    }

    checks << checked(u"verify"_qs, co_await model.site().certificateNonce(lang), [](const QString &) {
        return std::pair{true, u"form nonce found"_qs};
    });

    const bool allOk = std::all_of(checks.begin(), checks.end(), [](const Check &one) { return one.ok; });
    json::Writer w;
    w.beginObject();
    w.key("ok");
    w.value(allOk);
    w.key("checks");
    w.beginArray();
    for (const Check &one : checks) {
        w.beginObject();
        w.key("name");
        w.value(one.name);
        w.key("ok");
        w.value(one.ok);
        w.key("detail");
        w.value(one.detail);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    co_return Outcome{w.bytes(), std::nullopt, allOk ? 0 : 1};
}

const Command::Registrar check({u"check"_qs, u"check"_qs, 0, 0, runCheck});

} // namespace

} // namespace tavelin::cli
