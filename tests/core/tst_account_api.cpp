// Signing in, registering and signing out against a loopback site: the exact
// bodies sent, and what ends up in the secure store, the preference store and
// the session.

#include "Await.h"
#include "TestServer.h"

#include "api/AppApi.h"
#include "app/AppModel.h"
#include "common/Lang.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/Session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <mutex>

using namespace tavelin;
using tavelin::test::await;
using tavelin::test::TestServer;

namespace {

// Returns the request body as a JSON object. If the body does not parse, or its top level is not
// an object, it logs the body and returns the empty object that QJsonDocument::object() gives. A
// comparison then fails and shows what was actually sent.
QJsonObject parsedObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qWarning("request body is not a JSON object: %s", body.constData());
    return doc.object();
}

// Fixed answers that keep the bodies they were sent. The server's own record
// of a request is taken before its body has been read, so the bodies are
// taken here, in the handlers.
class Answers
{
public:
    explicit Answers(TestServer &server) : m_server(server) {}

    void add(const std::string &method, const std::string &path, int status, const QByteArray &body,
             const char *type = "application/json")
    {
        // The handler copies the status, the body and the content type by value, so neither the
        // caller's QByteArray nor the char pointer has to outlive this call. It captures this, so
        // the Answers object must outlive every request the server can still serve.
        TestServer::Handler handler = [this, status, text = body.toStdString(), type = std::string(type)](
                                          const httplib::Request &request, httplib::Response &response) {
            {
                // The handler runs on the thread serving the request, while the test thread reads
                // lastBody. The mutex keeps the two from touching m_bodies at once.
                std::lock_guard lock(m_mutex);
                m_bodies.append(QByteArray::fromStdString(request.body));
            }
            response.status = status;
            response.set_content(text, type);
        };
        // Any method other than "GET" is registered as a POST handler.
        if (method == "GET")
            m_server.get(path, handler);
        else
            m_server.post(path, handler);
    }

    QByteArray lastBody() const
    {
        std::lock_guard lock(m_mutex);
        // Returns an empty array when no handler has run yet. parsedObject then warns and yields
        // an empty object, so a comparison against an expected body fails.
        return m_bodies.isEmpty() ? QByteArray() : m_bodies.last();
    }

private:
    TestServer &m_server;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_bodies;
};

// The user record the fake site sends back. It must stay equal, field for field, to mona(),
// because replies built from it are compared with mona().
const QByteArray userJson =
    R"({"id": 7, "username": "mona", "email": "mona@example.com", "display_name": "Mona", "first_name": "Mona", "last_name": "Adel"})";

User mona()
{
    // Same values as userJson, with the last field left empty, which the reply has no member for.
    return User{7, u"mona"_qs, u"mona@example.com"_qs, u"Mona"_qs, u"Mona"_qs, u"Adel"_qs, std::nullopt};
}

} // namespace

// Each test function gets a fresh loopback server, a fresh in-memory secret store and a fresh
// model wired to both, from init.
class TestAccountApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loginSendsTrimmedLoginAndTypedPassword_data();
    void loginSendsTrimmedLoginAndTypedPassword();
    void loginStoresTokenAndUser();
    void loginReplyThatIsNoSignIn_data();
    void loginReplyThatIsNoSignIn();
    void loginRefusedKeepsSiteError();

    void registerBody_data();
    void registerBody();
    void registerOutcome_data();
    void registerOutcome();

    void captchaKey_data();
    void captchaKey();

    void logoutWithNetworkDownStillSignsOut();
    void logoutSendsTokenAndIgnoresRefusal();

    void webSession();

private:
    // Reads the token the model wrote under the session's key in m_store, or nullopt if none is
    // stored.
    std::optional<QString> storedToken();
    // Puts the session into the signed-in state with token "old-token" and mona(), without sending
    // any request.
    void signIn();

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<Answers> m_answers;
    std::unique_ptr<MemorySecretStore> m_store;
    std::unique_ptr<AppModel> m_model;
};

