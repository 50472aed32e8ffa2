// The site reads against a loopback stand-in for the website: which URLs are
// asked for, what is sent, and what comes back.

#include "app/AppModel.h"
#include "common/Lang.h"
#include "net/SecretStore.h"
#include "net/Session.h"
#include "site/SiteApi.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <httplib.h>

#include <functional>
#include <mutex>
#include <thread>

using namespace tavelin;

namespace {

// What the loopback site records of one request. Copies are made under its lock, so the test
// thread can read them while the server thread keeps adding more.
struct Seen {
    std::string method;
    std::string target; // path and query as sent
    std::string body;
    // The Cookie header as received, or empty when the request carried none.
    std::string cookie;
    // Set when the request carried either Authorization or X-TN-App-Token. cleanup rejects any
    // test in which even one request had it set.
    bool authorization = false;
};

// One scripted answer. The type defaults to an HTML page, an empty setCookie sends no Set-Cookie
// header, and the extra headers are set after that.
struct Reply {
    Reply(int status, QByteArray body, std::string type = "text/html; charset=UTF-8", std::string setCookie = {})
        : status(status), body(std::move(body)), type(std::move(type)), setCookie(std::move(setCookie))
    {
    }
    int status;
    QByteArray body;
    std::string type;
    std::string setCookie;
    // Extra response headers as name/value pairs, e.g. X-WP-TotalPages in postsPages.
    std::vector<std::pair<std::string, std::string>> headers;
};

// A website on 127.0.0.1 and a free port, answering from `respond` and
// recording every request. Stops when destroyed.
class LoopbackSite
{
public:
    // Binding happens before the thread starts, so the port is known when the constructor returns
    // and url() can go to the model at once. listen_after_bind blocks, so it runs on its own
    // thread.
    LoopbackSite()
    {
        // Runs on the server's thread. It records the request and copies the responder under the
        // lock, then calls the copy outside it, so respond() and seen() on the test thread never
        // wait while a reply is built.
        auto handle = [this](const httplib::Request &req, httplib::Response &res) {
            Seen seen{req.method, req.target, req.body, req.get_header_value("Cookie"),
                      req.has_header("Authorization") || req.has_header("X-TN-App-Token")};
            std::function<Reply(const Seen &)> respond;
            {
                std::lock_guard lock(m_mutex);
                m_seen.push_back(seen);
                respond = m_respond;
            }
            // With no responder set, every request gets a 404 "not here".
            const Reply reply = respond ? respond(seen) : Reply{404, "not here"};
            res.status = reply.status;
            if (!reply.setCookie.empty())
                res.set_header("Set-Cookie", reply.setCookie);
            for (const auto &[name, value] : reply.headers)
                res.set_header(name, value);
            res.set_content(reply.body.toStdString(), reply.type);
        };
        // Every GET and POST path reaches the same handler; a responder tells requests apart by
        // Seen.method or Seen.target.
        m_server.Get(".*", handle);
        m_server.Post(".*", handle);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~LoopbackSite()
    {
        // stop() only reaches a server that is already accepting.
        while (!m_server.is_running())
            std::this_thread::yield();
        m_server.stop();
        // join comes after stop, because the thread's listen call only returns once the server has
        // stopped.
        m_thread.join();
    }

    // Has no trailing slash: init adds one for the model's base, and tests append targets that
    // start with a slash.
    QString url() const { return u"http://127.0.0.1:"_qs + QString::number(m_port); }

    // Replaces the responder for every later request, so tests set it before making their call.
    void respond(std::function<Reply(const Seen &)> fn)
    {
        std::lock_guard lock(m_mutex);
        m_respond = std::move(fn);
    }
    // Returns a copy, so a test can index it while the server thread may still append.
    std::vector<Seen> seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Guards m_respond and m_seen, the only members both threads touch.
    std::mutex m_mutex;
    std::function<Reply(const Seen &)> m_respond;
    std::vector<Seen> m_seen;
};

// The request target with the hex digits of its percent-escapes in lower
// case. The slugs are stored in lower case; Qt's URL class writes escapes in
// upper case, which names the same resource.
QString sentPath(const Seen &seen)
{
    QString target = QString::fromStdString(seen.target);
    // Each '%' that has two characters after it gets those two lowered; a '%' in the last two
    // places is left as it is. Example: "/%D8%A7/" becomes "/%d8%a7/". The next search starts one
    // past the '%', so no escape is skipped.
    for (qsizetype i = target.indexOf(u'%'); i >= 0 && i + 2 < target.size(); i = target.indexOf(u'%', i + 1))
        target.replace(i + 1, 2, target.mid(i + 1, 2).toLower());
    return target;
}

// Runs a task to its end on a nested event loop (QCoro::waitFor needs a
// default-constructible result, which Result<T> is not).
template <class T> T finish(QCoro::Task<T> task)
{
    // Stays empty until the task's result is stored, which is how both checks below tell a
    // finished task from an unfinished one.
    std::optional<T> out;
    QEventLoop loop;
    // A 20-second cap: the timer quits the loop, out is still empty, and qFatal ends the run
    // instead of letting the test hang.
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
    auto run = [&](QCoro::Task<T> t) -> QCoro::Task<> {
        // The loop is quit only after the result is stored, so exec() returns with out already
        // set.
        out.emplace(co_await std::move(t));
        loop.quit();
    };
    auto running = run(std::move(task));
    // A task that finished without suspending has already filled out; its quit() came before
    // exec() and would not end a loop started now.
    if (!out)
        loop.exec();
    if (!out)
        qFatal("the request did not finish");
    return std::move(*out);
}

// A verify page carrying two nonces, the hidden field's and the inline cvAjax object's. The
// object's ajaxurl is where the number gets posted.
const QByteArray verifyPage = R"(<form id="cv-form"><input type="hidden" name="cv_nonce" value="fieldNonce">)"
                              R"(</form><script>var cvAjax = {"ajaxurl":"/wp-admin/admin-ajax.php","nonce":"inl1ne"};</script>)";

} // namespace

class TestSiteApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pageUrl_data();
    void pageUrl();
    void pageIsParsedWithItsOwnBase();
    void invalidUtf8PageStillParses();
    void pageErrorsComeFromTheClient();

