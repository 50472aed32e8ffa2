// The HTTP client against a real loopback server: headers, the token rule,
// the error mapping and the friendly texts.

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "TestServer.h"

#include "common/Lang.h"
#include "net/Http.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/Session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <future>
#endif

// Registers ApiError with Qt's meta-type system, so that QTest::addColumn<ApiError> and QFETCH in
// friendlyTexts can hold it in a QVariant. Those two calls do not compile without it.
Q_DECLARE_METATYPE(tavelin::ApiError)

using namespace tavelin;
using namespace tavelin::test;

namespace {
// A JSON error body whose code is the one the client treats as a rejected token. The sign-out and
// single-repeat tests build on it, so it must keep the same code.
const char *invalidTokenBody = "{\"code\":\"tn_app_token_invalid\",\"message\":\"Token expired\",\"data\":{\"status\":401}}";

// The fixed user every signed-in session starts with. staleInvalidTokenLeavesTheNextSignInAlone
// copies it and changes the id and username to get a second, distinct user that it compares by
// value.
User sampleUser()
{
    return User{7, u"mona"_qs, u"mona@example.com"_qs, u"Mona"_qs, u"Mona"_qs, std::nullopt, std::nullopt};
}
} // namespace

// Qt Test fixture. Each private slot is one test case and init runs before every case. All cases
// share one secret store and one access manager, so init has to wipe whatever token and remembered
// user the previous case left behind.
class TestHttp : public QObject
{
    Q_OBJECT

private:
    // One in-memory store behind every Session the tests create. A token stored in one case stays
    // visible to the next until init clears it.
    MemorySecretStore m_store;
    // Handed to each Http as its access manager. nonHttpAnswerIsStatusZero passes its own manager
    // instead.
    QNetworkAccessManager m_network;

    // Builds a Session signed in with "tok-123", parented to the caller's local owner so it is
    // deleted when the case ends.
    Session *signedInSession(QObject *parent)
    {
        auto *session = new Session(m_store, parent);
        // waitFor spins the event loop until signIn finishes. This guarantees the token is stored
        // before the caller builds any request.
        QCoro::waitFor(session->signIn(u"tok-123"_qs, sampleUser()));
        return session;
    }

private Q_SLOTS:
    // Resets language, stored token and remembered user, so each case starts as a guest in English
    // whatever ran before.
    void init()
    {
        L::setOverride(Lang::en);
        // A throwaway Session, used only for the token key and origin it reports. Sessions built
        // on the same store elsewhere in this file use the same key and origin.
        const Session builtIn(m_store);
        // Setting nullopt under the token key removes a leftover token.
        // noTokenSentMeansNoSignOutAndNoRepeat depends on this to start with nothing stored.
        QCoro::waitFor(m_store.set(builtIn.tokenKey(), std::nullopt));
        // Without this, a user remembered by an earlier case would make the Preferences().user
        // checks in later cases meaningless.
        Preferences().removeUser(builtIn.origin());
    }

    void sendsAgentAcceptAndBothTokenHeaders()
    {
        TestServer server;
        server.reply("GET", "/x", 200, "{}");
        QObject owner;
        Http http(server.url(), signedInSession(&owner), &m_network);

        // The second argument asks for the stored token to be attached to the request.
        const auto result = QCoro::waitFor(http.get(server.url() + u"/x"_qs, true));
        QVERIFY(result.ok());
        const SeenRequest seen = server.last();
        QCOMPARE(seen.header("User-Agent"), Http::userAgent().toUtf8());
        // Only the prefix is fixed. What follows the final slash is not asserted.
        QVERIFY(seen.header("User-Agent").startsWith("Mozilla/5.0 (iPhone; CPU iPhone OS like Mac OS X) TavelinApp/"));
        QCOMPARE(seen.header("Accept"), QByteArray("application/json, text/html;q=0.9, */*;q=0.5"));
        // The same token goes out twice: once with the Bearer prefix in Authorization, and once
        // bare in X-TN-App-Token.
        QCOMPARE(seen.header("Authorization"), QByteArray("Bearer tok-123"));
        QCOMPARE(seen.header("X-TN-App-Token"), QByteArray("tok-123"));

        // Without `auth` no token goes out, even when one is stored.
        QVERIFY(QCoro::waitFor(http.get(server.url() + u"/x"_qs, false)).ok());
        QVERIFY(!server.last().hasHeader("Authorization"));
        QVERIFY(!server.last().hasHeader("X-TN-App-Token"));
    }