void TestAccountApi::init()
{
    // Pins the language to English, so error messages can be compared with English text such as
    // "Unexpected reply from the site.".
    L::setOverride(Lang::en);
    m_server = std::make_unique<TestServer>();
    m_answers = std::make_unique<Answers>(*m_server);
    m_store = std::make_unique<MemorySecretStore>();
    // The model is given the loopback URL and the shared store. Tokens it saves therefore land
    // where storedToken reads them.
    m_model = std::make_unique<AppModel>(m_server->url(), *m_store);
}

void TestAccountApi::cleanup()
{
    m_model.reset();
    // The server is reset before the Answers object because its handlers hold a pointer to that
    // object.
    m_server.reset();
    m_answers.reset();
    m_store.reset();
    // Clears the language override so it cannot carry over beyond this test.
    L::setOverride(std::nullopt);
}

std::optional<QString> TestAccountApi::storedToken()
{
    return await(m_store->get(m_model->session().tokenKey()));
}

void TestAccountApi::signIn()
{
    QCoro::waitFor(m_model->session().signIn(u"old-token"_qs, mona()));
    QVERIFY(m_model->session().signedIn());
}

void TestAccountApi::loginSendsTrimmedLoginAndTypedPassword_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("sentLogin");

    // The login is trimmed of spaces and tabs at both ends. The password is sent exactly as typed,
    // spaces and tabs included.
    QTest::newRow("leading space, trailing tab") << u" mona@example.com\t"_qs << u" pass word\t"_qs << u"mona@example.com"_qs;
    QTest::newRow("inner space kept") << u"\t mona adel "_qs << u"x"_qs << u"mona adel"_qs;
    // A trailing newline survives in the login, so trimming covers only spaces and tabs.
    QTest::newRow("line break is not trimmed") << u"mona\n"_qs << u"\n"_qs << u"mona\n"_qs;
}

void TestAccountApi::loginSendsTrimmedLoginAndTypedPassword()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, sentLogin);

    // A token from an earlier sign-in must not travel with a new sign-in.
    QCoro::waitFor(m_store->set(m_model->session().tokenKey(), u"stale"_qs));
    // The stale token is stored before the request is sent. This way the two header checks below
    // prove that login attaches no stored token.
    m_answers->add("POST", "/wp-json/tn-app/v1/auth/login", 200, R"({"token": "t1", "user": )" + userJson + "}");

    const Result<User> user = await(m_model->api().login(login, password));
    QVERIFY(user.ok());

    // Exactly one request, so the login did not retry or make any other call first.
    QCOMPARE(m_server->count(), 1);
    const test::SeenRequest seen = m_server->last();
    QCOMPARE(seen.method, u"POST"_qs);
    QCOMPARE(seen.path, u"/wp-json/tn-app/v1/auth/login"_qs);
    QVERIFY(!seen.hasHeader("Authorization"));
    QVERIFY(!seen.hasHeader("X-TN-App-Token"));
    QVERIFY(seen.header("Content-Type").startsWith("application/json"));
    // The device member is "iOS " followed by the host's pretty product name, whatever platform
    // runs the test.
    const QJsonObject expected{{u"login"_qs, sentLogin}, {u"password"_qs, password},
                               {u"device"_qs, u"iOS "_qs + QSysInfo::prettyProductName()}};
    QCOMPARE(parsedObject(m_answers->lastBody()), expected);
}