    void postsFetch();
    void postsFetchFailure();
    void postsPages_data();
    void postsPages();
    void articleLookup();
    void articleNotFound_data();
    void articleNotFound();
    void articleById_data();
    void articleById();

    void verifySendsTrimmedNumberWithPageCookie_data();
    void verifySendsTrimmedNumberWithPageCookie();
    void verifyWithoutNonce_data();
    void verifyWithoutNonce();
    void verifyAjaxRefused();
    void verifyReplyThatIsNoAnswer_data();
    void verifyReplyThatIsNoAnswer();

    void askSendsTheWholeBody();
    void askFailure();
    void askReplyThatIsNoAnswer_data();
    void askReplyThatIsNoAnswer();

private:
    // Built in init and dropped in cleanup, so each test function and each data row starts with an
    // empty request log and no responder.
    std::unique_ptr<LoopbackSite> m_site;
    std::unique_ptr<MemorySecretStore> m_store;
    std::unique_ptr<AppModel> m_model;
};

void TestSiteApi::init()
{
    // Arabic is the default for every test; tests that need another language set their own
    // override, and cleanup clears it.
    L::setOverride(Lang::ar);
    m_site = std::make_unique<LoopbackSite>();
    m_store = std::make_unique<MemorySecretStore>();
    // The base ends in a slash, so url() plus a target that starts with a slash matches the
    // addresses the model builds.
    m_model = std::make_unique<AppModel>(m_site->url() + u"/"_qs, *m_store);
    // A signed-in user: none of the site reads may carry the token.
    finish([](Session *session) -> QCoro::Task<bool> {
        co_await session->signIn(u"app-token"_qs, User{7, u"mona"_qs, u"m@x.y"_qs, u"Mona"_qs, {}, {}, {}});
        // Returns true only to give finish a value type: finish keeps its result in
        // std::optional<T>, which cannot hold void.
        co_return true;
    }(&m_model->session()));
}

void TestSiteApi::cleanup()
{
    // Any request in the test that carried either token header fails the test here, named by its
    // target.
    for (const Seen &s : m_site->seen())
        QVERIFY2(!s.authorization, s.target.c_str());
    // The model goes first, as it holds a reference to *m_store. The site's destructor then stops
    // its server thread.
    m_model.reset();
    m_site.reset();
    m_store.reset();
    L::setOverride(std::nullopt);
}

