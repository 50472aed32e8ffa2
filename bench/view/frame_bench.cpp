// Frames while big pages are read: a window animates continuously (as the
// home carousels do) while the app reads, through the same calls its screens
// make, the benchmarks' large home page (about 450 KB) and a library page of
// 200,000 nested <div>s (2.2 MB). Printed: the longest gap between two
// frames, and the longest the main thread went without running a 5 ms timer,
// while the reads are in flight. For comparison, the same pages parsed and
// read on the main thread, as the app did before. Target: the longest gap of
// the real reads <= 100 ms. Exits non-zero when it is missed.

#include "../DeepPageGenerator.h"
#include "../HomePageGenerator.h"

#include "app/AppModel.h"
#include "common/Allocator.h"
#include "net/SecretStore.h"
#include "site/SiteApi.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <httplib.h>

#include <algorithm>
#include <thread>

using namespace tavelin;

namespace {

constexpr const char *window = R"(
import QtQuick
Window {
    width: 390; height: 844; visible: true
    Rectangle {
        width: 200; height: 200; anchors.centerIn: parent; color: "teal"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
}
)";

// Serves the two pages on 127.0.0.1 from its own thread.
class Site
{
public:
    Site()
    {
        m_server.Get("/en/", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(m_home.constData(), size_t(m_home.size()), "text/html; charset=UTF-8");
        });
        m_server.Get("/en-library/", [this](const httplib::Request &, httplib::Response &res) {
            res.set_content(m_deep.constData(), size_t(m_deep.size()), "text/html; charset=UTF-8");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~Site()
    {
        m_server.stop();
        m_thread.join();
    }
    QString url() const { return u"http://127.0.0.1:"_qs + QString::number(m_port); }
    qint64 homeSize() const { return m_home.size(); }
    qint64 deepSize() const { return m_deep.size(); }

private:
    QByteArray m_home = bench::generateHomePage();
    QByteArray m_deep = bench::generateDeepDivs(200'000);
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

// The longest gap between frames, and between runs of a 5 ms timer, while
// `reads` runs.
struct Gaps {
    qint64 frameMs = 0;
    qint64 stallMs = 0;
    qint64 totalMs = 0;
};

Gaps measure(QQuickWindow *shown, const std::function<QCoro::Task<>()> &reads)
{
    Gaps gaps;
    QElapsedTimer clock;
    qint64 lastFrame = -1;
    qint64 lastTimer = -1;
    bool running = true;
    clock.start();
    auto frames = QObject::connect(shown, &QQuickWindow::frameSwapped, shown, [&] {
        const qint64 now = clock.elapsed();
        if (running && lastFrame >= 0)
            gaps.frameMs = std::max(gaps.frameMs, now - lastFrame);
        lastFrame = now;
    });
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (running && lastTimer >= 0)
            gaps.stallMs = std::max(gaps.stallMs, now - lastTimer);
        lastTimer = now;
    });
    timer.start();
    QCoro::waitFor(reads());
    running = false;
    gaps.totalMs = clock.elapsed();
    QObject::disconnect(frames);
    return gaps;
}

} // namespace

int main(int argc, char **argv)
{
    tuneAllocator();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    Site site;
    MemorySecretStore secrets;
    AppModel model(site.url(), secrets);
    const SiteApi api = model.site();

    QQmlApplicationEngine engine;
    engine.loadData(window);
    auto *shown = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!shown) {
        out << "frame bench: no window\n";
        return 1;
    }
    // Let the window settle into its animation.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    int homeSections = 0;
    qsizetype books = -1;
    const Gaps threaded = measure(shown, [&]() -> QCoro::Task<> {
        for (int round = 0; round < 3; ++round) {
            const auto home = co_await api.read(SitePage::home, Lang::en, &Parse::home);
            const auto library = co_await api.read(SitePage::library, Lang::en, &Parse::library);
            homeSections = home ? int(home->size()) : -1;
            books = library ? library->size() : -1;
        }
    });
    const Gaps onMain = measure(shown, [&]() -> QCoro::Task<> {
        for (int round = 0; round < 3; ++round) {
            const auto home = co_await api.http().getPage(api.pageUrl(SitePage::home, Lang::en));
            const auto library = co_await api.http().getPage(api.pageUrl(SitePage::library, Lang::en));
            if (home)
                Parse::home(html::Document::parse(*home));
            if (library)
                Parse::library(html::Document::parse(*library));
        }
    });

    out << "frame bench: home page " << site.homeSize() << " bytes (" << homeSections << " sections), deep page "
        << site.deepSize() << " bytes (" << books << " books), each read 3 times\n";
    out << "  reads as the screens make them: longest frame gap " << threaded.frameMs << " ms, longest main-thread stall "
        << threaded.stallMs << " ms (" << threaded.totalMs << " ms in all)  (target <= 100 ms: "
        << (std::max(threaded.frameMs, threaded.stallMs) <= 100 ? "ok" : "MISSED") << ")\n";
    out << "  the same parsed on the main thread:  longest frame gap " << onMain.frameMs
        << " ms, longest main-thread stall " << onMain.stallMs << " ms (" << onMain.totalMs << " ms in all)\n";
    out.flush();
    return homeSections > 0 && std::max(threaded.frameMs, threaded.stallMs) <= 100 ? 0 : 1;
}
