// tavelin-cli against a real WordPress: what WordPress serves by itself
// (posts and their markup, single posts, its refusals), without the app's
// plug-in (no app routes, no certificate handler, no assistant).

#include <QTest>

#ifndef Q_MOC_RUN
#include "wordpress_site.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#endif

using namespace tavelin::test;

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray output;
    QJsonObject json() const { return QJsonDocument::fromJson(output).object(); }
};

CliRun cli(const QString &site, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TAVELIN_CLI_BIN), QStringList{u"--site"_qs, site} + arguments);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    return run;
}

QJsonObject checkNamed(const QJsonObject &report, const QString &name)
{
    for (const QJsonValue &each : report.value(u"checks").toArray()) {
        if (each[u"name"_qs].toString() == name)
            return each.toObject();
    }
    return {};
}

} // namespace

class TestWordPressCli : public QObject
{
    Q_OBJECT
    WordPressSite m_site;

private Q_SLOTS:
    void initTestCase()
    {
        m_site = WordPressSite::running();
        if (!m_site.ok())
            QSKIP("the test WordPress is not running (scripts/wordpress/site start; see the wordpress/start test)");
    }

    // The newest thirty, as WordPress lists them: titles and excerpts as
    // plain text (references decoded, markup and script text gone), nothing
    // unpublished, a protected post without its body.
    void posts()
    {
        const CliRun run = cli(m_site.url, {u"--lang"_qs, u"en"_qs, u"posts"_qs});
        QCOMPARE(run.exitCode, 0);
        const QJsonArray posts = run.json().value(u"posts").toArray();
        QCOMPARE(posts.size(), 30);
        QMap<qint64, QJsonObject> byId;
        for (const QJsonValue &post : posts)
            byId.insert(post[u"id"_qs].toInteger(), post.toObject());

        QCOMPARE(byId.value(m_site.id("entities")).value(u"title").toString(), u"Tips & tricks: “speed” — 5×5 sets"_qs);
        QCOMPARE(byId.value(m_site.id("emoji")).value(u"title").toString(), u"🏃‍♂️ الجري الصباحي: ابدأ صح 💪"_qs);
        const QJsonObject script = byId.value(m_site.id("script"));
        QCOMPARE(script.value(u"title").toString(), u"Warm-up checklist"_qs);
        QCOMPARE(script.value(u"excerpt").toString(), u"Four steps before every session"_qs);
        for (const char *unlisted : {"draft", "private", "future", "old"})
            QVERIFY2(!byId.contains(m_site.id(unlisted)), unlisted);

        const QJsonObject locked = byId.value(m_site.id("protected"));
        QCOMPARE(locked.value(u"passwordProtected").toBool(), true);
        QCOMPARE(locked.value(u"contentHtml").toString(), QString());
        QVERIFY(byId.value(m_site.id("newest")).value(u"image").toString().startsWith(m_site.url + u"/wp-content/uploads/"_qs));
        QVERIFY(byId.value(m_site.id("picture")).value(u"contentHtml").toString().contains(u"<img"_qs));
    }

    // One article by its id, older ones included; "not found" only when
    // WordPress says so, in the run's language.
    void article_data()
    {
        QTest::addColumn<QString>("which"); // a name from content.json, or a literal id
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title"); // the article's, when found
        QTest::addColumn<QString>("code");  // the error's, when not
        QTest::addColumn<QString>("friendly");
        QTest::newRow("older than the newest thirty") << u"old"_qs << u"ar"_qs << u"VO2max يعني إيه وليه مهم للعدائين؟"_qs
                                                      << QString() << QString();
        QTest::newRow("protected") << u"protected"_qs << u"en"_qs << u"محتوى للأعضاء: خطة الموسم"_qs << QString()
                                   << QString();
        QTest::newRow("no such article, ar") << u"987654"_qs << u"ar"_qs << QString() << u"not_found"_qs
                                             << u"المقال مش موجود."_qs;
        QTest::newRow("no such article, en") << u"987654"_qs << u"en"_qs << QString() << u"not_found"_qs
                                             << u"Article not found."_qs;
        // WordPress refuses a draft to a visitor: its own words, not "not found".
        QTest::newRow("a draft") << u"draft"_qs << u"en"_qs << QString() << u"rest_forbidden"_qs
                                 << u"Sorry, you are not allowed to do that."_qs;
    }