void TestSiteApi::pageUrl_data()
{
    QTest::addColumn<SitePage>("page");
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<QString>("target");

    QTest::newRow("home ar") << SitePage::home << Lang::ar << u"/"_qs;
    QTest::newRow("home en") << SitePage::home << Lang::en << u"/en/"_qs;
    // The Arabic slug in lower-case hex, matching what sentPath makes of the request actually
    // sent.
    QTest::newRow("library ar") << SitePage::library << Lang::ar << u"/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/"_qs;
    QTest::newRow("library en") << SitePage::library << Lang::en << u"/en-library/"_qs;
    // These pages share one address: both rows expect what path() gives for Arabic, so an English
    // URL that differs from it fails the test.
    for (SitePage shared : {SitePage::privacy, SitePage::refund, SitePage::lostPassword, SitePage::becomeInstructor}) {
        const QString p = path(shared, Lang::ar);
        QTest::addRow("%s ar", qPrintable(toString(shared))) << shared << Lang::ar << p;
        QTest::addRow("%s en", qPrintable(toString(shared))) << shared << Lang::en << p;
    }
}

void TestSiteApi::pageUrl()
{
    QFETCH(SitePage, page);
    QFETCH(Lang, lang);
    QFETCH(QString, target);

    // pageUrl must give the same address the request then uses.
    QCOMPARE(m_model->site().pageUrl(page, lang), m_site->url() + target);
    m_site->respond([](const Seen &) { return Reply{200, "<html><body><h1>ok</h1></body></html>"}; });
    const Result<html::Document> doc = finish(m_model->site().page(page, lang));
    QVERIFY(doc.ok());
    // The h1 holds the page's only text.
    QCOMPARE(doc->text(), u"ok"_qs);
    QCOMPARE(sentPath(m_site->seen().at(0)), target);
}

void TestSiteApi::pageIsParsedWithItsOwnBase()
{
    m_site->respond([](const Seen &) {
        // Relative to the page's own address, .../en-library/, "../en-gallery/" resolves to
        // /en-gallery/, and the root-relative image resolves to /img/a.jpg on the same host.
        return Reply{200, R"(<a class="more" href="../en-gallery/">All</a><img src="/img/a.jpg">)"};
    });
    const Result<html::Document> doc = finish(m_model->site().page(SitePage::library, Lang::en));
    QVERIFY(doc.ok());
    QCOMPARE(doc->baseUrl().toString(), m_site->url() + u"/en-library/"_qs);
    QCOMPARE(doc->selectFirst(u"a.more").absUrl(u"href"), m_site->url() + u"/en-gallery/"_qs);
    QCOMPARE(doc->selectFirst(u"img").absUrl(u"src"), m_site->url() + u"/img/a.jpg"_qs);
}

void TestSiteApi::invalidUtf8PageStillParses()
{
    m_site->respond([](const Seen &) {
        // The bytes 0xFF, 0xFE and the lone trailing 0xC3 are not valid UTF-8. The check expects
        // U+FFFD in their place, with the valid text around them, including "ok", kept.
        return Reply{200, QByteArray("<p class=\"t\">\xD8\xA7\xD9\x84 \xFF\xFE ok \xC3</p>")};
    });
    const Result<html::Document> doc = finish(m_model->site().page(SitePage::about, Lang::ar));
    QVERIFY(doc.ok());
    const QString text = doc->selectFirst(u"p.t").text();
    QVERIFY2(text.startsWith(u"ال ") && text.contains(u"\uFFFD") && text.contains(u"ok"), qPrintable(text));
}

void TestSiteApi::pageErrorsComeFromTheClient()
{
    m_site->respond([](const Seen &) { return Reply{404, "<html>Not Found</html>"}; });
    const Result<html::Document> doc = finish(m_model->site().page(SitePage::gallery, Lang::en));
    QVERIFY(!doc.ok());
    // A failed page read gets the code "http_" plus the status, whatever the HTML body says.
    QCOMPARE(doc.error().code, u"http_404"_qs);
    QCOMPARE(doc.error().status, 404);
}