void TestAccountApi::loginStoresTokenAndUser()
{
    m_answers->add("POST", "/wp-json/tn-app/v1/auth/login", 200, R"({"token": "tok-1", "user": )" + userJson + "}");
    // The spy is attached before the login, so the single emission from the sign-in is counted.
    QSignalSpy userChanged(&m_model->session(), &Session::userChanged);

    const Result<User> user = await(m_model->api().login(u"mona"_qs, u"secret"_qs));

    QVERIFY(user.ok());
    QCOMPARE(*user, mona());
    QCOMPARE(m_model->session().user(), std::optional<User>(mona()));
    // changes() counts session changes. One successful login adds exactly one.
    QCOMPARE(m_model->session().changes(), 1);
    QCOMPARE(userChanged.count(), 1);
    QCOMPARE(storedToken(), std::optional<QString>(u"tok-1"_qs));
    // A freshly constructed Preferences reads the user saved under the session origin. Decoding it
    // must give back mona().
    const std::optional<QByteArray> stored = Preferences().user(m_model->session().origin());
    QVERIFY(stored);
    QCOMPARE(Session::decodeStored(*stored), std::optional<User>(mona()));
}

void TestAccountApi::loginReplyThatIsNoSignIn_data()
{
    QTest::addColumn<QByteArray>("reply");
    // With true, a well-formed reply that lacks a complete sign-in fails with an empty message.
    // With false, a reply of the wrong shape fails with the generic text.
    QTest::addColumn<bool>("emptyMessage"); // a well-formed reply lacking a sign-in, vs. a garbled one

    QTest::newRow("token only") << QByteArray(R"({"token": "t"})") << true;
    QTest::newRow("user only") << QByteArray(R"({"user": )" + userJson + "}") << true;
    QTest::newRow("null token") << QByteArray(R"({"token": null, "user": )" + userJson + "}") << true;
    QTest::newRow("message only") << QByteArray(R"({"message": "Check your e-mail", "verification_required": true})") << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    // A user without an email counts as a garbled reply, not as a missing sign-in.
    QTest::newRow("user without email") << QByteArray(R"({"token": "t", "user": {"id": 7, "username": "m", "display_name": "M"}})")
                                        << false;
    // A numeric token is a wrong type, so it gets the generic message, unlike the null token
    // above.
    QTest::newRow("token is a number") << QByteArray(R"({"token": 12, "user": )" + userJson + "}") << false;
    QTest::newRow("not JSON") << QByteArray("<html>OK</html>") << false;
}

void TestAccountApi::loginReplyThatIsNoSignIn()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, emptyMessage);

    m_answers->add("POST", "/wp-json/tn-app/v1/auth/login", 200, reply);
    const Result<User> user = await(m_model->api().login(u"mona"_qs, u"secret"_qs));

    QVERIFY(!user.ok());
    QCOMPARE(user.error().code, u"bad_reply"_qs);
    // The HTTP status was 200, but a reply rejected as bad_reply reports status 0 and no field
    // errors.
    QCOMPARE(user.error().status, 0);
    QVERIFY(user.error().fields.isEmpty());
    QCOMPARE(user.error().message, emptyMessage ? QString() : u"Unexpected reply from the site."_qs);
    QVERIFY(!m_model->session().signedIn());
    QCOMPARE(m_model->session().changes(), 0);
    // A failed login leaves nothing behind: no token in the secret store and no user in the
    // preferences.
    QCOMPARE(storedToken(), std::nullopt);
    QVERIFY(!Preferences().user(m_model->session().origin()));
}

void TestAccountApi::loginRefusedKeepsSiteError()
{
    // A 403 from the site keeps the site's own code and status. Its HTML message is reduced to
    // text: the tags are dropped and "&nbsp;" becomes the space in "Error: wrong password".
    m_answers->add("POST", "/wp-json/tn-app/v1/auth/login", 403,
                    R"({"code": "tn_app_bad_login", "message": "<strong>Error:</strong> wrong&nbsp;password", "data": {"status": 403}})");
    const Result<User> user = await(m_model->api().login(u"mona"_qs, u"nope"_qs));

    QVERIFY(!user.ok());
    QCOMPARE(user.error().code, u"tn_app_bad_login"_qs);
    QCOMPARE(user.error().message, u"Error: wrong password"_qs);
    QCOMPARE(user.error().status, 403);
    QVERIFY(!m_model->session().signedIn());
    QCOMPARE(storedToken(), std::nullopt);
}

