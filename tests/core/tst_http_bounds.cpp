// The bounds on every request: one overall deadline beside the inactivity
// time-out, and the largest reply body read for a page and for a JSON reply.

#include <QTest>

#ifndef Q_MOC_RUN
#include "TestServer.h"

#include "common/Lang.h"
#include "net/Http.h"
#include "net/SecretStore.h"
#include "net/Session.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <thread>
#endif

using namespace tavelin;
using namespace tavelin::test;

class TestHttpBounds : public QObject
{
    Q_OBJECT

private:
    MemorySecretStore m_store;
    QNetworkAccessManager m_network;

private Q_SLOTS:
    void init() { L::setOverride(Lang::en); }

    // A server that sends a byte every 200 ms never lets the inactivity
    // time-out fire; the deadline (here 1.5 s) ends the request anyway, for
    // a GET as for a POST, and the next request is not held up by it.
    void drippingServerFailsAtTheDeadline_data()
    {
        QTest::addColumn<bool>("post");
        QTest::newRow("get") << false;
        QTest::newRow("post") << true;
    }

    void drippingServerFailsAtTheDeadline()
    {
        QFETCH(bool, post);
        TestServer server;
        auto drip = [](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink &sink) {
                if (offset >= 50) { // ten seconds in all
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return sink.write(" ", 1);
            });
        };
        server.get("/drip", drip);
        server.post("/drip", drip);
        server.reply("GET", "/quick", 200, "{}");
        QObject owner;
        const Http http = Http(server.url(), new Session(m_store, &owner), &m_network).withDeadline(1500);

        QElapsedTimer clock;
        clock.start();
        const auto result = post ? QCoro::waitFor(http.postJSON(server.url() + u"/drip"_qs, json::Object(), false))
                                 : QCoro::waitFor(http.get(server.url() + u"/drip"_qs, false));
        const qint64 took = clock.elapsed();
        QVERIFY2(!result.ok(), "a reply dripped over ten seconds was taken");
        QCOMPARE(result.error().code, u"network"_qs);
        QCOMPARE(result.error().friendly(), u"No connection, or the site is not responding."_qs);
        QVERIFY2(took >= 1400 && took < 5000, qPrintable(QString::number(took)));

        QVERIFY(QCoro::waitFor(http.get(server.url() + u"/quick"_qs, false)).ok());
    }

    void theDefaultDeadlineIsAMinute()
    {
        QCOMPARE(Http::deadlineMs, 60'000);
        QCOMPARE(Http::timeoutMs, 40'000);
    }

    // Pages are read up to 16 MB, every other reply up to 8 MB, whether the
    // size is announced or the body comes in chunks; one byte more is the
    // "too large" error, in the user's language.
    void bodyLimits_data()
    {
        QTest::addColumn<bool>("page");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QByteArray>("type");
        const qint64 json = Http::jsonBodyLimit;
        const qint64 page = Http::pageBodyLimit;
        // A type the server sends as it is; the limits count the bytes the
        // app gets to read.
        const QByteArray raw = "application/octet-stream";
        QTest::newRow("json at the limit") << false << json << false << true << raw;
        QTest::newRow("json one byte over") << false << json + 1 << false << false << raw;
        QTest::newRow("json over, in chunks") << false << json + 1024 * 1024 << true << false << raw;
        QTest::newRow("page past the json limit") << true << json + 1024 * 1024 << false << true << raw;
        QTest::newRow("page at the limit, in chunks") << true << page << true << true << raw;
        QTest::newRow("page one byte over") << true << page + 1 << false << false << raw;
        QTest::newRow("page over, in chunks") << true << page + 1024 * 1024 << true << false << raw;
        // Compressed on the way (a few kilobytes that unpack to megabytes).
        QTest::newRow("compressed page over the limit") << true << page + 1024 * 1024 << false << false
                                                        << QByteArray("text/html");
    }

    void bodyLimits()
    {
        QFETCH(bool, page);
        QFETCH(qint64, size);
        QFETCH(bool, chunked);
        QFETCH(bool, read);
        QFETCH(QByteArray, type);
        TestServer server;
        server.get("/big", [size, chunked, type = type.toStdString()](const httplib::Request &, httplib::Response &res) {
            if (!chunked) {
                res.set_content(std::string(std::size_t(size), 'x'), type.c_str());
                return;
            }
            res.set_chunked_content_provider(type, [size](size_t offset, httplib::DataSink &sink) {
                if (qint64(offset) >= size) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::size_t(std::min<qint64>(256 * 1024, size - qint64(offset))), 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        QObject owner;
        const Http http(server.url(), new Session(m_store, &owner), &m_network);
        const QString url = server.url() + u"/big"_qs;
        const auto result = QCoro::waitFor(page ? http.getPage(url) : http.get(url, false));
        if (read) {
            QVERIFY(result.ok());
            QCOMPARE(result->size(), size);
            return;
        }
        QVERIFY2(!result.ok(), qPrintable(QString::number(result.ok() ? result->size() : -1)));
        QCOMPARE(result.error().code, u"too_large"_qs);
        QCOMPARE(result.error().friendly(), u"The site's reply is too large for the app to read. Please try again later."_qs);
        L::setOverride(Lang::ar);
        QCOMPARE(ApiError::tooLarge().friendly(), u"رد الموقع أكبر من اللي التطبيق يقدر يقراه. حاول تاني بعد شوية."_qs);
    }
};

QTEST_GUILESS_MAIN(TestHttpBounds)
#include "tst_http_bounds.moc"