static QByteArray postsBody(std::initializer_list<std::pair<int, const char *>> posts)
{
    QJsonArray array;
    for (const auto &[id, title] : posts)
        array.append(QJsonObject{{u"id"_qs, id}, {u"title"_qs, QJsonObject{{u"rendered"_qs, QString::fromUtf8(title)}}}});
    return QJsonDocument(array).toJson();
}

void TestSiteApi::postsFetch()
{
    m_site->respond([](const Seen &) { return Reply{200, postsBody({{7, "Tips &amp; tricks"}, {9, "B"}}), "application/json"}; });
    QSignalSpy changed(m_model.get(), &AppModel::knownPostsChanged);
    const Result<QList<Post>> posts = finish(m_model->posts());
    QVERIFY(posts.ok());
    QCOMPARE(posts->size(), 2);
    QCOMPARE(posts->at(0).title, u"Tips & tricks"_qs);
    QCOMPARE(m_model->knownPosts(), *posts);
    // One successful fetch emits exactly one knownPostsChanged.
    QCOMPARE(changed.size(), 1);
    // The exact query: 30 per page, with featured media embedded.
    QCOMPARE(m_site->seen().at(0).target, "/wp-json/wp/v2/posts?per_page=30&_embed=wp:featuredmedia");
}

void TestSiteApi::postsFetchFailure()
{
    m_model->setKnownPosts({Post{1, u"kept"_qs, {}, {}, {}, {}, {}}});
    m_site->respond([](const Seen &) {
        return Reply{500, R"({"code":"internal_server_error","message":"<p>Critical error.</p>"})", "application/json"};
    });
    const Result<QList<Post>> posts = finish(m_model->posts());
    QVERIFY(!posts.ok());
    // Unlike a page read, a JSON error body with a "code" gives that code rather than http_500.
    QCOMPARE(posts.error().code, u"internal_server_error"_qs);
    QCOMPARE(m_model->knownPosts().size(), 1); // the previous list stays
}

// Later pages of the list: WordPress's `page` parameter, and the number of
// pages from its X-WP-TotalPages header. A later page adds to knownPosts.
void TestSiteApi::postsPages_data()
{
    QTest::addColumn<QByteArray>("totalPages"); // the header, absent when empty
    QTest::addColumn<int>("expectedTotal");
    QTest::newRow("three pages") << QByteArray("3") << 3;
    QTest::newRow("one page") << QByteArray("1") << 1;
    QTest::newRow("no header: no more") << QByteArray() << 2;
    QTest::newRow("not a number") << QByteArray("many") << 2;
}

void TestSiteApi::postsPages()
{
    QFETCH(QByteArray, totalPages);
    QFETCH(int, expectedTotal);
    m_site->respond([totalPages](const Seen &s) {
        // A request counts as the second page when its target holds "&page=2". Both pages carry
        // the same header.
        const bool second = s.target.find("&page=2") != std::string::npos;
        // Post 9 comes on both pages, the second time under another title, to test how the pages
        // are merged.
        Reply reply{200, second ? postsBody({{5, "Five"}, {9, "Nine again"}}) : postsBody({{9, "Nine"}, {7, "Seven"}}),
                    "application/json"};
        if (!totalPages.isEmpty())
            reply.headers.push_back({"X-WP-TotalPages", totalPages.toStdString()});
        return reply;
    });
    const Result<SiteApi::PostsPage> first = finish(m_model->postsPage(1));
    QVERIFY(first.ok());
    QCOMPARE(first->page, 1);
    // With no header, or one that is not a number, the first page reports a total of 1. Otherwise
    // it reports the header's number.
    QCOMPARE(first->totalPages, totalPages.isEmpty() || totalPages == "many" ? 1 : expectedTotal);
    QCOMPARE(m_model->knownPosts().size(), 2);

    const Result<SiteApi::PostsPage> second = finish(m_model->postsPage(2));
    QVERIFY(second.ok());
    QCOMPARE(second->page, 2);
    // Page 2 reports at least 2 pages. With "1", no header or "many" it reports 2 and hasMore is
    // false; with "3" it reports 3 and hasMore is true.
    QCOMPARE(second->totalPages, std::max(expectedTotal, 2));
    QCOMPARE(second->hasMore(), expectedTotal > 2);
    // Added after the first page; a post the site moved down meanwhile is
    // listed once.
    QList<qint64> ids;
    for (const Post &post : m_model->knownPosts())
        ids << post.id;
    // 9 and 7 come from page one, then only 5 from page two: the second 9 is dropped and the first
    // one kept.
    QCOMPARE(ids, (QList<qint64>{9, 7, 5}));

    const std::vector<Seen> seen = m_site->seen();
    QCOMPARE(seen.at(0).target, "/wp-json/wp/v2/posts?per_page=30&_embed=wp:featuredmedia");
    // The first page sends no page parameter; the second appends &page=2.
    QCOMPARE(seen.at(1).target, "/wp-json/wp/v2/posts?per_page=30&_embed=wp:featuredmedia&page=2");
}