    void postJsonAndFormShapes()
    {
        TestServer server;
        server.reply("POST", "/j", 201, "{}");
        server.reply("POST", "/f", 204, "");
        QObject owner;
        Http http(server.url(), signedInSession(&owner), &m_network);

        // The JSON body is compared as a parsed object rather than as bytes, so key order and
        // spacing do not matter.
        QVERIFY(QCoro::waitFor(http.postJSON(server.url() + u"/j"_qs, json::Object().set("a", 1), true)).ok());
        QCOMPARE(server.last().header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(QJsonDocument::fromJson(server.last().body).object(), (QJsonObject{{u"a"_qs, 1}}));

        // Any 2xx is success; a form never carries the token.
        QVERIFY(QCoro::waitFor(http.postForm(server.url() + u"/f"_qs, {{u"action"_qs, u"check"_qs}, {u"number"_qs, u"A 1/2"_qs}})).ok());
        const SeenRequest form = server.last();
        QCOMPARE(form.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QVERIFY(!form.hasHeader("Authorization"));
        // The form body is split on '&' and only membership is checked, because the order of the
        // pairs is not asserted.
        const QList<QByteArray> pairs = form.body.split('&');
        QCOMPARE(pairs.size(), 2);
        QVERIFY(pairs.contains("action=check"));
        // The space becomes %20 and not '+', and the slash becomes %2F, as formText does.
        QVERIFY(pairs.contains("number=A%201%2F2"));
    }

    // formText percent-encodes every byte outside letters, digits and "-._~". In the first row "e
    // f&g=h+i" becomes e%20f%26g%3Dh%2Bi. Non-ASCII text is encoded as one %XX per UTF-8 byte. An
    // empty list yields an empty array, not "=".
    void formTextEncodesEveryByteButUnreserved()
    {
        QCOMPARE(Http::formText({{u"q"_qs, u"a-b.c_d~e f&g=h+i"_qs}}), QByteArray("q=a-b.c_d~e%20f%26g%3Dh%2Bi"));
        QCOMPARE(Http::formText({{u"name"_qs, u"مصر"_qs}}), QByteArray("name=%D9%85%D8%B5%D8%B1"));
        QCOMPARE(Http::formText({}), QByteArray());
    }

    // The handler rejects any request carrying the token and answers as a guest otherwise. A
    // successful result therefore proves the client signed out and repeated the request without
    // the token.
    void invalidTokenSignsOutAndRepeatsOnceWithoutToken()
    {
        TestServer server;
        server.get("/me", [](const httplib::Request &request, httplib::Response &response) {
            if (request.has_header("X-TN-App-Token")) {
                response.status = 401;
                response.set_content(invalidTokenBody, "application/json");
            } else {
                response.set_content("{\"guest\":true}", "application/json");
            }
        });
        QObject owner;
        Session *session = signedInSession(&owner);
        Http http(server.url(), session, &m_network);
        int published = 0;
        // Counts changesChanged signals, to prove the sign-out publishes exactly one change.
        connect(session, &Session::changesChanged, this, [&] { ++published; });
        const int before = session->changes();

        const auto result = QCoro::waitFor(http.get(server.url() + u"/me"_qs, true));
        QVERIFY(result.ok());
        QCOMPARE(*result, QByteArray("{\"guest\":true}"));

        // Exactly two requests reach the server: the first with the token and the repeat without
        // it.
        QCOMPARE(server.count(), 2);
        QVERIFY(server.requests().at(0).hasHeader("Authorization"));
        QVERIFY(!server.requests().at(1).hasHeader("Authorization"));
        QVERIFY(!server.requests().at(1).hasHeader("X-TN-App-Token"));

        QVERIFY(!session->user());
        QCOMPARE(session->changes(), before + 1);
        QCOMPARE(published, 1);
        // The sign-out removes the token from the store and forgets the user remembered for this
        // origin.
        QVERIFY(!QCoro::waitFor(m_store.get(session->tokenKey())));
        QVERIFY(!Preferences().user(session->origin()));
    }

    // The server rejects every request, so the tokenless repeat fails too. Its error is what the
    // caller gets back.
    void invalidTokenOnTheRepeatIsTheResult()
    {
        TestServer server;
        server.reply("GET", "/me", 401, invalidTokenBody);
        QObject owner;
        Http http(server.url(), signedInSession(&owner), &m_network);
        const auto result = QCoro::waitFor(http.get(server.url() + u"/me"_qs, true));
        QVERIFY(!result.ok());
        QCOMPARE(result.error().code, u"tn_app_token_invalid"_qs);
        QCOMPARE(server.count(), 2); // never more than one repeat
    }

    // With no token stored, nothing was sent that could be invalid. The token-invalid error is
    // then only returned: the session changes nothing and the request is not repeated.
    void noTokenSentMeansNoSignOutAndNoRepeat()
    {
        TestServer server;
        server.reply("GET", "/me", 401, invalidTokenBody);
        QObject owner;
        auto *session = new Session(m_store, &owner); // nothing stored
        Http http(server.url(), session, &m_network);
        const auto result = QCoro::waitFor(http.get(server.url() + u"/me"_qs, true));
        QVERIFY(!result.ok());
        QCOMPARE(result.error().code, u"tn_app_token_invalid"_qs);
        QCOMPARE(server.count(), 1);
        QVERIFY(!server.last().hasHeader("Authorization"));
        QCOMPARE(session->changes(), 0);
    }

    // Two requests hit the invalid token together. Both end up succeeding as guest, yet the
    // session records a single change.
    void twoRequestsMeetingAnInvalidTokenSignOutOnce()
    {
        TestServer server;
        server.get("/me", [](const httplib::Request &request, httplib::Response &response) {
            if (request.has_header("X-TN-App-Token")) {
                response.status = 401;
                response.set_content(invalidTokenBody, "application/json");
            } else {
                response.set_content("{}", "application/json");
            }
        });
        QObject owner;
        Session *session = signedInSession(&owner);
        const int before = session->changes();
        Http http(server.url(), session, &m_network);
        // The lambda takes Http and the URL by value, so the coroutine frame owns them while it is
        // suspended. Both gets are called before either is awaited, so the two requests overlap.
        auto both = [](Http h, QString url) -> QCoro::Task<bool> {
            auto a = h.get(url, true);
            auto b = h.get(url, true);
            const auto ra = co_await std::move(a);
            const auto rb = co_await std::move(b);
            co_return ra.ok() && rb.ok();
        };
        QVERIFY(QCoro::waitFor(both(http, server.url() + u"/me"_qs)));
        QCOMPARE(session->changes(), before + 1);
        QVERIFY(!session->user());
    }

    // The token is for the site only: a redirect to another origin (another
    // port here, or another host name for the same machine) must not carry it,
    // while a redirect within the site still does.
    void redirectsCarryTheTokenOnlyWithinTheOrigin()
    {
        TestServer site;
        TestServer other;
        // The same server reached through "localhost" instead of 127.0.0.1. The port is the same
        // but the host name differs, which makes it another origin.
        const QString otherByName = other.url().replace(u"127.0.0.1"_qs, u"localhost"_qs);
        // These handlers capture the servers by reference. They run while the test is blocked in
        // waitFor, so the servers outlive every request.
        site.get("/away", [&](const httplib::Request &, httplib::Response &response) {
            response.set_redirect((other.url() + u"/landing"_qs).toStdString(), 302);
        });
        site.get("/away-by-name", [&](const httplib::Request &, httplib::Response &response) {
            response.set_redirect((otherByName + u"/landing"_qs).toStdString(), 307);
        });
        // A relative redirect stays within the site, so the token should follow it.
        site.get("/moved", [](const httplib::Request &, httplib::Response &response) {
            response.set_redirect("/here", 301);
        });
        site.reply("GET", "/here", 200, "{\"at\":\"site\"}");
        // Back to the site after leaving it: the token stays dropped.
        other.get("/landing", [&](const httplib::Request &request, httplib::Response &response) {
            // With "back" set, the other server sends the request back to the site. This checks
            // that the token is not restored on return.
            if (request.has_param("back"))
                response.set_redirect((site.url() + u"/here"_qs).toStdString(), 302);
            else
                response.set_content("{\"at\":\"other\"}", "application/json");
        });
        site.get("/round-trip", [&](const httplib::Request &, httplib::Response &response) {
            response.set_redirect((other.url() + u"/landing?back=1"_qs).toStdString(), 302);
        });
        QObject owner;
        Http http(site.url(), signedInSession(&owner), &m_network);

        // Each pass clears the other server first, so count and last describe only this redirect.
        for (const char *path : {"/away", "/away-by-name"}) {
            other.clear();
            const auto result = QCoro::waitFor(http.get(site.url() + QString::fromLatin1(path), true));
            QVERIFY2(result.ok(), path);
            QCOMPARE(*result, QByteArray("{\"at\":\"other\"}"));
            QCOMPARE(other.count(), 1);
            QVERIFY2(!other.last().hasHeader("Authorization"), path);
            QVERIFY2(!other.last().hasHeader("X-TN-App-Token"), path);
            // The first hop did carry the token. Its absence on the other server is therefore
            // caused by the redirect, not by a request that lacked auth.
            QVERIFY(site.last().hasHeader("X-TN-App-Token"));
        }

        site.clear();
        QCOMPARE(*QCoro::waitFor(http.get(site.url() + u"/moved"_qs, true)), QByteArray("{\"at\":\"site\"}"));
        // The site sees two requests: /moved and then /here.
        QCOMPARE(site.count(), 2);
        QCOMPARE(site.last().path, u"/here"_qs);
        QCOMPARE(site.last().header("X-TN-App-Token"), QByteArray("tok-123"));
        QCOMPARE(site.last().header("Authorization"), QByteArray("Bearer tok-123"));

        site.clear();
        QVERIFY(QCoro::waitFor(http.get(site.url() + u"/round-trip"_qs, true)).ok());
        QCOMPARE(site.last().path, u"/here"_qs);
        // The route is site, then other, then site. Having left the site once, the request arrives
        // back without the token.
        QVERIFY(!site.last().hasHeader("X-TN-App-Token"));

        // A POST redirected with 303 continues as a GET, without the token
        // once it leaves the site.
        site.post("/submit", [&](const httplib::Request &, httplib::Response &response) {
            // A 303 tells the client to continue with GET, whatever method was used first.
            response.set_redirect((other.url() + u"/landing"_qs).toStdString(), 303);
        });
        other.clear();
        QVERIFY(QCoro::waitFor(http.postJSON(site.url() + u"/submit"_qs, json::Object().set("a", 1), true)).ok());
        QCOMPARE(other.last().method, u"GET"_qs);
        QVERIFY(!other.last().hasHeader("Authorization"));
    }

    // The handler redirects to itself forever. The client gives up with a network error, and the
    // server records exactly Http::maxRedirects requests, the first one included.
    void endlessRedirectsFail()
    {
        TestServer site;
        site.get("/loop", [](const httplib::Request &, httplib::Response &response) { response.set_redirect("/loop", 302); });
        QObject owner;
        // A session with nothing stored and auth off, so the token rule plays no part and only the
        // redirect limit applies.
        Http http(site.url(), new Session(m_store, &owner), &m_network);
        const auto result = QCoro::waitFor(http.get(site.url() + u"/loop"_qs, false));
        QVERIFY(!result.ok());
        QCOMPARE(result.error().code, u"network"_qs);
        QCOMPARE(site.count(), Http::maxRedirects);
    }

    // A reply to the previous user's token that comes back only after the user
    // signed out and in again must not sign the new user out; the request is
    // still repeated as a guest.
    void staleInvalidTokenLeavesTheNextSignInAlone()
    {
        TestServer server;
        // Gate for the server thread. The promise is fulfilled later from the test, and the
        // handler captures a shared_future because it is copyable where a plain future is not.
        std::promise<void> release;
        std::shared_future<void> held = release.get_future().share();
        server.get("/me", [held](const httplib::Request &request, httplib::Response &response) {
            // Only the old token is held and then rejected. Any other request, including the
            // tokenless repeat, gets a guest answer at once.
            if (request.get_header_value("X-TN-App-Token") == "tok-123") {
                held.wait();
                response.status = 401;
                response.set_content(invalidTokenBody, "application/json");
            } else {
                response.set_content("{\"guest\":true}", "application/json");
            }
        });
        QObject owner;
        Session *session = signedInSession(&owner);
        Http http(server.url(), session, &m_network);
        User next = sampleUser();
        next.id = 8;
        next.username = u"omar"_qs;

        // Starts the request with the old token and polls every 5 ms until the server has recorded
        // it. It then signs out and in as the next user, and only then lets the old 401 through.
        auto scenario = [&]() -> QCoro::Task<Result<QByteArray>> {
            auto pending = http.get(server.url() + u"/me"_qs, true);
            // sleepFor suspends without blocking, so the event loop keeps delivering the pending
            // request while this waits.
            while (server.count() < 1)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            co_await session->signOut();
            co_await session->signIn(u"tok-456"_qs, next);
            // Releasing after the new sign-in means the rejection arrives for a token that is no
            // longer the current one.
            release.set_value();
            co_return co_await std::move(pending);
        };
        const int before = session->changes();
        const auto result = QCoro::waitFor(scenario());
        QVERIFY(result.ok());
        QCOMPARE(server.count(), 2);
        // The repeat carries no token even though tok-456 is now stored.
        QVERIFY(!server.requests().at(1).hasHeader("X-TN-App-Token"));

        QCOMPARE(session->user(), std::optional(next));
        QCOMPARE(session->changes(), before + 2); // the sign-out and the sign-in only
        // The new user's token and remembered user survive the stale rejection.
        QCOMPARE(QCoro::waitFor(m_store.get(session->tokenKey())), std::optional(u"tok-456"_qs));
        QVERIFY(Preferences().user(session->origin()));
    }

    // Each row gives a status and body plus the expected code, message and fields. Fields are
    // flattened to "key=value" pairs joined by ';'.
    void errorMapping_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fields");

        // Only string field values are kept. The number and the null are dropped, leaving
        // "email=Email exists".
        QTest::newRow("json with mixed fields") << 400
            << QByteArray("{\"code\":\"tn_app_register_invalid\",\"message\":\"Check the form\",\"data\":{\"status\":400,\"fields\":{\"email\":\"Email exists\",\"phone\":5,\"x\":null}}}")
            << u"tn_app_register_invalid"_qs << u"Check the form"_qs << u"email=Email exists"_qs;
        // The message is cleaned: tags are removed, &nbsp; becomes a space and the trailing
        // newline is trimmed, giving "Email exists".
        QTest::newRow("message cleaned") << 409
            << QByteArray("{\"code\":\"exists\",\"message\":\"<p>Email&nbsp;exists</p>\\n\"}")
            << u"exists"_qs << u"Email exists"_qs << QString();
        // A body that is not JSON falls back to code "http_<status>" and message "HTTP <status>".
        QTest::newRow("html body") << 500 << QByteArray("<html><body>Fatal error</body></html>")
            << u"http_500"_qs << u"HTTP 500"_qs << QString();
        // Valid JSON that is not an object falls back the same way, here to http_502.
        QTest::newRow("json array") << 502 << QByteArray("[1,2]") << u"http_502"_qs << u"HTTP 502"_qs << QString();
        // A non-string code and a null message both fall back, just as a missing body does.
        QTest::newRow("no code, no message") << 403 << QByteArray("{\"code\":7,\"message\":null}")
            << u"http_403"_qs << u"HTTP 403"_qs << QString();
        // Fields that are not an object are ignored, but the code and message are kept.
        QTest::newRow("fields not an object") << 400 << QByteArray("{\"code\":\"c\",\"message\":\"m\",\"data\":{\"fields\":[\"a\"]}}")
            << u"c"_qs << u"m"_qs << QString();
        // A message that is only markup cleans to empty and stays empty. Because a code is
        // present, there is no fallback to "HTTP 400".
        QTest::newRow("message only tags") << 400 << QByteArray("{\"code\":\"c\",\"message\":\"<br/>\"}")
            << u"c"_qs << QString() << QString();
        QTest::newRow("no route") << 404 << QByteArray("{\"code\":\"rest_no_route\",\"message\":\"No route was found matching the URL and request method.\",\"data\":{\"status\":404}}")
            << u"rest_no_route"_qs << u"No route was found matching the URL and request method."_qs << QString();
    }

    void errorMapping()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, fields);

