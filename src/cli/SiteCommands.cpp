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
    // Each name serves as a command name (through `pageCommand`), a `parse` KIND and a `check`
    // entry name, so it must be a kind `parseHtmlKind` handles. The list order is the order
    // `check` fetches and prints these pages.
    static const QList<std::pair<QString, SitePage>> kinds{
        {u"home"_qs, SitePage::home},         {u"instructors"_qs, SitePage::instructors},
        {u"testimonials"_qs, SitePage::testimonials}, {u"gallery"_qs, SitePage::gallery},
        {u"library"_qs, SitePage::library},
    };
    return kinds;
}

// A linear scan; nullopt for any name not listed here, such as "posts" or "chat", which is how
// `parseFile` tells JSON kinds from HTML kinds.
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
    // `parseHtmlKind` returns nullopt only for a kind it has no extractor for; any page it does
    // handle, even an empty one, prints as success.
    if (auto json = parseHtmlKind(kind, page))
        return Outcome::ok(std::move(*json));
    // Status 0 and no field errors: this failure comes from the program itself, with no HTTP reply
    // behind it.
    return Outcome::fail(ApiError{u"unsupported"_qs, u"No extractor for \""_qs + kind + u"\"."_qs, 0, {}});
}

// `kind` is taken by value so it stays alive in the coroutine frame across the `co_await` below.
QCoro::Task<Outcome> fetchAndExtract(Context &c, QString kind)
{
    // Dereferenced unchecked: this runs only from the `pageCommand` registrations below, whose
    // kinds all appear in `htmlKinds`.
    const SitePage page = *pageOfKind(kind);
    Result<html::Document> doc = co_await c.model.site().page(page, L::lang());
    // A fetch failure passes on unchanged; extraction runs only on a page that arrived.
    if (!doc)
        co_return Outcome::fail(doc.error());
    co_return htmlOutcome(kind, *doc);
}

Command pageCommand(const QString &kind)
{
    // Name and usage are both the bare kind, with no arguments; the lambda captures `kind` by
    // value, so each registered command keeps its own.
    return {kind, kind, 0, 0, [kind](Context &c) { return fetchAndExtract(c, kind); }};
}

// These registrations run during static initialisation, before `main`. When two commands share a
// name, `run` picks the one registered first.
const Command::Registrar home(pageCommand(u"home"_qs));
const Command::Registrar instructors(pageCommand(u"instructors"_qs));
const Command::Registrar testimonials(pageCommand(u"testimonials"_qs));
const Command::Registrar gallery(pageCommand(u"gallery"_qs));
const Command::Registrar library(pageCommand(u"library"_qs));

// `outcome` turns the `Result` into an `Outcome`, calling the lambda only on success to print the
// list as {"posts": [...]}.
const Command::Registrar posts({u"posts"_qs, u"posts"_qs, 0, 0, [](Context &c) -> QCoro::Task<Outcome> {
                                    co_return outcome(co_await c.model.posts(),
                                                      [](const QList<Post> &list) { return json::toJsonMember("posts", list); });
                                }});

// One article as the article screen gets it: from its id, whether or not it
// is among the newest, printed as `posts` prints each.
const Command::Registrar article({u"article"_qs, u"article ID"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                      // nullopt for text that is not a number; the error then
                                      // carries the message in both languages and no request is
                                      // made.
                                      const std::optional<qint64> id = idArgument(c.args.first());
                                      if (!id)
                                          co_return Outcome::fail(badArgument(u"رقم المقال لازم يكون رقم."_qs,
                                                                              u"The article id must be a number."_qs));
                                      co_return outcome(co_await c.model.post(*id),
                                                        [](const Post &post) { return json::toJsonMember("post", post); });
                                  }, false});

// The number goes to the site as typed, with no check here; the reply is printed whole through
// `json::toJson`.
const Command::Registrar verify({u"verify"_qs, u"verify NUMBER"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                     co_return outcome(co_await c.model.site().verifyCertificate(c.args.first(), L::lang()),
                                                       [](const CertificateCheck &check) { return json::toJson(check); });
                                 }});

// The text goes as the one question, with an empty second argument and an empty list, the same
// values `check` passes.
const Command::Registrar ask({u"ask"_qs, u"ask TEXT"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                  co_return outcome(co_await c.model.site().ask(c.args.first(), QString(), {}, L::lang()),
                                                    [](const ChatMessage &m) { return json::toJsonMember("message", m); });
                              }});

