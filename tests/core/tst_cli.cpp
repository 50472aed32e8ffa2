// tavelin-cli as a user runs it, against the real demo site: a machine whose
// secure store cannot be reached, and one whose locale writes numbers with a
// comma.

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "TestServer.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#endif

using namespace tavelin::test;

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
    QJsonObject json() const { return QJsonDocument::fromJson(output).object(); }
};

// Runs tavelin-cli with these changes to the environment (an empty value
// removes the variable).
CliRun runCli(const QStringList &arguments, const QMap<QString, QString> &environment, const QByteArray &input = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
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

class TestCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoSite> m_site;

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo::exists(QStringLiteral(TAVELIN_CLI_BIN)) || !QFileInfo::exists(QStringLiteral(TAVELIN_DEMO_SITE_BIN)))
            QSKIP("tavelin-cli or the demo site is not built");
        m_site = std::make_unique<DemoSite>();
        QVERIFY2(m_site->started(), "the demo site did not start");
    }

    // A sign-in the secure store did not keep would be gone when the command
    // exits: the CLI says so instead of reporting success.
    void loginWithoutSecureStoreFails_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("friendly");
        QTest::newRow("en") << u"en"_qs
                            << u"The sign-in could not be saved in the device's secure store. Make sure the password service is running and unlocked, then try again."_qs;
        QTest::newRow("ar") << u"ar"_qs
                            << u"مقدرناش نحفظ تسجيل الدخول في المخزن الآمن للجهاز. اتأكد إن خدمة كلمات السر شغالة ومفتوحة وجرّب تاني."_qs;
    }

    void loginWithoutSecureStoreFails()
    {
        QFETCH(QString, lang);
        QFETCH(QString, friendly);
        const CliRun login = runCli({u"--site"_qs, m_site->url(), u"--lang"_qs, lang, u"login"_qs, u"demo"_qs}, noStore,
                                    "tavelin-demo\n");
        QCOMPARE(login.exitCode, 1);
        const QJsonObject error = login.json().value(u"error").toObject();
        QCOMPARE(error.value(u"code").toString(), u"secure_store"_qs);
        QCOMPARE(error.value(u"friendly").toString(), friendly);
        QCOMPARE(error.value(u"message").toString(), friendly);
    }

    // Bad usage is told on standard error with exit status 2; standard
    // output stays empty, so a caller never mistakes it for a document.
    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{u"courses"_qs};
        QTest::newRow("missing argument") << QStringList{u"course"_qs};
        QTest::newRow("extra argument") << QStringList{u"catalogue"_qs, u"x"_qs};
        QTest::newRow("unknown language") << QStringList{u"--lang"_qs, u"fr"_qs, u"catalogue"_qs};
        QTest::newRow("option without value") << QStringList{u"catalogue"_qs, u"--site"_qs};
        QTest::newRow("unknown parse kind")
            << QStringList{u"parse"_qs, u"album"_qs, QStringLiteral(TAVELIN_TEST_DATA "/html/library.html")};
    }

    void badUsage()
    {
        QFETCH(QStringList, arguments);
        const CliRun run = runCli(arguments, noStore);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.output, QByteArray());
        QVERIFY2(run.errors.contains("usage: tavelin-cli"), run.errors.constData());
    }

    // A failure is one error object with the five members, `friendly` in the
    // run's language, and exit status 1.
    void errorObject_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("friendly");
        QTest::newRow("course id, ar") << QStringList{u"--lang"_qs, u"ar"_qs, u"course"_qs, u"abc"_qs}
                                       << u"bad_argument"_qs << 0 << u"رقم الدورة لازم يكون رقم."_qs;
        QTest::newRow("course id, en") << QStringList{u"--lang"_qs, u"en"_qs, u"course"_qs, u"abc"_qs}
                                       << u"bad_argument"_qs << 0 << u"The course id must be a number."_qs;
        QTest::newRow("lesson id, ar") << QStringList{u"--lang"_qs, u"ar"_qs, u"lesson"_qs, u"x1"_qs}
                                       << u"bad_argument"_qs << 0 << u"رقم الدرس لازم يكون رقم."_qs;
        QTest::newRow("no app route, ar") << QStringList{u"--lang"_qs, u"ar"_qs, u"--site"_qs, u"SITE/nowhere"_qs, u"catalogue"_qs}
                                          << u"http_404"_qs << 404 << u"الموقع رجّع خطأ (404). حاول بعد شوية."_qs;
    }

    void errorObject()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QString, friendly);
        arguments.replaceInStrings(u"SITE"_qs, m_site->url());
        if (!arguments.contains(u"--site"_qs))
            arguments = QStringList{u"--site"_qs, m_site->url()} + arguments;
        const CliRun run = runCli(arguments, {});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.output.endsWith('\n'));
        const QJsonObject document = run.json();
        QCOMPARE(document.keys(), QStringList{u"error"_qs});
        const QJsonObject error = document.value(u"error").toObject();
        QCOMPARE(error.keys(), (QStringList{u"code"_qs, u"fields"_qs, u"friendly"_qs, u"message"_qs, u"status"_qs}));
        QCOMPARE(error.value(u"code").toString(), code);
        QCOMPARE(error.value(u"status").toInt(-1), status);
        QVERIFY(error.value(u"fields").isObject());
        QCOMPARE(error.value(u"friendly").toString(), friendly);
    }

    // Against the stand-in for the app's plug-in, every check passes, the
    // certificate check and the assistant included, and the details are in
    // the run's language.
    void checkPassesOnTheDemoSite_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("posts");
        QTest::newRow("en") << u"en"_qs << u"articles"_qs;
        QTest::newRow("ar") << u"ar"_qs << u"المقالات: "_qs;
    }

    void checkPassesOnTheDemoSite()
    {
        QFETCH(QString, lang);
        QFETCH(QString, posts);
        const CliRun run = runCli({u"--site"_qs, m_site->url(), u"--lang"_qs, lang, u"check"_qs}, {});
        QVERIFY2(run.exitCode == 0, run.output.constData());
        QStringList names;
        for (const QJsonValue &check : run.json().value(u"checks").toArray()) {
            names << check[u"name"_qs].toString();
            QVERIFY2(check[u"ok"_qs].toBool(), qPrintable(check[u"name"_qs].toString()));
            if (check[u"name"_qs].toString() == u"posts")
                QVERIFY2(check[u"detail"_qs].toString().contains(posts), qPrintable(check[u"detail"_qs].toString()));
        }
        QVERIFY(names.contains(u"verify"_qs));
        QVERIFY(names.contains(u"ask"_qs));
    }

    // A saved certificate or assistant reply that is not what the site
    // promises is an error, never "not found" or an empty message.
    void parseRepliesThatAreNoAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::newRow("certificate, -1") << u"certificate"_qs << QByteArray("-1") << u"certificate_unavailable"_qs;
        QTest::newRow("certificate, 0") << u"certificate"_qs << QByteArray("0") << u"certificate_unavailable"_qs;
        QTest::newRow("certificate, html") << u"certificate"_qs << QByteArray("<!DOCTYPE html><html><body>Error</body></html>")
                                           << u"bad_reply"_qs;
        QTest::newRow("certificate, notice first")
            << u"certificate"_qs << QByteArray("<br />\n<b>Notice</b>: x on line 3<br />\n{\"success\":false}") << u"bad_reply"_qs;
        QTest::newRow("certificate, answered") << u"certificate"_qs << QByteArray(R"({"success":false})") << QString();
        QTest::newRow("chat, html") << u"chat"_qs << QByteArray("<html>Critical error</html>") << u"bad_reply"_qs;
        QTest::newRow("chat, answered") << u"chat"_qs << QByteArray(R"({"text":"Hi"})") << QString();
    }

    void parseRepliesThatAreNoAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"reply"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
        file.close();
        const CliRun run = runCli({u"--lang"_qs, u"en"_qs, u"parse"_qs, kind, file.fileName()}, noStore);
        if (code.isEmpty()) {
            QCOMPARE(run.exitCode, 0);
            QVERIFY(!run.json().contains(u"error"_qs));
            return;
        }
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.json().value(u"error").toObject().value(u"code").toString(), code);
        QVERIFY(!run.output.contains("notFound"));
    }

    // Reading a saved page needs no secure store and says nothing about one.
    void parseNeverTouchesTheSecureStore()
    {
        QMap<QString, QString> bare = noStore;
        bare.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs, QString());
        bare.insert(u"DISPLAY"_qs, QString());
        for (const auto &environment : {noStore, bare}) {
            const CliRun run = runCli({u"parse"_qs, u"library"_qs, QStringLiteral(TAVELIN_TEST_DATA "/html/library.html")}, environment);
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.errors, QByteArray());
            QCOMPARE(run.json().value(u"items").toArray().size(), 2);
        }
    }

    // The catalogue's ratings and prices are JSON numbers whatever the
    // machine's locale.
    // `link` answers where the app would take an address: another site
    // leaves the app, but nothing outside the way out's list does.
    void linkRefusesWhatMayNotLeave_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::newRow("local file") << u"file:///etc/passwd"_qs << u"refused"_qs;
        QTest::newRow("script") << u"javascript:alert(1)"_qs << u"refused"_qs;
        QTest::newRow("network share") << u"smb://files.example/share"_qs << u"refused"_qs;
        QTest::newRow("credentials") << u"https://student:secret@example.org/"_qs << u"refused"_qs;
        QTest::newRow("another site") << u"https://example.org/page"_qs << u"external"_qs;
        QTest::newRow("telephone") << u"tel:+201000000000"_qs << u"external"_qs;
    }

    void linkRefusesWhatMayNotLeave()
    {
        QFETCH(QString, url);
        QFETCH(QString, key);
        const CliRun run = runCli({u"--site"_qs, m_site->url(), u"link"_qs, url}, noStore);
        QCOMPARE(run.exitCode, 0);
        const QJsonObject json = run.json();
        QCOMPARE(json.keys(), QStringList{key});
        QCOMPARE(json.value(key).toString(), url);
    }

    void outputIsJsonUnderAnyLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("de") << u"de_DE.UTF-8"_qs;
        QTest::newRow("ar") << u"ar_EG.UTF-8"_qs;
    }

    void outputIsJsonUnderAnyLocale()
    {
        QFETCH(QString, locale);
        const CliRun run = runCli({u"--site"_qs, m_site->url(), u"catalogue"_qs}, {{u"LC_ALL"_qs, locale}});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(run.output, &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        bool fractional = false;
        for (const QJsonValue course : doc.object().value(u"courses").toArray()) {
            const double average = course[u"rating"_qs][u"average"_qs].toDouble();
            fractional = fractional || average != std::trunc(average);
        }
        QVERIFY2(fractional, "the demo catalogue should hold a fractional rating");
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