void TestAccountApi::registerBody_data()
{
    QTest::addColumn<std::optional<QString>>("captcha");

    QTest::newRow("no captcha") << std::optional<QString>();
    QTest::newRow("captcha answer") << std::optional<QString>(u"03AGdBq2"_qs);
}

void TestAccountApi::registerBody()
{
    QFETCH(std::optional<QString>, captcha);

    m_answers->add("POST", "/wp-json/tn-app/v1/auth/register", 200, R"({"token": "t", "user": )" + userJson + "}");
    // Unlike login, registration sends names and password untrimmed. " Mona", "Adel " and " p w "
    // arrive exactly as given, with the flag true and 42 seconds.
    const Result<SignUpOutcome> outcome = await(m_model->api().registerAccount(
        u" Mona"_qs, u"Adel "_qs, u"mona"_qs, u"mona@example.com"_qs, u" p w "_qs, true, captcha, 42));
    QVERIFY(outcome.ok());

    const test::SeenRequest seen = m_server->last();
    QCOMPARE(seen.path, u"/wp-json/tn-app/v1/auth/register"_qs);
    QVERIFY(!seen.hasHeader("Authorization"));
    QJsonObject expected{{u"first_name"_qs, u" Mona"_qs},
                         {u"last_name"_qs, u"Adel "_qs},
                         {u"username"_qs, u"mona"_qs},
                         {u"email"_qs, u"mona@example.com"_qs},
                         {u"password"_qs, u" p w "_qs},
                         {u"accept_terms"_qs, true},
                         {u"device"_qs, u"iOS "_qs + QSysInfo::prettyProductName()},
                         {u"form_seconds"_qs, 42}};
    // The captcha member is added to the expected body only when there is an answer.
    if (captcha)
        expected.insert(u"captcha"_qs, *captcha);
    const QJsonObject sent = parsedObject(m_answers->lastBody());
    QCOMPARE(sent, expected);
    // Not even a null or empty member when there is no answer.
    QCOMPARE(sent.contains(u"captcha"_qs), captcha.has_value());
    // form_seconds must travel as a JSON number and accept_terms as a JSON boolean, not as
    // strings.
    QVERIFY(sent.value(u"form_seconds"_qs).isDouble());
    QVERIFY(sent.value(u"accept_terms"_qs).isBool());
}

void TestAccountApi::registerOutcome_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome"); // "signedUp", "pending" or an error code
    QTest::addColumn<QString>("message");

    // verification_required true wins over the token and user it arrives with. The outcome is
    // pending, and nothing is stored.
    QTest::newRow("verification with a token stores nothing")
        << QByteArray(R"({"verification_required": true, "message": "Check your inbox", "token": "t", "user": )" + userJson + "}")
        << u"pending"_qs << u"Check your inbox"_qs;
    QTest::newRow("verification without a message") << QByteArray(R"({"verification_required": true})") << u"pending"_qs << QString();
    QTest::newRow("verification false signs in")
        << QByteArray(R"({"verification_required": false, "token": "t", "user": )" + userJson + "}") << u"signedUp"_qs << QString();
    // A null flag counts as false, so the token and user sign the account in.
    QTest::newRow("verification null signs in")
        << QByteArray(R"({"verification_required": null, "token": "t", "user": )" + userJson + "}") << u"signedUp"_qs << QString();
    // A well-formed reply with a user but no token is bad_reply with an empty message, the same
    // rule login follows.
    QTest::newRow("no token") << QByteArray(R"({"user": )" + userJson + "}") << u"bad_reply"_qs << QString();
    // A flag that is a string is a garbled reply, so it gets the generic message.
    QTest::newRow("verification flag as text") << QByteArray(R"({"verification_required": "yes"})") << u"bad_reply"_qs
                                               << u"Unexpected reply from the site."_qs;
}