// Offline: a saved page or reply, through the same extractors and decoders.
QCoro::Task<Outcome> parseFile(Context &c)
{
    // `run` in main.cpp allows only exactly two arguments for `parse`, so both `at` calls are in
    // range; `--base` is consumed there and does not count.
    const QString kind = c.args.at(0);
    const QString path = c.args.at(1);
    const std::optional<SitePage> page = pageOfKind(kind);
    const bool jsonKind = kind == u"posts" || kind == u"certificate" || kind == u"chat";
    // Unknown kind: the message goes to standard error and -2 makes `main` add the usage list and
    // exit with 2, leaving standard output empty.
    if (!page && !jsonKind) {
        QTextStream(stderr) << "parse: unknown kind \"" << kind
                            << "\" (home, instructors, testimonials, gallery, library, posts, certificate, chat)\n";
        co_return Outcome{std::nullopt, std::nullopt, -2};
    }

    QFile file(path);
    // An unreadable file is a normal failure, printed as JSON on standard output, unlike an
    // unknown kind.
    if (!file.open(QIODevice::ReadOnly)) {
        co_return Outcome::fail(ApiError{u"bad_file"_qs,
                                         L::pick(u"مش قادر أقرا الملف: "_qs, u"Cannot read the file: "_qs) + path, 0, {}});
    }
    const QByteArray bytes = file.readAll();

    // `Parse::posts` gives a list rather than a `Result`, so this branch always succeeds;
    // `certificate` and `chat` can fail and go through `outcome`.
    if (kind == u"posts")
        co_return Outcome::ok(json::toJsonMember("posts", Parse::posts(bytes)));
    if (kind == u"certificate")
        co_return outcome(Parse::certificate(bytes), [](const CertificateCheck &check) { return json::toJson(check); });
    if (kind == u"chat")
        co_return outcome(Parse::chatAnswer(bytes), [](const ChatMessage &m) { return json::toJsonMember("message", m); });

    // Without --base, links resolve as they would on the live page.
    const QUrl base(c.baseOption.isEmpty() ? c.model.site().pageUrl(*page, L::lang()) : c.baseOption);
    // `*page` is set here, since every kind that is neither a JSON kind nor an HTML kind returned
    // above.
    co_return htmlOutcome(kind, html::Document::parse(bytes, base));
}

const Command::Registrar parse({u"parse"_qs, u"parse KIND FILE [--base URL]"_qs, 2, 2, parseFile, false});

// ---- check ----------------------------------------------------------------

struct Check {
    // `name` labels the entry in the output, `ok` feeds the overall verdict and `detail` is text
    // in the run's language.
    QString name;
    bool ok = false;
    QString detail;
};

// "9 courses" / "الكورسات: 9": a count in the run's language. The Arabic
// names the things first, which reads right whatever the number.
QString count(qsizetype n, const QString &arabic, const char *one, const char *many)
{
    // With n = 1 and "course"/"courses" the English text is "1 course", with n = 9 "9 courses";
    // the Arabic form is the label, a colon and the number.
    const QString number = QString::number(n);
    return L::pick(arabic + u": "_qs + number, number + u' ' + QString::fromLatin1(n == 1 ? one : many));
}

// What an extractor found, from its printed output: for home, the section
// kinds in order; otherwise the number of items.
Check extracted(const QString &kind, const QByteArray &printed)
{
    // Output that is not a JSON object reads as an empty object, so it counts as zero sections or
    // items and fails the check.
    const QJsonObject object = QJsonDocument::fromJson(printed).object();
    if (kind == u"home") {
        const QJsonArray sections = object.value(u"sections").toArray();
        QStringList kinds;
        for (const QJsonValue &s : sections)
            kinds << s.toObject().value(u"kind").toString();
        QString detail = count(sections.size(), u"أقسام الصفحة الرئيسية"_qs, "section", "sections");
        if (!kinds.isEmpty())
            detail += L::pick(u" ("_qs + kinds.join(u"، "_qs) + u')', u": "_qs + kinds.join(u", "_qs));
        // The home page passes only when it yields at least one section.
        return {kind, !sections.isEmpty(), detail};
    }
    const qsizetype n = object.value(u"items").toArray().size();
    struct Noun {
        QString arabic;
        const char *one;
        const char *many;
    };
    static const QMap<QString, Noun> nouns{
        {u"instructors"_qs, {u"كروت المدربين"_qs, "instructor card", "instructor cards"}},
        {u"testimonials"_qs, {u"آراء الدارسين"_qs, "testimonial", "testimonials"}},
        {u"gallery"_qs, {u"الصور"_qs, "photo", "photos"}},
        {u"library"_qs, {u"الكتب"_qs, "book", "books"}},
    };
    // A kind missing from the map falls back to the generic item nouns, so the count still prints.
    const Noun noun = nouns.value(kind, {u"العناصر"_qs, "item", "items"});
    return {kind, n > 0, count(n, noun.arabic, noun.one, noun.many)};
}

