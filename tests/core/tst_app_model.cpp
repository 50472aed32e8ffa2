// The app model: the catalogue it keeps and the link-to-course mapping.

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "TestServer.h"

#include "api/AppApi.h"
#include "app/AppModel.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/Session.h"


#include <qcoro/qcorotask.h>
#endif

using namespace tavelin;
using namespace tavelin::test;

// Builds models against loopback servers or bare URLs, and checks the catalogue requests, the
// stored course list and how links map to course ids.
class TestAppModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchesKeepsAndSurvivesFailure()
    {
        TestServer server;
        MemorySecretStore store;
        // The site URL is given with a trailing slash. The model stores it without one, so it
        // equals server.url().
        AppModel model(server.url() + u"/"_qs, store);
        QCOMPARE(model.http().siteURL(), server.url()); // no trailing slash
        // Before any catalogue has been fetched, no link maps to a course.
        QVERIFY(!model.courseId(u"https://site/courses/a/"_qs)); // nothing known yet

        // One course link ends in a slash and the other does not; both must be accepted and kept.
        server.reply("GET", "/wp-json/tn-app/v1/courses", 200,
                     "{\"courses\":[{\"id\":4,\"title\":\"A\",\"link\":\"https://site/courses/a/\"},{\"id\":5,\"title\":\"B\",\"link\":\"https://site/courses/b\"}]}");
        const auto first = QCoro::waitFor(model.courses());
        QVERIFY(first.ok());
        QCOMPARE(model.knownCourses().size(), 2);
        QCOMPARE(server.last().path, u"/wp-json/tn-app/v1/courses"_qs);

        TestServer broken;
        // A null title makes the reply unusable, so fetching the catalogue fails as bad_reply.
        broken.reply("GET", "/wp-json/tn-app/v1/courses", 200, "{\"courses\":[{\"id\":6,\"title\":null,\"link\":\"x\"}]}");
        AppModel other(broken.url(), store);
        // The second model is seeded with the first model's list. The failed fetch must leave that
        // list exactly as it was.
        other.setKnownCourses(model.knownCourses());
        const auto failed = QCoro::waitFor(other.courses());
        QCOMPARE(failed.error().code, u"bad_reply"_qs);
        QCOMPARE(other.knownCourses(), model.knownCourses());
    }

    // The four catalogue reads: their paths, the token whenever one is
    // stored, and the one member each reads from the reply.
    void catalogueReads_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        // The course record, shared by the rows that read one course or a list of courses.
        const QByteArray course = R"({"id": 12, "title": "T", "link": "https://site/courses/t/"})";
        QTest::newRow("courses") << u"courses"_qs << u"/courses"_qs << QByteArray(R"({"courses": [)" + course + "]}");
        QTest::newRow("myCourses") << u"myCourses"_qs << u"/my/courses"_qs << QByteArray(R"({"courses": [)" + course + "]}");
        QTest::newRow("categories") << u"categories"_qs << u"/categories"_qs
                                    << QByteArray(R"({"categories": [{"id": 3, "name": "N", "count": null}]})");
        QTest::newRow("course") << u"course"_qs << u"/courses/12"_qs << QByteArray(R"({"course": )" + course + "}");
    }

    void catalogueReads()
    {
        QFETCH(QString, read);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        TestServer server;
        MemorySecretStore store;
        AppModel model(server.url(), store);
        // This copy of the API is taken before the sign-in further down. It still sends the token
        // afterwards, so the token is read for each request, not when the copy is made.
        const AppApi api = model.api();
        // "ok", or the error code.
        auto run = [&]() -> QString {
            // Turns a result into "ok", or into its error code when it failed.
            auto size = [](const auto &result) { return result ? u"ok"_qs : result.error().code; };
            if (read == u"courses")
                return size(QCoro::waitFor(api.courses()));
            if (read == u"myCourses")
                return size(QCoro::waitFor(api.myCourses()));
            if (read == u"categories")
                return size(QCoro::waitFor(api.categories()));
            // Any other read, which is "course" here, fetches course 12.
            return size(QCoro::waitFor(api.course(12)));
        };

        // The handler and the test share this string. Rewriting it further down changes later
        // replies without registering the route again.
        auto body = std::make_shared<std::string>(reply.toStdString());
        server.get("/wp-json/tn-app/v1" + path.toStdString(), [body](const httplib::Request &, httplib::Response &response) {
            response.set_content(*body, "application/json");
        });
        QCOMPARE(run(), u"ok"_qs);
        QCOMPARE(server.last().path, u"/wp-json/tn-app/v1"_qs + path);
        QVERIFY(!server.last().hasHeader("Authorization")); // no token stored

        // From here on a token is stored, and every catalogue read must carry it.
        QCoro::waitFor(model.session().signIn(u"tok"_qs, User{7, u"u"_qs, u"e"_qs, u"d"_qs, {}, {}, {}}));
        QCOMPARE(run(), u"ok"_qs);
        QCOMPARE(server.last().header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(server.last().header("X-TN-App-Token"), QByteArray("tok"));
        // Catalogue reads are GET requests with no body, even when a token is attached.
        QCOMPARE(server.last().body, QByteArray());

        // The record without its wrapping member is not a reply.
        *body = R"({"items": []})";
        // Here the reply is swapped for one without the wrapping member.
        QCOMPARE(run(), u"bad_reply"_qs);
        QCoro::waitFor(model.session().signOut());
    }

    void courseId_data()
    {
        QTest::addColumn<QString>("link");
        // Zero in this column means no course is expected.
        QTest::addColumn<qint64>("id"); // 0: none
        QTest::newRow("same") << u"https://site/courses/a/"_qs << qint64(4);
        QTest::newRow("without trailing slash") << u"https://site/courses/a"_qs << qint64(4);
        // The matching ignores a query and a trailing slash. It also ignores case in the scheme,
        // host, path and percent escapes. The scheme itself must match, so http does not match
        // https.
        QTest::newRow("with a query") << u"https://site/courses/a/?ref=home"_qs << qint64(4);
        QTest::newRow("upper case") << u"HTTPS://SITE/COURSES/A/"_qs << qint64(4);
        QTest::newRow("other scheme") << u"http://site/courses/a/"_qs << qint64(0);
        QTest::newRow("percent-encoding case") << u"https://site/courses/%D8%A7/"_qs << qint64(7);
        QTest::newRow("second course") << u"https://site/courses/b/"_qs << qint64(5);
        QTest::newRow("unknown") << u"https://site/courses/c/"_qs << qint64(0);
        // A link with a leading question mark still finds course 5.
        QTest::newRow("leading question mark") << u"?https://site/courses/b"_qs << qint64(5);
        // An empty link matches no course.
        QTest::newRow("empty") << QString() << qint64(0);
    }

    void courseId()
    {
        QFETCH(QString, link);
        QFETCH(qint64, id);
        MemorySecretStore store;
        AppModel model(u"https://site"_qs, store);
        auto course = [](qint64 id, const QString &link) {
            Course c;
            c.id = id;
            c.title = u"T"_qs;
            c.link = link;
            return c;
        };
        // The known links mix a trailing slash, no trailing slash and lower-case percent escapes.
        // This lets each row test one matching rule.
        model.setKnownCourses({course(4, u"https://site/courses/a/"_qs), course(5, u"https://site/courses/b"_qs),
                               course(7, u"https://site/courses/%d8%a7"_qs)});
        const auto found = model.courseId(link);
        // A missing id is compared as 0, as in the id column.
        QCOMPARE(found ? *found : 0, id);
    }
};

QTEST_GUILESS_MAIN(TestAppModel)
#include "tst_app_model.moc"
