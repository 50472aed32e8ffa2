// The app model: the catalogue it keeps and the link-to-course mapping.

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "TestServer.h"

#include "app/AppModel.h"
#include "net/SecretStore.h"


#include <qcoro/qcorotask.h>
#endif

using namespace tavelin;
using namespace tavelin::test;

class TestAppModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fetchesKeepsAndSurvivesFailure()
    {
        TestServer server;
        MemorySecretStore store;
        AppModel model(server.url() + u"/"_qs, store);
        QCOMPARE(model.http().siteURL(), server.url()); // no trailing slash
        QVERIFY(!model.courseId(u"https://site/courses/a/"_qs)); // nothing known yet

        server.reply("GET", "/wp-json/tn-app/v1/courses", 200,
                     "{\"courses\":[{\"id\":4,\"title\":\"A\",\"link\":\"https://site/courses/a/\"},{\"id\":5,\"title\":\"B\",\"link\":\"https://site/courses/b\"}]}");
        const auto first = QCoro::waitFor(model.courses());
        QVERIFY(first.ok());
        QCOMPARE(model.knownCourses().size(), 2);
        QCOMPARE(server.last().path, u"/wp-json/tn-app/v1/courses"_qs);

        TestServer broken;
        broken.reply("GET", "/wp-json/tn-app/v1/courses", 200, "{\"courses\":[{\"id\":6,\"title\":null,\"link\":\"x\"}]}");
        AppModel other(broken.url(), store);
        other.setKnownCourses(model.knownCourses());
        const auto failed = QCoro::waitFor(other.courses());
        QCOMPARE(failed.error().code, u"bad_reply"_qs);
        QCOMPARE(other.knownCourses(), model.knownCourses());
    }

    void courseId_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<qint64>("id"); // 0: none
        QTest::newRow("same") << u"https://site/courses/a/"_qs << qint64(4);
        QTest::newRow("without trailing slash") << u"https://site/courses/a"_qs << qint64(4);
        QTest::newRow("with a query") << u"https://site/courses/a/?ref=home"_qs << qint64(4);
        QTest::newRow("upper case") << u"HTTPS://SITE/COURSES/A/"_qs << qint64(4);
        QTest::newRow("other scheme") << u"http://site/courses/a/"_qs << qint64(0);
        QTest::newRow("percent-encoding case") << u"https://site/courses/%D8%A7/"_qs << qint64(7);
        QTest::newRow("second course") << u"https://site/courses/b/"_qs << qint64(5);
        QTest::newRow("unknown") << u"https://site/courses/c/"_qs << qint64(0);
        QTest::newRow("leading question mark") << u"?https://site/courses/b"_qs << qint64(5);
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
        model.setKnownCourses({course(4, u"https://site/courses/a/"_qs), course(5, u"https://site/courses/b"_qs),
                               course(7, u"https://site/courses/%d8%a7"_qs)});
        const auto found = model.courseId(link);
        QCOMPARE(found ? *found : 0, id);
    }
};

QTEST_GUILESS_MAIN(TestAppModel)
#include "tst_app_model.moc"