void TestSiteApi::articleLookup()
{
    m_site->respond([](const Seen &) { return Reply{200, postsBody({{7, "Seven"}, {9, "Nine"}}), "application/json"}; });
    QVERIFY(finish(m_model->posts()).ok());
    // So far the only request is the one for the list.
    QCOMPARE(m_site->seen().size(), std::size_t(1));
    // Known from the list: no request at all.
    Result<Post> seven = finish(m_model->post(7));
    QVERIFY(seven.ok());
    QCOMPARE(seven->title, u"Seven"_qs);
    QCOMPARE(m_site->seen().size(), std::size_t(1));
}

void TestSiteApi::articleNotFound_data()
{
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<QString>("message");
    QTest::newRow("ar") << Lang::ar << u"المقال مش موجود."_qs;
    QTest::newRow("en") << Lang::en << u"Article not found."_qs;
}

// "Not found" only when the site says so: WordPress's answer for an id it
// has no post under.
void TestSiteApi::articleNotFound()
{
    QFETCH(Lang, lang);
    QFETCH(QString, message);
    L::setOverride(lang);
    // One unrelated known post, so post 42 has to be fetched.
    m_model->setKnownPosts({Post{1, u"old"_qs, {}, {}, {}, {}, {}}});
    m_site->respond([](const Seen &) {
        return Reply{404, R"({"code":"rest_post_invalid_id","message":"Invalid post ID.","data":{"status":404}})",
                     "application/json"};
    });

    const Result<Post> post = finish(m_model->post(42));
    QVERIFY(!post.ok());
    // The whole ApiError is compared: code not_found, the message in the row's language, status
    // 404 and an empty last member.
    QCOMPARE(post.error(), (ApiError{u"not_found"_qs, message, 404, {}}));
    QCOMPARE(ApiError::describe(post.error()), message);
    QCOMPARE(m_site->seen().size(), std::size_t(1));
    QCOMPARE(m_site->seen().at(0).target, "/wp-json/wp/v2/posts/42?_embed=wp:featuredmedia");
    QCOMPARE(m_model->knownPosts().size(), 1); // the list is the list screen's
}

// An article that is not among the newest is read by its id; any other
// failure is the fetch's own, never "not found".
void TestSiteApi::articleById_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("code"); // empty: the article is found
    QTest::newRow("older article")
        << 200
        << QByteArray(R"({"id":4242,"date":"2019-01-02T10:00:00","title":{"rendered":"VO2max يعني إيه؟"},)"
                      R"("content":{"rendered":"<p>Body</p>","protected":false},"link":"https://example.org/vo2max/"})")
        << QString();
    QTest::newRow("protected article")
        << 200 << QByteArray(R"({"id":4242,"title":{"rendered":"Members"},"content":{"rendered":"","protected":true}})")
        << QString();
    QTest::newRow("server error") << 500 << QByteArray("<html><body>Internal error</body></html>") << u"http_500"_qs;
    QTest::newRow("not allowed")
        << 401 << QByteArray(R"({"code":"rest_forbidden","message":"Sorry, you are not allowed to do that."})")
        << u"rest_forbidden"_qs;
    // A 200 whose body is not JSON gives bad_reply, not not_found and not an HTTP code.
    QTest::newRow("not a post") << 200 << QByteArray("<html>cache page</html>") << u"bad_reply"_qs;
}