    void article()
    {
        QFETCH(QString, which);
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QString, code);
        QFETCH(QString, friendly);
        bool literal = false;
        which.toLongLong(&literal);
        const QString id = literal ? which : QString::number(m_site.id(which.toLatin1().constData()));
        const CliRun run = cli(m_site.url, {u"--lang"_qs, lang, u"article"_qs, id});
        if (!code.isEmpty()) {
            QCOMPARE(run.exitCode, 1);
            const QJsonObject error = run.json().value(u"error").toObject();
            QCOMPARE(error.value(u"code").toString(), code);
            QCOMPARE(error.value(u"friendly").toString(), friendly);
            return;
        }
        QCOMPARE(run.exitCode, 0);
        const QJsonObject post = run.json().value(u"post").toObject();
        QCOMPARE(post.value(u"id").toInteger(), id.toLongLong());
        QCOMPARE(post.value(u"title").toString(), title);
        QVERIFY(post.value(u"link").toString().startsWith(m_site.url));
    }

    // The form is on the page but nothing on the site answers its action:
    // WordPress says "0" (status 400), which is neither "found" nor "not found".
    void verifyWithoutHandler_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("friendly");
        QTest::newRow("en") << u"en"_qs << u"Certificate checks are not available on the website right now."_qs;
        QTest::newRow("ar") << u"ar"_qs << u"التحقق من الشهادات مش متاح على الموقع دلوقتي."_qs;
    }

    void verifyWithoutHandler()
    {
        QFETCH(QString, lang);
        QFETCH(QString, friendly);
        const CliRun run = cli(m_site.url, {u"--lang"_qs, lang, u"verify"_qs, u"TVL-2024-0153"_qs});
        QCOMPARE(run.exitCode, 1);
        const QJsonObject error = run.json().value(u"error").toObject();
        QCOMPARE(error.value(u"code").toString(), u"certificate_unavailable"_qs);
        QCOMPARE(error.value(u"friendly").toString(), friendly);
    }

    // `check` reports what the web team must fix, in the run's language:
    // the posts work; the catalogue, the certificate check and the assistant
    // do not (the app's plug-in is missing).
    void check_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("posts");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<QString>("ask");
        QTest::newRow("en") << u"en"_qs << u"30 articles"_qs
                            << u"Certificate checks are not available on the website right now."_qs
                            << u"The app service is not active on the website yet."_qs;
        QTest::newRow("ar") << u"ar"_qs << u"المقالات: 30"_qs << u"التحقق من الشهادات مش متاح على الموقع دلوقتي."_qs
                            << u"خدمة التطبيق مش متفعّلة على الموقع لسه."_qs;
    }

    void check()
    {
        QFETCH(QString, lang);
        QFETCH(QString, posts);
        QFETCH(QString, verify);
        QFETCH(QString, ask);
        const CliRun run = cli(m_site.url, {u"--lang"_qs, lang, u"check"_qs});
        QCOMPARE(run.exitCode, 1);
        const QJsonObject report = run.json();
        QCOMPARE(report.value(u"ok").toBool(true), false);
        QCOMPARE(checkNamed(report, u"posts"_qs).value(u"ok").toBool(), true);
        QCOMPARE(checkNamed(report, u"posts"_qs).value(u"detail").toString(), posts);
        QCOMPARE(checkNamed(report, u"verify"_qs).value(u"ok").toBool(true), false);
        QCOMPARE(checkNamed(report, u"verify"_qs).value(u"detail").toString(), verify);
        QCOMPARE(checkNamed(report, u"ask"_qs).value(u"ok").toBool(true), false);
        QCOMPARE(checkNamed(report, u"ask"_qs).value(u"detail").toString(), ask);
        QCOMPARE(checkNamed(report, u"catalogue"_qs).value(u"ok").toBool(true), false);
    }

    // Links map without the catalogue, which this site cannot give: a course
    // page is then its web page, as for a course the app does not know.
    void link_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::newRow("sign-in") << u"/login/"_qs << u"login"_qs;
        QTest::newRow("registration") << u"/login/?tab=register"_qs << u"register"_qs;
        QTest::newRow("library page") << u"/en-library/"_qs << u"library"_qs;
        QTest::newRow("certificate page") << u"/en-verify/"_qs << u"verify"_qs;
        QTest::newRow("catalogue") << u"/courses/"_qs << u"courses"_qs;
        QTest::newRow("an article") << u"ARTICLE"_qs << u"web"_qs;
        QTest::newRow("a course page") << u"/courses/fitness-diploma/"_qs << u"web"_qs;
        QTest::newRow("about page") << u"/en-about/"_qs << u"web"_qs;
    }

    void link()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QString url = m_site.url + path;
        if (path == u"ARTICLE") {
            const CliRun article = cli(m_site.url, {u"article"_qs, QString::number(m_site.id("old"))});
            url = article.json().value(u"post").toObject().value(u"link").toString();
            QVERIFY(!url.isEmpty());
        }
        const CliRun run = cli(m_site.url, {u"--lang"_qs, u"en"_qs, u"link"_qs, url});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject route = run.json().value(u"route").toObject();
        QCOMPARE(route.value(u"kind").toString(), kind);
        if (kind == u"web")
            QCOMPARE(route.value(u"url").toString(), url);
    }
};

QTEST_GUILESS_MAIN(TestWordPressCli)
#include "tst_wordpress_cli.moc"