void TestAccountApi::registerOutcome()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    QFETCH(QString, message);

    m_answers->add("POST", "/wp-json/tn-app/v1/auth/register", 200, reply);
    const Result<SignUpOutcome> result = await(m_model->api().registerAccount(
        u"Mona"_qs, u"Adel"_qs, u"mona"_qs, u"mona@example.com"_qs, u"pw"_qs, true, std::nullopt, 5));

    // The outcome column selects one of three checks: signed up, pending with its message, or an
    // error with its code and message.
    const bool signedUp = outcome == u"signedUp";
    if (signedUp) {
        QVERIFY(result.ok());
        QCOMPARE(*result, SignUpOutcome::signedUp(mona()));
        QCOMPARE(storedToken(), std::optional<QString>(u"t"_qs));
        QCOMPARE(m_model->session().changes(), 1);
    } else if (outcome == u"pending") {
        QVERIFY(result.ok());
        QCOMPARE(*result, SignUpOutcome::pendingVerification(message));
    } else {
        QVERIFY(!result.ok());
        QCOMPARE(result.error().code, outcome);
        QCOMPARE(result.error().message, message);
    }
    QCOMPARE(m_model->session().signedIn(), signedUp);
    // Every outcome except signing up must leave the store, the preferences and the change count
    // untouched.
    if (!signedUp) {
        QCOMPARE(storedToken(), std::nullopt);
        QVERIFY(!Preferences().user(m_model->session().origin()));
        QCOMPARE(m_model->session().changes(), 0);
    }
}

void TestAccountApi::captchaKey_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<std::optional<QString>>("key");
    QTest::addColumn<QString>("error");

    using Key = std::optional<QString>;
    QTest::newRow("key") << QByteArray(R"({"signup_captcha_key": "6LcK"})") << Key(u"6LcK"_qs) << QString();
    QTest::newRow("trailing space kept") << QByteArray(R"({"signup_captcha_key": "6LcK "})") << Key(u"6LcK "_qs) << QString();
    // A key made only of whitespace, an empty key, a null and a missing member all count as no
    // key. The result still succeeds, with nullopt.
    QTest::newRow("three spaces") << QByteArray(R"({"signup_captcha_key": "   "})") << Key() << QString();
    QTest::newRow("spaces and tabs") << QByteArray(R"({"signup_captcha_key": " \t "})") << Key() << QString();
    QTest::newRow("empty") << QByteArray(R"({"signup_captcha_key": ""})") << Key() << QString();
    QTest::newRow("null") << QByteArray(R"({"signup_captcha_key": null})") << Key() << QString();
    QTest::newRow("missing") << QByteArray(R"({"site_name": "Tavelin"})") << Key() << QString();
    // A key of the wrong type, or a top level that is not an object, fails as bad_reply.
    QTest::newRow("not a string") << QByteArray(R"({"signup_captcha_key": 12})") << Key() << u"bad_reply"_qs;
    QTest::newRow("not an object") << QByteArray(R"(["6LcK"])") << Key() << u"bad_reply"_qs;
}

void TestAccountApi::captchaKey()
{
    QFETCH(QByteArray, reply);
    QFETCH(std::optional<QString>, key);
    QFETCH(QString, error);

    // Signing in first puts a token in place, so the header check at the end shows the config read
    // leaves it out.
    signIn(); // the config read is sent without the token all the same
    m_answers->add("GET", "/wp-json/tn-app/v1/config", 200, reply);
    const Result<std::optional<QString>> result = await(m_model->api().signupCaptchaKey());

    if (error.isEmpty()) {
        QVERIFY(result.ok());
        QCOMPARE(*result, key);
    } else {
        QVERIFY(!result.ok());
        QCOMPARE(result.error().code, error);
    }
    QCOMPARE(m_server->last().method, u"GET"_qs);
    QVERIFY(!m_server->last().hasHeader("Authorization"));
}