void TestSiteApi::articleById()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, code);
    m_model->setKnownPosts({Post{1, u"newest"_qs, {}, {}, {}, {}, {}}});
    // Every request gets the same status and body. The path is checked before the outcome, so
    // failing rows also prove the fetch by id was made.
    m_site->respond([status, body](const Seen &) { return Reply{status, body, "application/json"}; });
    const Result<Post> post = finish(m_model->post(4242));
    QCOMPARE(m_site->seen().at(0).target, "/wp-json/wp/v2/posts/4242?_embed=wp:featuredmedia");
    if (!code.isEmpty()) {
        QVERIFY(!post.ok());
        QCOMPARE(post.error().code, code);
        return;
    }
    QVERIFY2(post.ok(), qPrintable(post.ok() ? QString() : post.error().code));
    QCOMPARE(post->id, 4242);
    // passwordProtected follows content.protected: false for the first found row, true for the
    // second.
    QCOMPARE(post->passwordProtected, body.contains("\"protected\":true"));
}

void TestSiteApi::verifySendsTrimmedNumberWithPageCookie_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // percent-encoded as in the form body
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<QString>("pagePath");

    // The Arabic verify page's slug in lower-case hex, for comparing through sentPath.
    const QString ar = u"/%d8%a7%d9%84%d8%aa%d8%ad%d9%82%d9%82-%d9%85%d9%86-%d8%a7%d9%84%d8%b4%d9%87%d8%a7%d8%af%d8%a7%d8%aa-2/"_qs;
    QTest::newRow("plain") << u"TVL-2024-0153"_qs << u"TVL-2024-0153"_qs << Lang::ar << ar;
    // Leading and trailing spaces and tabs are removed.
    QTest::newRow("spaces and tabs") << u" \t TVL-1\t  "_qs << u"TVL-1"_qs << Lang::en << u"/en-verify/"_qs;
    QTest::newRow("inner space kept") << u"  TVL 1 "_qs << u"TVL%201"_qs << Lang::ar << ar;
    // Only the leading space goes; the trailing line break is kept and sent as %0A.
    QTest::newRow("line break kept") << u" TVL-1\n"_qs << u"TVL-1%0A"_qs << Lang::ar << ar;
    QTest::newRow("no-break space kept") << u"\u00A0TVL"_qs << u"%C2%A0TVL"_qs << Lang::en << u"/en-verify/"_qs;
    // An "&" inside the number is escaped as %26, so it cannot start a new form field. In the row
    // above, an inner space is sent as %20.
    QTest::newRow("arabic, encoded") << u"شهادة&1"_qs << u"%D8%B4%D9%87%D8%A7%D8%AF%D8%A9%261"_qs << Lang::ar << ar;
}

void TestSiteApi::verifySendsTrimmedNumberWithPageCookie()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(Lang, lang);
    QFETCH(QString, pagePath);

    // The GET for the page sets the session cookie; the post gets a found certificate.
    m_site->respond([](const Seen &s) {
        if (s.method == "GET")
            return Reply{200, verifyPage, "text/html; charset=UTF-8", "cv_session=s3ss10n; Path=/; HttpOnly"};
        return Reply{200, R"({"success":true,"data":{"certificate_number":"TVL-2024-0153","name_en":"Mohamed"}})",
                     "application/json"};
    });
    const Result<CertificateCheck> check = finish(m_model->site().verifyCertificate(typed, lang));
    QVERIFY(check.ok());
    QVERIFY(check->isFound());
    QCOMPARE(check->certificate().nameEn, u"Mohamed"_qs);

    const std::vector<Seen> seen = m_site->seen();
    // Exactly two requests: the page, then the post.
    QCOMPARE(seen.size(), std::size_t(2));
    QCOMPARE(sentPath(seen[0]), pagePath);
    QCOMPARE(seen[1].method, "POST");
    // The inline object's ajaxurl, requested on the same site.
    QCOMPARE(seen[1].target, "/wp-admin/admin-ajax.php");
    // Exactly the three fields; the inline object's nonce beats the field's.
    QCOMPARE(QString::fromStdString(seen[1].body),
             u"action=verify_certificate&certificate_number="_qs + sent + u"&nonce=inl1ne"_qs);
    // Only name=value comes back; Path and HttpOnly stay with the client.
    QCOMPARE(seen[1].cookie, "cv_session=s3ss10n");
}

