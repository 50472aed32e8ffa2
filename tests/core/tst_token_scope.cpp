// Where the app token may go: only to the site that handed it out, only
// while its user is signed in, never along a form's redirect to another
// site; and a sign-out that forgets it here first. Two real loopback sites,
// the real secure store and the real tavelin-cli.

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "Await.h"
#include "TestServer.h"

#include "api/AppApi.h"
#include "app/AppModel.h"
#include "net/Http.h"
#include "net/Keychain.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/Session.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>

#include <qcoro/qcorotask.h>
#endif

using namespace tavelin;
using namespace tavelin::test;

namespace {

User mona()
{
    return User{7, u"mona"_qs, u"mona@example.com"_qs, u"Mona"_qs, std::nullopt, std::nullopt, std::nullopt};
}

const char *signInReply(const char *token)
{
    static std::string body;
    body = std::string(R"({"token":")") + token
        + R"(","user":{"id":7,"username":"mona","email":"mona@example.com","display_name":"Mona"}})";
    return body.c_str();
}

// A site with the app's account and learning routes.
void serveAppRoutes(TestServer &server, const char *token)
{
    server.reply("POST", "/wp-json/tn-app/v1/auth/login", 200, signInReply(token));
    server.reply("POST", "/wp-json/tn-app/v1/auth/logout", 200, "{}");
    server.reply("GET", "/wp-json/tn-app/v1/my/courses", 200, R"({"courses":[]})");
    server.reply("GET", "/wp-json/tn-app/v1/courses", 200, R"({"courses":[]})");
    server.reply("GET", "/wp-json/tn-app/v1/categories", 200, R"({"categories":[]})");
}

bool carriesToken(const SeenRequest &seen)
{
    return seen.hasHeader("Authorization") || seen.hasHeader("X-TN-App-Token");
}

struct CliRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    QJsonObject json() const { return QJsonDocument::fromJson(output).object(); }
};

// tavelin-cli with these changes to the environment.
CliRun runCli(const QStringList &arguments, const QMap<QString, QString> &environment = {}, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVELIN_CLI_BIN), arguments);
    process.write(input);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

// No secure store: the bus address leads nowhere, and nothing can start one.
const QMap<QString, QString> noStore{{u"DBUS_SESSION_BUS_ADDRESS"_qs, u"unix:path=/nonexistent/tavelin-test-bus"_qs}};

} // namespace

class TestTokenScope : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_network;

