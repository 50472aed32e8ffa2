// The catalogue and the course page at two sizes each: the time from the
// site's reply to the first frame that shows the content, on the real views.
//   catalogue: 20 courses against 400 (cards are made as they scroll in)
//   course page: 3 topics against 40 topics of 400 items (topics open lazily)
// Each case runs several times in a fresh window; the medians are compared.
// Then the catalogue in use, 20 courses against 400:
//   typing: a ten-letter query, one letter at a time; the time from the
//     keystroke to the frame that shows its result, averaged over the letters
//   return: a catalogue scrolled down, a course opened and closed again; the
//     time from the back press to the frame that shows the catalogue in its
//     place, plus the time from the silent reload's list arriving to the
//     frame that shows it, or to the end of its work on the main thread when
//     the same records leave nothing to draw (the download and decoding are
//     the decoder benchmark's business)
// Exits non-zero when a ratio misses its target (<= 1.5).

#include "../CatalogueGenerator.h"
#include "ViewDriver.h"

#include "AppContext.h"
#include "components/LoadState.h"
#include "courses/CatalogueModel.h"
#include "app/AppModel.h"
#include "common/Allocator.h"
#include "net/SecretStore.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <functional>

#include <QtQml/qqmlextensionplugin.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::bench;

namespace {

// The type WordPress answers with. Besides being the site's own, it keeps the
// server library from compressing the reply with brotli at its highest level,
// which takes seconds for the 3.8 MB catalogue and would time the server.
constexpr const char *jsonType = "application/json; charset=UTF-8";

// Serves the generated replies on 127.0.0.1 and notes when each reply left.
class Site
{
public:
    Site()
    {
        m_thread = std::thread([this] {
            m_server.Get("/wp-json/tn-app/v1/courses", [this](const httplib::Request &, httplib::Response &res) {
                const QByteArray &body = m_catalogueSize.load() == 400 ? m_large : m_small;
                res.set_content(body.constData(), size_t(body.size()), jsonType);
                m_repliedAt.store(nowMicros());
            });
            m_server.Get("/wp-json/tn-app/v1/categories", [](const httplib::Request &, httplib::Response &res) {
                res.set_content(R"({"categories":[{"id":10,"name":"A","count":40},{"id":11,"name":"B","count":40}]})",
                                jsonType);
            });
            m_server.Get(R"(/wp-json/tn-app/v1/courses/(\d+))", [this](const httplib::Request &req, httplib::Response &res) {
                const QByteArray &body = req.matches[1] == "2" ? m_bigCourse : m_smallCourse;
                res.set_content(body.constData(), size_t(body.size()), jsonType);
                m_repliedAt.store(nowMicros());
            });
            m_port = m_server.bind_to_any_port("127.0.0.1");
            m_ready.store(true);
            m_server.listen_after_bind();
        });
        while (!m_ready.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Everything the replies point at stays on this server (pictures 404).
        auto local = [this](QByteArray body) { return body.replace("https://tavelininstitute.com", base().toUtf8()); };
        m_small = local(bench::generateCatalogue(20));
        m_large = local(bench::generateCatalogue(400));
        m_smallCourse = local(bench::generateCourse(1, 3, 10));
        m_bigCourse = local(bench::generateCourse(2, 40, 10));
    }
    ~Site()
    {
        m_server.stop();
        m_thread.join();
    }
    QString base() const { return u"http://127.0.0.1:"_qs + QString::number(m_port); }
    void setCatalogueSize(int size) { m_catalogueSize.store(size); }
    qint64 repliedAt() const { return m_repliedAt.load(); }
    void reset() { m_repliedAt.store(0); }

private:
    httplib::Server m_server;
    std::thread m_thread;
    std::atomic<bool> m_ready{false};
    std::atomic<int> m_catalogueSize{20};
    std::atomic<qint64> m_repliedAt{0};
    int m_port = 0;
    QByteArray m_small, m_large, m_smallCourse, m_bigCourse;
};

// One fresh window on the courses tab, optionally with a route pushed;
// returns the milliseconds from the reply to the first frame whose list
// `listName` shows rows, or a negative value on a time-out.
double openOnce(Site &site, std::optional<Route> route, const QString &listName)
{
    MemorySecretStore store;
    AppModel model(site.base(), store);
    Router router;
    Theme theme(nullptr);
    theme.overrideLang(u"ar"_qs);
    theme.overrideTheme(u"dark"_qs);
    AppContext context(model, router, false);
    AppContext::provide(&context);
    Theme::provide(&theme);
    site.reset();

    double result = -1;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        engine.addImageProvider(u"icon"_qs, new IconProvider);
        router.setTab(Tab::courses);
        if (route)
            router.push(*route);
        engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
        auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        if (window) {
            window->resize(1280, 800);
            QEventLoop loop;
            QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
                const qint64 replied = site.repliedAt();
                if (!replied)
                    return;
                QQuickItem *list = find(window->contentItem(), listName);
                if (!list || list->property("count").toInt() == 0)
                    return;
                result = double(nowMicros() - replied) / 1000.0;
                loop.quit();
            });
            QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    AppContext::provide(nullptr);
    Theme::provide(nullptr);
    return result;
}

struct InUse {
    double keystroke = -1; // ms per letter
    double back = -1;      // ms, back press to the catalogue in its place
    double reload = -1;    // ms, the reloaded list to its frame
};

// One fresh window on the courses tab: types the query, then scrolls down,
// opens a course and comes back.
InUse useCatalogue(Site &site)
{
    MemorySecretStore store;
    AppModel model(site.base(), store);
    Router router;
    Theme theme(nullptr);
    theme.overrideLang(u"ar"_qs);
    theme.overrideTheme(u"dark"_qs);
    AppContext context(model, router, false);
    AppContext::provide(&context);
    Theme::provide(&theme);
    InUse out;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        engine.addImageProvider(u"icon"_qs, new IconProvider);
        router.setTab(Tab::courses);
        engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
        auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QQuickItem *grid = nullptr;
        if (window) {
            window->resize(1280, 800);
            waitFor([&] {
                grid = find(window->contentItem(), u"catalogueGrid"_qs);
                return grid && grid->property("count").toInt() > 0 && context.loading() == 0;
            });
        }
        auto *catalogue = grid ? qobject_cast<CatalogueModel *>(grid->property("model").value<QObject *>()) : nullptr;
        QQuickItem *search = window ? find(window->contentItem(), u"catalogueSearch"_qs) : nullptr;
        if (catalogue && search) {
            nextFrame(window);
            // "...advanced no. 1": every course matches the first nine
            // letters, a quarter of them the tenth.
            const QString query = u"تقدم رقم 1"_qs;
            qint64 total = 0;
            for (int k = 1; k <= query.size(); ++k) {
                const qint64 t0 = nowMicros();
                search->setProperty("text", query.left(k));
                catalogue->setQuery(query.left(k));
                const qint64 t1 = nextFrame(window);
                total += (t1 < 0 ? nowMicros() : t1) - t0;
            }
            out.keystroke = double(total) / query.size() / 1000.0;
            search->setProperty("text", QString());
            catalogue->setQuery(QString());
            nextFrame(window);

            // Down the list, into a course and back.
            const qreal bottom = grid->property("originY").toReal() + grid->property("contentHeight").toReal() - grid->height();
            grid->setProperty("contentY", std::min<qreal>(1500, std::max<qreal>(0, bottom)));
            nextFrame(window);
            router.push(Route::course(1));
            waitFor([&] { return !grid->isVisible() && stacksSettled(window->contentItem()) && context.loading() == 0; });
            nextFrame(window);
            LoadState *load = catalogue->load();
            qint64 dataAt = 0;
            const auto c = QObject::connect(load, &LoadState::statusChanged, [&] { dataAt = nowMicros(); });
            const qint64 t0 = nowMicros();
            router.back();
            waitFor([&] { return grid->isVisible() && stacksSettled(window->contentItem()); });
            // A settled stack may already be on screen, with nothing left to draw.
            const qint64 settledAt = nowMicros();
            const qint64 frame = nextFrame(window, 250);
            const qint64 shown = frame > 0 ? frame : settledAt;
            waitFor([&] { return dataAt > 0; });
            // The same records change nothing on screen, so no frame may
            // follow: then the reload cost only the main thread's work on it.
            QCoreApplication::processEvents();
            const qint64 settled = nowMicros();
            const qint64 applied = nextFrame(window, 250);
            QObject::disconnect(c);
            if (shown > 0 && dataAt > 0) {
                out.back = double(shown - t0) / 1000.0;
                out.reload = double((applied > 0 ? applied : settled) - dataAt) / 1000.0;
            }
        }
    }
    AppContext::provide(nullptr);
    Theme::provide(nullptr);
    return out;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    tavelin::tuneAllocator();
    // Frames are swapped on this thread, where the measurement reads the tree.
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    app.setOrganizationName(u"tavelininstitute"_qs);
    app.setApplicationName(u"tavelin-view-bench"_qs);
    QQuickStyle::setStyle(u"Basic"_qs);
    AppFont::loadBundledFonts();
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;