void TestSiteApi::verifyWithoutNonce_data()
{
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("message");

    // The only nonce here has a dash, and the row expects the page to count as having none.
    QTest::newRow("ar, nonce with a dash") << Lang::ar << QByteArray(R"(<script>var cvAjax = {"nonce":"ab-12"};</script>)")
                                           << u"صفحة التحقق مش متاحة دلوقتي."_qs;
    QTest::newRow("en, form gone") << Lang::en << QByteArray("<html><body><h1>Verify</h1></body></html>")
                                   << u"The verification page is unavailable."_qs;
}

void TestSiteApi::verifyWithoutNonce()
{
    QFETCH(Lang, lang);
    QFETCH(QByteArray, page);
    QFETCH(QString, message);
    L::setOverride(lang);

    m_site->respond([page](const Seen &) { return Reply{200, page}; });
    const Result<CertificateCheck> check = finish(m_model->site().verifyCertificate(u"TVL-1"_qs, lang));
    QVERIFY(!check.ok());
    // code certificate_form, the localized message, and status 0: no HTTP request failed.
    QCOMPARE(check.error(), (ApiError{u"certificate_form"_qs, message, 0, {}}));
    QCOMPARE(m_site->seen().size(), std::size_t(1)); // no number was posted
}

void TestSiteApi::verifyAjaxRefused()
{
    m_site->respond([](const Seen &s) {
        if (s.method == "GET")
            return Reply{200, verifyPage};
        // A JSON refusal under 403: the status must reach the error.
        return Reply{403, R"({"success":false,"data":{"message":"The page has expired."}})", "application/json"};
    });
    const Result<CertificateCheck> check = finish(m_model->site().verifyCertificate(u"TVL-1"_qs, Lang::en));
    QVERIFY(!check.ok());
    QCOMPARE(check.error().status, 403);
}

// What is not the action's answer is never "not found". WordPress's bare
// "0" (no handler for the action) or "-1" (nonce refused) says the site
// cannot check, under whatever status it comes.
void TestSiteApi::verifyReplyThatIsNoAnswer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("friendly");
    const QString unavailable = u"Certificate checks are not available on the website right now."_qs;
    QTest::newRow("no handler, 400") << 400 << QByteArray("0") << u"certificate_unavailable"_qs << unavailable;
    // A bare "0" means the same under 200 as under 400.
    QTest::newRow("no handler, 200") << 200 << QByteArray("0") << u"certificate_unavailable"_qs << unavailable;
    QTest::newRow("nonce refused, 403") << 403 << QByteArray("-1") << u"certificate_unavailable"_qs << unavailable;
    QTest::newRow("html page") << 200 << QByteArray("<html><body>Maintenance</body></html>") << u"bad_reply"_qs
                               << u"Unexpected reply from the site."_qs;
    // JSON that follows a notice is not picked out of the body; the whole reply is bad_reply.
    QTest::newRow("notice before the json")
        << 200 << QByteArray("<b>Notice</b>: x<br />{\"success\":false,\"data\":{\"message\":\"m\"}}") << u"bad_reply"_qs
        << u"Unexpected reply from the site."_qs;
    // A server error page is reported by its status.
    QTest::newRow("server error") << 500 << QByteArray("<html>boom</html>") << u"http_500"_qs
                                  << u"The site returned an error (500)."_qs;
}

void TestSiteApi::verifyReplyThatIsNoAnswer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, code);
    QFETCH(QString, friendly);
    L::setOverride(Lang::en);
    m_site->respond([status, body](const Seen &s) {
        if (s.method == "GET")
            return Reply{200, verifyPage};
        return Reply{status, body};
    });
    const Result<CertificateCheck> check = finish(m_model->site().verifyCertificate(u"TVL-1"_qs, Lang::en));
    QVERIFY(!check.ok());
    QCOMPARE(check.error().code, code);
    QCOMPARE(ApiError::describe(check.error()), friendly);
    L::setOverride(Lang::ar);
    // Only the unavailable case is also checked in Arabic. This second call makes another GET and
    // post against the same responder.
    if (code == u"certificate_unavailable")
        QCOMPARE(ApiError::describe(finish(m_model->site().verifyCertificate(u"TVL-1"_qs, Lang::ar)).error()),
                 u"التحقق من الشهادات مش متاح على الموقع دلوقتي."_qs);
}