// A failed `Result` becomes a failed check carrying the error's description; on success `describe`
// returns the pair (ok, detail), letting a reply that arrived still fail, for example an empty
// list.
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

    // Kept by name because the single-course check below takes its id from this list.
    const Result<QList<Course>> catalogue = co_await model.courses();
    checks << checked(u"catalogue"_qs, catalogue, [](const QList<Course> &list) {
        return std::pair{!list.isEmpty(), count(list.size(), u"الكورسات"_qs, "course", "courses")};
    });

    checks << checked(u"categories"_qs, co_await model.api().categories(), [](const QList<Category> &list) {
        return std::pair{!list.isEmpty(), count(list.size(), u"التصنيفات"_qs, "category", "categories")};
    });

    // The first catalogue course exercises the single-course endpoint; with no catalogue there is
    // nothing to ask for, so the check fails without a request.
    if (catalogue && !catalogue->isEmpty()) {
        const qint64 id = catalogue->first().id;
        // Any course that arrives passes; the topic count is added only when the reply carries a
        // curriculum.
        checks << checked(u"course"_qs, co_await model.api().course(id), [id](const Course &course) {
            QString detail = L::pick(u"الكورس "_qs, u"course "_qs) + QString::number(id) + u": \""_qs + course.title + u'"';
            if (course.curriculum)
                detail += L::pick(u"، "_qs, u", "_qs) + count(course.curriculum->size(), u"أجزاء المنهج"_qs, "topic", "topics");
            return std::pair{true, detail};
        });
    } else {
        checks << Check{u"course"_qs, false,
                        L::pick(u"مفيش كورس نفتحه: فحص الكتالوج فشل أو ملقاش كورسات"_qs,
                                u"no course to open: the catalogue check failed or found none"_qs)};
    }

    // Read straight from the site, unlike `posts`, which goes through `model.posts()`.
    checks << checked(u"posts"_qs, co_await model.site().posts(), [](const QList<Post> &list) {
        return std::pair{!list.isEmpty(), count(list.size(), u"المقالات"_qs, "article", "articles")};
    });

    // The pages are fetched one after another; a failed fetch records its error and the loop goes
    // on, so one unreachable page does not hide the rest.
    for (const auto &[kind, page] : htmlKinds()) {
        const Result<html::Document> doc = co_await model.site().page(page, lang);
        if (!doc) {
            checks << Check{kind, false, ApiError::describe(doc.error())};
            continue;
        }
        const std::optional<QByteArray> printed = parseHtmlKind(kind, *doc);
        checks << (printed ? extracted(kind, *printed)
                           : Check{kind, false, L::pick(u"مفيش قارئ للصفحة دي"_qs, u"no extractor for this page"_qs)});
    }

    // The whole certificate check with a number no certificate carries: the
    // form's nonce alone says nothing of whether the site answers the check.
    // It passes when the answer is one the app can read, "not found" or not.
    checks << checked(u"verify"_qs, co_await model.site().verifyCertificate(u"TVL-CHECK-0000"_qs, lang),
                      [](const CertificateCheck &result) {
                          const QString outcome =
                              result.isFound() ? L::pick(u"لقى شهادة"_qs, u"a certificate was found"_qs)
                                               : L::pick(u"مفيش شهادة بالرقم ده"_qs, u"no certificate with that number"_qs);
                          return std::pair{true, L::pick(u"الموقع رد على رقم تجريبي: "_qs, u"the site answered a made-up number: "_qs)
                                                     + outcome};
                      });

    // One question to the assistant, as the assistant tab asks it.
    const QString question = L::pick(u"إيه الكورسات المتاحة؟"_qs, u"Which courses are available?"_qs);
    checks << checked(u"ask"_qs, co_await model.site().ask(question, QString(), {}, lang), [](const ChatMessage &answer) {
        // Whitespace is collapsed first; text over 80 characters keeps 79 plus an ellipsis, so a
        // 120-character answer shows as exactly 80.
        QString text = answer.text.simplified();
        if (text.size() > 80)
            text = text.left(79) + u'…';
        return std::pair{true, L::pick(u"المساعد رد: "_qs, u"the assistant answered: "_qs) + u'"' + text + u'"'};
    });

    // `allOk` holds only when every entry passed; one failure makes it false.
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
    // The error slot stays empty, so `main` prints this report even when checks fail; the exit
    // status is 0 only if all passed, 1 otherwise.
    co_return Outcome{w.bytes(), std::nullopt, allOk ? 0 : 1};
}

const Command::Registrar check({u"check"_qs, u"check"_qs, 0, 0, runCheck});

} // namespace

} // namespace tavelin::cli