    Site site;
    QTextStream out(stdout);
    struct Case {
        const char *name;
        int catalogue;
        std::optional<Route> route;
        const char *list;
    };
    const Case cases[] = {
        {"catalogue_20", 20, std::nullopt, "catalogueGrid"},
        {"catalogue_400", 400, std::nullopt, "catalogueGrid"},
        {"course_3_topics", 20, Route::course(1), "courseList"},
        {"course_40_topics_400_items", 20, Route::course(2), "courseList"},
    };
    QHash<QString, QList<double>> times;
    // One warm-up round (QML compilation, fonts, caches), then the runs,
    // interleaved so that drifting machine load touches every case alike.
    for (int round = 0; round <= runs; ++round) {
        for (const Case &c : cases) {
            site.setCatalogueSize(c.catalogue);
            const double ms = openOnce(site, c.route, QString::fromLatin1(c.list));
            if (ms < 0) {
                out << c.name << ": timed out\n";
                return 2;
            }
            if (round > 0)
                times[QString::fromLatin1(c.name)].append(ms);
        }
    }
    for (const Case &c : cases)
        out << QString::fromLatin1(c.name).leftJustified(28) << QString::number(median(times[QString::fromLatin1(c.name)]), 'f', 1)
            << " ms (median of " << runs << ")\n";
    auto ratio = [&](const char *large, const char *small) {
        const double r = median(times[QString::fromLatin1(large)]) / median(times[QString::fromLatin1(small)]);
        const bool ok = r <= 1.5;
        out << large << " / " << small << " = " << QString::number(r, 'f', 2) << "  (target <= 1.5: "
            << (ok ? "ok" : "MISSED") << ")\n";
        return ok;
    };
    out << "\n";
    bool ok = ratio("catalogue_400", "catalogue_20");
    ok = ratio("course_40_topics_400_items", "course_3_topics") && ok;