void TestSiteApi::askSendsTheWholeBody()
{
    m_site->respond([](const Seen &) {
        return Reply{200, R"({"text":"Hello","chips":[{"label":"More","intent":"courses","q":""}]})", "application/json"};
    });
    // An empty intent and two history turns. lang is en here, while init set the Arabic override;
    // the body must carry the argument.
    const Result<ChatMessage> answer = finish(m_model->site().ask(
        u"كام سعر الدورة؟"_qs, u""_qs, {{u"assistant"_qs, u"أهلاً"_qs}, {u"user"_qs, u"Hi"_qs}}, Lang::en));
    QVERIFY(answer.ok());
    QCOMPARE(answer->text, u"Hello"_qs);
    QVERIFY(!answer->fromUser);
    QCOMPARE(answer->chips.size(), 1);

    const Seen sent = m_site->seen().at(0);
    QCOMPARE(sent.method, "POST");
    QCOMPARE(sent.target, "/wp-json/tn-chat/v1/ask");
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(sent.body)).object();
    const QJsonObject expected{
        {u"q"_qs, u"كام سعر الدورة؟"_qs},
        {u"intent"_qs, u""_qs},
        {u"lang"_qs, u"en"_qs},
        {u"history"_qs, QJsonArray{QJsonObject{{u"role"_qs, u"assistant"_qs}, {u"text"_qs, u"أهلاً"_qs}},
                                   QJsonObject{{u"role"_qs, u"user"_qs}, {u"text"_qs, u"Hi"_qs}}}},
        {u"page_url"_qs, m_site->url() + u"/?source=ios-app"_qs},
        {u"page_title"_qs, u"iOS app"_qs},
        {u"course_id"_qs, 0},
        {u"hp"_qs, u""_qs},
    };
    QCOMPARE(body, expected);
    // course_id must go out as a JSON number, not as text.
    QVERIFY(body.value(u"course_id").isDouble());
}

void TestSiteApi::askFailure()
{
    m_site->respond([](const Seen &) { return Reply{503, "Service Unavailable"}; });
    const Result<ChatMessage> answer = finish(m_model->site().ask(u"hi"_qs, {}, {}, Lang::ar));
    QVERIFY(!answer.ok());
    // A plain-text 503 gives http_503.
    QCOMPARE(answer.error().code, u"http_503"_qs);
}

// A reply the assistant did not write (an error page, a notice, nothing to
// show) is a failure, which the screen answers with its apology, never an
// empty bubble.
void TestSiteApi::askReplyThatIsNoAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("answer");
    QTest::newRow("html") << QByteArray("<html><body>Critical error</body></html>") << false;
    QTest::newRow("notice before the json") << QByteArray("<b>Warning</b>: x {\"text\":\"Hi\"}") << false;
    QTest::newRow("empty object") << QByteArray("{}") << false;
    // Text made only of spaces is no answer.
    QTest::newRow("blank text") << QByteArray(R"({"text":"  "})") << false;
    QTest::newRow("text not a string") << QByteArray(R"({"text":5})") << false;
    QTest::newRow("a list") << QByteArray(R"([{"text":"Hi"}])") << false;
    QTest::newRow("words") << QByteArray(R"({"text":"Hi"})") << true;
    // Empty text still counts as an answer when a link comes with it.
    QTest::newRow("only a link")
        << QByteArray(R"({"text":"","links":[{"label":"WhatsApp","url":"https://wa.me/1","kind":"whatsapp"}]})") << true;
}

void TestSiteApi::askReplyThatIsNoAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, answer);
    m_site->respond([body](const Seen &) { return Reply{200, body, "application/json"}; });
    const Result<ChatMessage> reply = finish(m_model->site().ask(u"hi"_qs, {}, {}, Lang::ar));
    // ok only where the row says it is an answer; every other row must give bad_reply.
    QCOMPARE(reply.ok(), answer);
    if (!answer)
        QCOMPARE(reply.error().code, u"bad_reply"_qs);
}

QTEST_GUILESS_MAIN(TestSiteApi)
#include "tst_site_api.moc"