private Q_SLOTS:
    void init() { L::setOverride(Lang::en); }
    void cleanup() { L::setOverride(std::nullopt); }

    // The client sends the session's token to its own site only, whatever
    // address a caller hands it.
    void tokenGoesOnlyToItsOwnSite()
    {
        TestServer own, other;
        own.reply("GET", "/x", 200, "{}");
        other.reply("GET", "/x", 200, "{}");
        MemorySecretStore store;
        Session session(store, own.url());
        QCoro::waitFor(session.signIn(u"tok-own"_qs, mona()));
        Http http(own.url(), &session, &m_network);

        QVERIFY(await(http.get(other.url() + u"/x"_qs, true)).ok());
        QVERIFY(!carriesToken(other.last()));
        QVERIFY(await(http.get(own.url() + u"/x"_qs, true)).ok());
        QCOMPARE(own.last().header("X-TN-App-Token"), QByteArray("tok-own"));
    }

    // Signed in on one site, the app started with another address is signed
    // out there and sends it nothing (the real secure store).
    void anotherSiteFindsNobodySignedIn()
    {
        TestServer siteA, siteB;
        serveAppRoutes(siteA, "tok-A");
        serveAppRoutes(siteB, "tok-B");
        Keychain keychain;
        {
            AppModel a(siteA.url(), keychain);
            QVERIFY(await(a.api().login(u"mona"_qs, u"pw"_qs)).ok());
            QVERIFY2(a.session().remembered(), "the secure store refused the token");
        }

        AppModel b(siteB.url(), keychain);
        QCoro::waitFor(b.session().restore());
        QVERIFY(!b.session().signedIn());
        QVERIFY(await(b.api().myCourses()).ok());
        QVERIFY(await(b.courses()).ok());
        QVERIFY(siteB.count() >= 2);
        for (const SeenRequest &seen : siteB.requests())
            QVERIFY2(!carriesToken(seen), qPrintable(seen.path));

        // Back on the first site, still signed in; sign out to leave nothing.
        AppModel again(siteA.url(), keychain);
        QCoro::waitFor(again.session().restore());
        QVERIFY(again.session().signedIn());
        QCoro::waitFor(again.api().logout());
        QCOMPARE(await(keychain.get(again.session().tokenKey())), std::nullopt);
    }

    // tavelin-cli the same way: signed in on one loopback site and run with
    // --site another, no command sends that one a token.
    void cliSignedInOnOneSiteSendsNoTokenToAnother()
    {
        if (!QFileInfo::exists(QStringLiteral(TAVELIN_CLI_BIN)))
            QSKIP("tavelin-cli is not built");
        TestServer siteA, siteB;
        serveAppRoutes(siteA, "tok-A");
        serveAppRoutes(siteB, "tok-B");

        const CliRun login = runCli({u"--site"_qs, siteA.url(), u"login"_qs, u"mona"_qs}, {}, "pw\n");
        QCOMPARE(login.exitCode, 0);
        const CliRun whoA = runCli({u"--site"_qs, siteA.url(), u"whoami"_qs});
        QCOMPARE(whoA.json().value(u"user"_qs).toObject().value(u"username"_qs).toString(), u"mona"_qs);

        for (const QString &command : {u"whoami"_qs, u"my-courses"_qs, u"catalogue"_qs, u"categories"_qs, u"logout"_qs}) {
            const CliRun run = runCli({u"--site"_qs, siteB.url(), command});
            QVERIFY2(run.exitCode == 0, qPrintable(command + u": "_qs + QString::fromUtf8(run.output)));
            if (command == u"whoami")
                QCOMPARE(run.json(), QJsonObject());
        }
        QVERIFY(siteB.count() >= 4);
        for (const SeenRequest &seen : siteB.requests())
            QVERIFY2(!carriesToken(seen), qPrintable(seen.path));

        // The first site's sign-in is untouched by all that, and carries its token there.
        QCOMPARE(runCli({u"--site"_qs, siteA.url(), u"my-courses"_qs}).exitCode, 0);
        QCOMPARE(siteA.last().header("X-TN-App-Token"), QByteArray("tok-A"));
        QCOMPARE(runCli({u"--site"_qs, siteA.url(), u"logout"_qs}).exitCode, 0);
        QCOMPARE(siteA.last().path, u"/wp-json/tn-app/v1/auth/logout"_qs);
        QCOMPARE(siteA.last().header("X-TN-App-Token"), QByteArray("tok-A"));
        QCOMPARE(runCli({u"--site"_qs, siteA.url(), u"whoami"_qs}).json(), QJsonObject());
    }

    // Sign-out forgets the sign-in on the device first; the site then hears
    // of it with the token the session held.
    void logoutForgetsHereThenTellsTheSite()
    {
        TestServer site;
        serveAppRoutes(site, "tok-1");
        MemorySecretStore store;
        AppModel model(site.url(), store);
        QVERIFY(await(model.api().login(u"mona"_qs, u"pw"_qs)).ok());
        site.clear();

        auto pending = model.api().logout();
        QVERIFY(!model.session().signedIn()); // before the site has been reached
        QCOMPARE(await(store.get(model.session().tokenKey())), std::nullopt);
        QCoro::waitFor(std::move(pending));
        QCOMPARE(site.count(), 1);
        QCOMPARE(site.last().path, u"/wp-json/tn-app/v1/auth/logout"_qs);
        QCOMPARE(site.last().header("X-TN-App-Token"), QByteArray("tok-1"));
        QCOMPARE(site.last().header("Authorization"), QByteArray("Bearer tok-1"));

        // Nothing after it carries the token.
        QVERIFY(await(model.api().myCourses()).ok());
        QVERIFY(!carriesToken(site.last()));
    }

    // A form's body (a sign-in's carries the password) never follows a
    // redirect to another site; a redirect that drops the body may lead
    // there, without the token.
    void formIsNotRedirectedToAnotherSite_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameSite");
        QTest::addColumn<QString>("outcome"); // "refused", "followed with body", "followed as GET"
        QTest::newRow("307 to another site") << 307 << false << u"refused"_qs;
        QTest::newRow("308 to another site") << 308 << false << u"refused"_qs;
        QTest::newRow("307 on the same site") << 307 << true << u"followed with body"_qs;
        QTest::newRow("302 to another site") << 302 << false << u"followed as GET"_qs;
        QTest::newRow("303 to another site") << 303 << false << u"followed as GET"_qs;
    }

    void formIsNotRedirectedToAnotherSite()
    {
        QFETCH(int, status);
        QFETCH(bool, sameSite);
        QFETCH(QString, outcome);
        TestServer site, other;
        TestServer &target = sameSite ? site : other;
        const std::string location = (target.url() + u"/landing"_qs).toStdString();
        site.post("/wp-json/tn-app/v1/auth/login", [status, location](const httplib::Request &, httplib::Response &response) {
            response.status = status;
            response.set_header("Location", location);
        });
        target.post("/landing", [](const httplib::Request &, httplib::Response &response) {
            response.set_content(signInReply("tok"), "application/json");
        });
        target.get("/landing", [](const httplib::Request &, httplib::Response &response) {
            response.set_content(signInReply("tok"), "application/json");
        });
        MemorySecretStore store;
        AppModel model(site.url(), store);

        const Result<User> user = await(model.api().login(u"mona"_qs, u"secret-password"_qs));
        const QList<SeenRequest> seen = other.requests();
        if (outcome == u"refused") {
            QVERIFY(!user.ok());
            QCOMPARE(user.error().code, u"network"_qs);
            QCOMPARE(seen.size(), 0);
            return;
        }
        QVERIFY(user.ok());
        const SeenRequest landing = target.last();
        QCOMPARE(landing.path, u"/landing"_qs);
        if (outcome == u"followed with body") {
            QCOMPARE(landing.method, u"POST"_qs);
            QVERIFY(landing.body.contains("secret-password"));
        } else {
            QCOMPARE(landing.method, u"GET"_qs);
            QVERIFY(landing.body.isEmpty());
            QVERIFY(!carriesToken(landing));
        }
    }

    // Without a secure store, the CLI opens it only for commands that act for
    // the signed-in user, tells its absence once in the run's language, and a
    // sign-out that cannot confirm the token is gone is an error.
    void cliWithoutSecureStore_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("notice"); // empty: nothing on standard error
        QTest::newRow("guest command, en") << QStringList{u"--lang"_qs, u"en"_qs, u"link"_qs, u"SITE/en-about/"_qs}
                                           << QString();
        QTest::newRow("store command, ar")
            << QStringList{u"--lang"_qs, u"ar"_qs, u"catalogue"_qs}
            << u"tavelin-cli: مقدرناش نوصل للمخزن الآمن للجهاز (خدمة كلمات السر)، فالأمر اتنفّذ من غير تسجيل الدخول.\n"_qs;
        QTest::newRow("store command, en")
            << QStringList{u"--lang"_qs, u"en"_qs, u"whoami"_qs}
            << u"tavelin-cli: The device's secure store (the password service) could not be reached, so the command ran without the sign-in.\n"_qs;
    }

    void cliWithoutSecureStore()
    {
        if (!QFileInfo::exists(QStringLiteral(TAVELIN_CLI_BIN)))
            QSKIP("tavelin-cli is not built");
        QFETCH(QStringList, arguments);
        QFETCH(QString, notice);
        TestServer site;
        serveAppRoutes(site, "tok");
        arguments.replaceInStrings(u"SITE"_qs, site.url());
        const CliRun run = runCli(QStringList{u"--site"_qs, site.url()} + arguments, noStore);
        QVERIFY2(!run.output.isEmpty() && !run.json().contains(u"error"_qs), run.output.constData());
        QCOMPARE(QString::fromUtf8(run.errors), notice);
    }

    void cliLogoutThatCannotRemoveTheTokenFails()
    {
        if (!QFileInfo::exists(QStringLiteral(TAVELIN_CLI_BIN)))
            QSKIP("tavelin-cli is not built");
        TestServer site;
        serveAppRoutes(site, "tok");
        const CliRun run = runCli({u"--site"_qs, site.url(), u"--lang"_qs, u"en"_qs, u"logout"_qs}, noStore);
        QCOMPARE(run.exitCode, 1);
        const QJsonObject error = run.json().value(u"error"_qs).toObject();
        QCOMPARE(error.value(u"code"_qs).toString(), u"secure_store"_qs);
        QVERIFY2(error.value(u"friendly"_qs).toString().startsWith(u"Couldn't remove the sign-in from this device"_qs),
                 qPrintable(error.value(u"friendly"_qs).toString()));
        QCOMPARE(run.errors, QByteArray()); // told once, in the error itself
    }
};

QTEST_GUILESS_MAIN(TestTokenScope)
#include "tst_token_scope.moc"