        // Http::error is called directly, with no server. The status is copied into the error
        // unchanged.
        const ApiError error = Http::error(status, body);
        QCOMPARE(error.code, code);
        QCOMPARE(error.message, message);
        QCOMPARE(error.status, status);
        QStringList flat;
        for (auto it = error.fields.begin(); it != error.fields.end(); ++it)
            flat << it.key() + u'=' + it.value();
        QCOMPARE(flat.join(u';'), fields);
    }

    // `friendly` is the site's own words unless the code has a text of its
    // own; `describe`, what screens show, is never blank: a refusal without
    // words (or with markup only) still tells the user that something failed.
    void friendlyTexts_data()
    {
        // Columns are the error, its friendly text in Arabic and English, and describe's Arabic
        // text. The English describe is only checked for being non-blank.
        QTest::addColumn<ApiError>("error");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("describedArabic");
        // The Arabic text describe falls back to. It is the same text bad_reply carries in
        // badReplyTextFollowsTheLanguage.
        const QString unexpected = u"رد غير متوقع من الموقع."_qs;
        // A network error shows its own text in place of the transport's message.
        QTest::newRow("network") << ApiError::network(u"Connection refused"_qs)
            << u"مفيش اتصال بالإنترنت، أو الموقع مش بيرد."_qs << u"No connection, or the site is not responding."_qs
            << u"مفيش اتصال بالإنترنت، أو الموقع مش بيرد."_qs;
        // rest_no_route has a text of its own, so the site's message "x" is not shown.
        QTest::newRow("no route") << Http::error(404, "{\"code\":\"rest_no_route\",\"message\":\"x\"}")
            << u"خدمة التطبيق مش متفعّلة على الموقع لسه."_qs << u"The app service is not active on the website yet."_qs
            << u"خدمة التطبيق مش متفعّلة على الموقع لسه."_qs;
        // An http_500 error shows a text that includes the status number in both languages.
        QTest::newRow("http 500") << Http::error(500, "<html/>")
            << u"الموقع رجّع خطأ (500). حاول بعد شوية."_qs << u"The site returned an error (500)."_qs
            << u"الموقع رجّع خطأ (500). حاول بعد شوية."_qs;
        // A code without a text of its own passes the site's message through unchanged in both
        // languages.
        QTest::newRow("site message") << Http::error(403, "{\"code\":\"tn_app_not_enrolled\",\"message\":\"Enrol first\"}")
            << u"Enrol first"_qs << u"Enrol first"_qs << u"Enrol first"_qs;
        // An empty friendly text leaves describe to fall back to the generic text.
        QTest::newRow("bad reply, empty message") << ApiError::badReplyNoMessage() << QString() << QString() << unexpected;
        QTest::newRow("site code, empty message") << Http::error(403, "{\"code\":\"tn_app_closed\",\"message\":\"\"}")
            << QString() << QString() << unexpected;
        // A message of markup only cleans to empty, so describe falls back here as well.
        QTest::newRow("site code, markup only") << Http::error(409, "{\"code\":\"tn_app_closed\",\"message\":\"<p>&nbsp;</p>\"}")
            << QString() << QString() << unexpected;
    }

    void friendlyTexts()
    {
        QFETCH(ApiError, error);
        QFETCH(QString, arabic);
        QFETCH(QString, english);
        QFETCH(QString, describedArabic);
        // friendly and describe read the language at call time, so switching the override between
        // calls changes their results.
        L::setOverride(Lang::ar);
        QCOMPARE(error.friendly(), arabic);
        QCOMPARE(ApiError::describe(error), describedArabic);
        L::setOverride(Lang::en);
        QCOMPARE(error.friendly(), english);
        QVERIFY(!ApiError::describe(error).trimmed().isEmpty());
    }

    void describeOfOtherErrors()
    {
        // Follows the language override in the same way as the ApiError texts above.
        L::setOverride(Lang::ar);
        QCOMPARE(ApiError::describeUnknown(), u"حصلت مشكلة غير متوقعة. حاول تاني."_qs);
        L::setOverride(Lang::en);
        QCOMPARE(ApiError::describeUnknown(), u"Something went wrong. Please try again."_qs);
    }

    void transportAndUrlFailures()
    {
        QObject owner;
        // The connection to this address is expected to fail. The error is "network" with status 0
        // and the transport's message.
        Http http(u"http://127.0.0.1:9"_qs, new Session(m_store, &owner), &m_network);

        const auto refused = QCoro::waitFor(http.get(u"http://127.0.0.1:9/x"_qs, false));
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error().code, u"network"_qs);
        QCOMPARE(refused.error().status, 0);
        QVERIFY(!refused.error().message.isEmpty());

        // Text that is not a URL is rejected as bad_url without sending anything, and the text is
        // kept as the message.
        const auto bad = QCoro::waitFor(http.get(u"not a url"_qs, false));
        QCOMPARE(bad.error().code, u"bad_url"_qs);
        QCOMPARE(bad.error().message, u"not a url"_qs);

        // Only web addresses with a host are requests to a site.
        for (const QString &url : {u"data:text/plain,hello"_qs, u"file:///etc/hostname"_qs})
            QCOMPARE(QCoro::waitFor(http.get(url, false)).error().code, u"bad_url"_qs);
    }

    // An answer that is not an HTTP answer (no status) counts as status 0.
    // The network layer gives one for a data: address, so this access manager
    // answers every request with one.
    void nonHttpAnswerIsStatusZero()
    {
        // A local access manager that rewrites every request to a data: URL. Each reply it gives
        // then carries no HTTP status.
        class DataAnswers : public QNetworkAccessManager
        {
        protected:
            QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *body) override
            {
                QNetworkRequest data(request);
                data.setUrl(QUrl(u"data:text/plain,hello"_qs));
                // The operation and body are passed through unchanged, so only the URL differs
                // from what Http asked for.
                return QNetworkAccessManager::createRequest(op, data, body);
            }
        } network;
        QObject owner;
        // This Http uses the rewriting manager instead of m_network.
        Http http(u"http://127.0.0.1:9"_qs, new Session(m_store, &owner), &network);
        const auto result = QCoro::waitFor(http.get(u"http://127.0.0.1:9/x"_qs, false));
        QVERIFY(!result.ok());
        // A missing status is treated as 0 and goes through the http_<status> fallback, giving
        // http_0 rather than "network".
        QCOMPARE(result.error().code, u"http_0"_qs);
        QCOMPARE(result.error().status, 0);
    }

    void badReplyTextFollowsTheLanguage()
    {
        L::setOverride(Lang::ar);
        // decode<User> rejects a JSON array and, in the English call below, truncated JSON as
        // bad_reply. The message is taken in the language set at decode time.
        auto ar = Http::decode<User>("[]");
        QCOMPARE(ar.error().code, u"bad_reply"_qs);
        QCOMPARE(ar.error().message, u"رد غير متوقع من الموقع."_qs);
        L::setOverride(Lang::en);
        QCOMPARE(Http::decode<User>("{").error().message, u"Unexpected reply from the site."_qs);
    }

    // Whatever the site echoes of the token, in a page or in a JSON error's
    // message or fields, the error the caller sees does not hold it.
    void tokenNeverInErrors()
    {
        TestServer server;
        // This overload also sets the content type, so the page is served as HTML.
        server.reply("GET", "/html", 500, "<html>tok-123</html>", "text/html");
        server.reply("GET", "/json", 403,
                     "{\"code\":\"tn_app_forbidden\",\"message\":\"Token <b>tok-123</b> may not do this\","
                     "\"data\":{\"fields\":{\"token\":\"tok-123 is wrong\"}}}");
        QObject owner;
        Http http(server.url(), signedInSession(&owner), &m_network);
        for (const QString &path : {u"/html"_qs, u"/json"_qs}) {
            const auto result = QCoro::waitFor(http.get(server.url() + path, true));
            QVERIFY(!result.ok());
            const ApiError &error = result.error();
            // The token must not appear in the message, in the friendly text or in any field
            // value.
            QVERIFY2(!error.message.contains(u"tok-123"_qs), qPrintable(error.message));
            QVERIFY(!error.friendly().contains(u"tok-123"_qs));
            for (const QString &field : error.fields)
                QVERIFY2(!field.contains(u"tok-123"_qs), qPrintable(field));
        }
        // The rest of the site's message is kept.
        const auto json = QCoro::waitFor(http.get(server.url() + u"/json"_qs, true));
        // Only the token is removed. The code, the surrounding message text and the single field
        // entry all survive.
        QCOMPARE(json.error().code, u"tn_app_forbidden"_qs);
        QVERIFY(json.error().message.startsWith(u"Token "_qs));
        QVERIFY(json.error().message.endsWith(u" may not do this"_qs));
        QCOMPARE(json.error().fields.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
