// Scrolling the long screens: the catalogue of 400 courses and a course page
// of 40 topics, at the phone size (390x844), drawn by Qt Quick's software
// renderer under the virtual display, as on a phone without a GPU. Each list
// is scrolled from its top to its end at a fast flick's speed (7,200 px/s:
// 120 px a frame), one frame at a time; a frame's time runs from moving the
// list to that frame being on screen (the rows built, laid out, drawn).
// Printed per list: the frames, the share over 16.7 ms (a frame missed at
// 60 Hz) and the longest. Target: the share <= 5%. Exits non-zero when a list
// misses it.

#include "../CatalogueGenerator.h"
#include "ViewDriver.h"

#include "AppContext.h"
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

#include <QtQml/qqmlextensionplugin.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::bench;

namespace {

constexpr const char *jsonType = "application/json; charset=UTF-8";

// The generated catalogue and course on 127.0.0.1.
class Site
{
public:
    Site()
    {
        m_thread = std::thread([this] {
            m_server.Get("/wp-json/tn-app/v1/courses", [this](const httplib::Request &, httplib::Response &res) {
                res.set_content(m_catalogue.constData(), size_t(m_catalogue.size()), jsonType);
            });
            m_server.Get("/wp-json/tn-app/v1/categories", [](const httplib::Request &, httplib::Response &res) {
                res.set_content(R"({"categories":[{"id":10,"name":"A","count":40},{"id":11,"name":"B","count":40}]})",
                                jsonType);
            });
            m_server.Get(R"(/wp-json/tn-app/v1/courses/(\d+))", [this](const httplib::Request &, httplib::Response &res) {
                res.set_content(m_course.constData(), size_t(m_course.size()), jsonType);
            });
            m_port = m_server.bind_to_any_port("127.0.0.1");
            m_ready.store(true);
            m_server.listen_after_bind();
        });
        while (!m_ready.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        auto local = [this](QByteArray body) { return body.replace("https://tavelininstitute.com", base().toUtf8()); };
        m_catalogue = local(bench::generateCatalogue(400));
        m_course = local(bench::generateCourse(2, 40, 10));
    }
    ~Site()
    {
        m_server.stop();
        m_thread.join();
    }
    QString base() const { return u"http://127.0.0.1:"_qs + QString::number(m_port); }

private:
    httplib::Server m_server;
    std::thread m_thread;
    std::atomic<bool> m_ready{false};
    int m_port = 0;
    QByteArray m_catalogue, m_course;
};

struct Frames {
    QList<double> ms;
    double over() const
    {
        return ms.isEmpty() ? 1.0 : double(std::count_if(ms.begin(), ms.end(), [](double t) { return t > 16.7; })) / ms.size();
    }
    double longest() const { return ms.isEmpty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
};

// One window at the phone size on the courses tab (a route pushed when
// given); scrolls `listName` to its end, twice (the first pass builds what
// is built once, the second is the one a student scrolling back sees too).
Frames scrollThrough(Site &site, std::optional<Route> route, const QString &listName)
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
    Frames frames;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        engine.addImageProvider(u"icon"_qs, new IconProvider);
        router.setTab(Tab::courses);
        if (route)
            router.push(*route);
        engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
        auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QQuickItem *list = nullptr;
        if (window) {
            window->resize(390, 844);
            waitFor([&] {
                list = find(window->contentItem(), listName);
                return list && list->property("count").toInt() > 0 && context.loading() == 0;
            });
        }
        if (list) {
            // The pictures settle first (they 404 here, as fast as they can).
            for (int i = 0; i < 10; ++i)
                nextFrame(window);
            for (int pass = 0; pass < 2; ++pass) {
                list->setProperty("contentY", list->property("originY"));
                nextFrame(window);
                for (int step = 0; step < 5000; ++step) {
                    const qreal end = list->property("originY").toReal() + list->property("contentHeight").toReal()
                                      - list->height();
                    const qreal y = list->property("contentY").toReal();
                    if (y >= end - 0.5)
                        break;
                    const qint64 t0 = nowMicros();
                    list->setProperty("contentY", std::min<qreal>(end, y + 120));
                    const qint64 t1 = nextFrame(window);
                    if (pass == 1 || step > 0)
                        frames.ms.append(double((t1 < 0 ? nowMicros() : t1) - t0) / 1000.0);
                }
            }
        }
    }
    AppContext::provide(nullptr);
    Theme::provide(nullptr);
    return frames;
}

} // namespace

int main(int argc, char **argv)
{
    tavelin::tuneAllocator();
    // A phone without a GPU: Qt Quick's own software renderer, frames swapped
    // on this thread, and no idle wait before an update is drawn.
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);
    app.setOrganizationName(u"tavelininstitute"_qs);
    app.setApplicationName(u"tavelin-scroll-bench"_qs);
    QQuickStyle::setStyle(u"Basic"_qs);
    AppFont::loadBundledFonts();

    Site site;
    QTextStream out(stdout);
    struct Case {
        const char *name;
        std::optional<Route> route;
        const char *list;
    };
    const Case cases[] = {
        {"catalogue_400_scroll", std::nullopt, "catalogueGrid"},
        {"course_40_topics_scroll", Route::course(2), "courseList"},
    };
    bool ok = true;
    for (const Case &c : cases) {
        const Frames f = scrollThrough(site, c.route, QString::fromLatin1(c.list));
        if (f.ms.isEmpty()) {
            out << c.name << ": the list did not show\n";
            return 2;
        }
        const bool fine = f.over() <= 0.05;
        ok = ok && fine;
        out << QString::fromLatin1(c.name).leftJustified(26) << f.ms.size() << " frames, "
            << QString::number(f.over() * 100, 'f', 1) << "% over 16.7 ms (target <= 5%: " << (fine ? "ok" : "MISSED")
            << "), longest " << QString::number(f.longest(), 'f', 1) << " ms\n";
        out.flush();
    }
    return ok ? 0 : 1;
}