void TestAccountApi::logoutWithNetworkDownStillSignsOut()
{
    // A port that was just closed: the request fails at the transport.
    QString closed;
    {
        // The server closes its port when it goes out of scope. The URL kept from it then points
        // at nothing, and any request fails at the transport.
        TestServer gone;
        closed = gone.url();
    }
    // The offline model shares m_store, so the token check below reads the same store that signIn
    // wrote to.
    AppModel offline(closed, *m_store);
    const QString origin = offline.session().origin();
    QCoro::waitFor(offline.session().signIn(u"tok"_qs, mona()));
    QVERIFY(Preferences().user(origin));
    // The spy is attached after the sign-in, so it counts only the sign-out emission.
    QSignalSpy userChanged(&offline.session(), &Session::userChanged);
    const int before = offline.session().changes();

    // Even though the network call fails, logout still clears the token and the saved user, and
    // signs the session out.
    QCoro::waitFor(offline.api().logout());

    QCOMPARE(await(m_store->get(offline.session().tokenKey())), std::nullopt);
    QVERIFY(!Preferences().user(origin));
    QVERIFY(!offline.session().signedIn());
    QCOMPARE(userChanged.count(), 1);
    QCOMPARE(offline.session().changes(), before + 1);
}

void TestAccountApi::logoutSendsTokenAndIgnoresRefusal()
{
    signIn();
    // The site answers the logout with a 500 and an HTML body. That refusal must not stop the
    // local sign-out.
    m_answers->add("POST", "/wp-json/tn-app/v1/auth/logout", 500, "<html>critical error</html>", "text/html");

    QCoro::waitFor(m_model->api().logout());

    QCOMPARE(m_server->count(), 1);
    const test::SeenRequest seen = m_server->last();
    QCOMPARE(seen.path, u"/wp-json/tn-app/v1/auth/logout"_qs);
    // Logout sends the stored token as a Bearer header, with an empty JSON object as the body.
    QCOMPARE(seen.header("Authorization"), QByteArray("Bearer old-token"));
    QCOMPARE(parsedObject(m_answers->lastBody()), QJsonObject());
    QVERIFY(!m_model->session().signedIn());
    QCOMPARE(storedToken(), std::nullopt);

    // Signing out again when nobody is signed in changes nothing visible.
    const int changes = m_model->session().changes();
    // The first logout request carried an Authorization header. The check on last() below can
    // therefore only pass if this second logout sends a request without one.
    QCoro::waitFor(m_model->api().logout());
    QCOMPARE(m_model->session().changes(), changes);
    QVERIFY(!m_server->last().hasHeader("Authorization"));
}

void TestAccountApi::webSession()
{
    signIn();
    // The URL from the reply is returned unchanged; expires_in is not checked here.
    m_answers->add("POST", "/wp-json/tn-app/v1/auth/web-session", 200,
                    R"({"url": "http://127.0.0.1/wp-login.php?tn_app_session=abc", "expires_in": 60})");
    const QString page = m_server->url() + u"/my-account/"_qs;
    const Result<QString> url = await(m_model->api().webSession(page));

    QVERIFY(url.ok());
    QCOMPARE(*url, u"http://127.0.0.1/wp-login.php?tn_app_session=abc"_qs);
    // This request carries the bare token in X-TN-App-Token, and the page to return to as
    // "redirect".
    QCOMPARE(m_server->last().header("X-TN-App-Token"), QByteArray("old-token"));
    QCOMPARE(parsedObject(m_answers->lastBody()), (QJsonObject{{u"redirect"_qs, page}}));

    TestServer other;
    // A second model on its own server, whose reply holds "link" instead of "url", so it has no
    // usable URL.
    AppModel model(other.url(), *m_store);
    other.reply("POST", "/wp-json/tn-app/v1/auth/web-session", 200, R"({"link": "http://127.0.0.1/"})");
    const Result<QString> missing = await(model.api().webSession(page));
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error().code, u"bad_reply"_qs);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAccountApi)
#include "tst_account_api.moc"