    // The catalogue in use, interleaved the same way.
    for (int round = 0; round <= runs; ++round) {
        for (int size : {20, 400}) {
            site.setCatalogueSize(size);
            const InUse use = useCatalogue(site);
            if (use.keystroke < 0 || use.back < 0) {
                out << "catalogue in use (" << size << "): timed out\n";
                return 2;
            }
            if (round == 0)
                continue;
            const QString n = QString::number(size);
            times[u"keystroke_"_qs + n].append(use.keystroke);
            times[u"return_"_qs + n].append(use.back + use.reload);
            times[u"return_reload_"_qs + n].append(use.reload);
        }
    }
    out << "\n";
    for (const char *name : {"keystroke_20", "keystroke_400", "return_20", "return_400"})
        out << QString::fromLatin1(name).leftJustified(28) << QString::number(median(times[QString::fromLatin1(name)]), 'f', 2)
            << " ms (median of " << runs << ")\n";
    out << "  of which the reload's frame: " << QString::number(median(times[u"return_reload_20"_qs]), 'f', 2) << " / "
        << QString::number(median(times[u"return_reload_400"_qs]), 'f', 2) << " ms\n\n";
    ok = ratio("keystroke_400", "keystroke_20") && ok;
    ok = ratio("return_400", "return_20") && ok;
    return ok ? 0 : 1;
}
