// The app entry: one model, one router, the restored session, then the
// themed root. With --screenshot it renders once its loads settle and exits.

#include "AppContext.h"
#include "NetworkFactory.h"
#include "shell/AppBus.h"
#include "app/AppModel.h"
#include "common/Allocator.h"
#include "net/Keychain.h"
#include "net/Session.h"
#include "router/ExternalLink.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QScreen>
#include <QSettings>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <time.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

// Links handed to the app from outside, and where they led. Quiet unless
// asked for (QT_LOGGING_RULES="tavelin.open.info=true").
Q_LOGGING_CATEGORY(lcOpen, "tavelin.open", QtWarningMsg)

using namespace tavelin;
using namespace tavelin::app;

namespace {

struct Options {
    QString screenshot;
    std::optional<Tab> tab;
    std::optional<Route> route;
    QString lang;
    QString theme;
    QSize size{390, 844};
    bool sizeGiven = false;
    QString site;
    bool gallery = false;
    bool measureStartup = false;
    QStringList links;
};

// The command line, for the app and for --help and --version alone.
struct CommandLine {
    QCommandLineParser parser;
    const QCommandLineOption siteOpt{u"site"_qs, u"The site's base address."_qs, u"URL"_qs};
    const QCommandLineOption shotOpt{u"screenshot"_qs, u"Render once loads settle, save to OUT.png and exit."_qs,
                                     u"OUT.png"_qs};
    const QCommandLineOption tabOpt{u"tab"_qs, u"home, courses, learning, assistant or more."_qs, u"TAB"_qs};
    const QCommandLineOption routeOpt{u"route"_qs, u"A route pushed on the tab, as JSON."_qs, u"JSON"_qs};
    const QCommandLineOption langOpt{u"lang"_qs, u"ar or en, for this run."_qs, u"LANG"_qs};
    const QCommandLineOption themeOpt{u"theme"_qs, u"dark, light or system, for this run."_qs, u"THEME"_qs};
    const QCommandLineOption sizeOpt{u"size"_qs, u"Window size, e.g. 390x844."_qs, u"WxH"_qs};
    const QCommandLineOption galleryOpt{u"gallery"_qs, u"Show the component gallery."_qs};
    const QCommandLineOption measureOpt{u"measure-startup"_qs,
                                        u"Print the time to the first frame and to the home sections, and the "
                                        "memory then, and exit."_qs};

    CommandLine()
    {
        parser.setApplicationDescription(
            u"International Tavelin Institute for Sports Sciences\n\n"
            "LINK is a page of the institute's site (https://...) or one of the app's own addresses: "
            "tavelin://course/ID, tavelin://lesson/ID, tavelin://quiz/ID, tavelin://article/ID, "
            "tavelin://courses?category=ID. When the app is already running in this session, the link opens "
            "in its window."_qs);
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({siteOpt, shotOpt, tabOpt, routeOpt, langOpt, themeOpt, sizeOpt, galleryOpt, measureOpt});
        parser.addPositionalArgument(u"LINK"_qs, u"Opens the screen the link leads to."_qs, u"[LINK...]"_qs);
    }
};

void nameApplication()
{
    QCoreApplication::setOrganizationName(u"tavelininstitute"_qs);
    QCoreApplication::setApplicationName(u"tavelin"_qs);
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVELIN_VERSION_FULL));
}

// --help and --version answer without a display: they are seen before the
// GUI application (which needs one) exists.
bool asksForHelpOrVersion(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

// Where the window was, kept between runs (not for screenshots and
// measurements, nor when --size chose this run's size).
constexpr auto geometryKey = "window/geometry";
constexpr auto maximizedKey = "window/maximized";

void restoreGeometry(QQuickWindow *window)
{
    const QSettings settings;
    const QRect saved = settings.value(QString::fromLatin1(geometryKey)).toRect();
    if (saved.isValid() && saved.width() >= 200 && saved.height() >= 200) {
        // A place on a screen that is no longer there keeps only its size.
        if (QGuiApplication::screenAt(saved.center()))
            window->setGeometry(saved);
        else
            window->resize(saved.size());
    }
    if (settings.value(QString::fromLatin1(maximizedKey)).toBool())
        window->setWindowStates(Qt::WindowMaximized);
}

void saveGeometry(QQuickWindow *window)
{
    QSettings settings;
    const bool maximized = window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    settings.setValue(QString::fromLatin1(maximizedKey), maximized);
    // A maximised window keeps the place it returns to.
    if (!maximized && !(window->windowStates() & Qt::WindowMinimized))
        settings.setValue(QString::fromLatin1(geometryKey), window->geometry());
}

void raise(QQuickWindow *window)
{
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

// The address as a log may show it: no credentials, query or fragment.
QString forLog(const QString &link)
{
    return ExternalLink::forLog(QUrl(link));
}

QCoro::Task<> openLinks(Router &router, QStringList links)
{
    for (const QString &link : links) {
        if (!co_await router.open(link)) {
            QTextStream(stderr) << "tavelin: not a link the app opens: " << forLog(link) << "\n";
            continue;
        }
        const Router::Stack stack = router.stack(router.tab());
        QString top = u"the tab's root"_qs;
        if (!stack.isEmpty()) {
            top = stack.last().kindName();
            if (Route::hasId(stack.last().kind()))
                top += u' ' + QString::number(stack.last().id());
        }
        qCInfo(lcOpen).noquote() << "opened" << forLog(link) << "on tab" << toString(router.tab()) << "showing" << top;
    }
}

int fail(const QString &message)
{
    QTextStream(stderr) << "tavelin: " << message << "\n";
    return 2;
}

// Whether every picture in the window has arrived (or failed) and none is
// still fading in. Images are found by their common base type and read
// through their properties (its status enum: Null, Ready, Loading, Error).
bool picturesSettled(QQuickItem *root, QHash<const QQuickItem *, qreal> &opacities)
{
    bool settled = true;
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (item->inherits("QQuickImageBase")) {
            constexpr int loading = 2;
            if (item->property("status").toInt() == loading)
                settled = false;
            // Fading in: translucent and not as translucent as last time. A
            // picture drawn translucent on purpose (a backdrop, a muted
            // icon) stays as it is.
            const qreal opacity = item->opacity();
            if (opacity > 0 && opacity < 1 && opacities.value(item, -1) != opacity)
                settled = false;
            opacities.insert(item, opacity);
        }
        pending.append(item->childItems());
    }
    return settled;
}

// Waits for the loads and the pictures actually in flight to settle, then
// grabs the window.
QCoro::Task<int> screenshot(QQuickWindow *window, AppContext *context, QString file)
{
    // The first loads start as the tree appears; give them that moment.
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    // Settled twice in a row: a picture that has just arrived starts its
    // fade only on the next frame.
    int settled = 0;
    QHash<const QQuickItem *, qreal> opacities;
    for (int waited = 0; settled < 2 && waited < 20'000; waited += 50) {
        const bool now = picturesSettled(window->contentItem(), opacities) && context->loading() == 0;
        settled = now ? settled + 1 : 0;
        if (settled < 2)
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    }
    const QImage image = window->grabWindow();
    if (image.isNull() || !image.save(file)) {
        QTextStream(stderr) << "tavelin: could not write " << file << "\n";
        co_return 1;
    }
    co_return 0;
}

// Milliseconds since the kernel started this process (loading the
// libraries before main included), at the clock tick's resolution.
qint64 msSinceProcessStart()
{
    QFile stat(u"/proc/self/stat"_qs);
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name (which may hold spaces) start at ") ".
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // starttime is field 22 of the line, the 20th after the name.
    if (fields.size() < 20)
        return -1;
    const double started = double(fields[19].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64((double(now.tv_sec) + double(now.tv_nsec) / 1e9 - started) * 1000.0);
}

// Resident and proportional set sizes in KB, from the kernel's summary.
std::pair<qint64, qint64> memoryKb()
{
    QFile f(u"/proc/self/smaps_rollup"_qs);
    qint64 rss = -1, pss = -1;
    if (!f.open(QIODevice::ReadOnly))
        return {rss, pss};
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "Rss:")
            rss = parts[1].toLongLong();
        else if (parts[0] == "Pss:")
            pss = parts[1].toLongLong();
    }
    return {rss, pss};
}

// --measure-startup: the first frame, then the first frame that shows the
// site's home sections; prints one line and ends the run.
void measureStartup(QQuickWindow *window, AppContext *context)
{
    struct Probe {
        qint64 firstFrame = -1;
        bool sectionsPending = false;
        bool done = false;
    };
    auto probe = std::make_shared<Probe>();
    auto finish = [probe](qint64 sectionsMs) {
        if (probe->done)
            return;
        probe->done = true;
        const auto [rss, pss] = memoryKb();
        QTextStream(stdout) << "startup first_frame_ms=" << QByteArray::number(probe->firstFrame)
                            << " home_sections_ms=" << QByteArray::number(sectionsMs)
                            << " rss_kb=" << QByteArray::number(rss) << " pss_kb=" << QByteArray::number(pss) << "\n";
        QCoreApplication::exit(sectionsMs < 0 ? 1 : 0);
    };
    QObject::connect(context, &AppContext::homeSectionsShown, window, [probe, window] {
        probe->sectionsPending = true;
        window->update();
    });
    // frameSwapped comes on the render thread: note the time there, report
    // on the main thread.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [probe, finish] {
            if (probe->firstFrame < 0)
                probe->firstFrame = msSinceProcessStart();
            if (probe->sectionsPending)
                finish(msSinceProcessStart());
        },
        Qt::QueuedConnection);
    QTimer::singleShot(60'000, window, [finish] { finish(-1); });
}

// Without a GPU, OpenGL is a CPU rasteriser (Mesa's llvmpipe) under Qt
// Quick's renderer: slower than Qt Quick's own software renderer, and its
// driver alone weighs some 40 MB. There, unless the user chose a backend,
// the app draws in software and makes no shared OpenGL context at start-up
// (the web engine gets one when it first loads: web/WebProfile).
void chooseSceneGraph()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    const bool renderNode = !QDir(u"/dev/dri"_qs).entryList({u"renderD*"_qs}, QDir::System).isEmpty();
    if (renderNode && !qEnvironmentVariableIsSet("LIBGL_ALWAYS_SOFTWARE"))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication core(argc, argv);
        nameApplication();
        CommandLine cli;
        cli.parser.process(core); // prints and exits
        return 0;
    }
    tavelin::tuneAllocator();
    // The web engine loads with the first web view; what it needs set before
    // the application exists is set by web/WebProfile.
    chooseSceneGraph();
    QGuiApplication app(argc, argv);
    nameApplication();
    // The desktop entry, the icon and the bus name share this id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppBus::id));
    QQuickStyle::setStyle(u"Basic"_qs);

    CommandLine cli;
    QCommandLineParser &parser = cli.parser;
    const auto &[siteOpt, shotOpt, tabOpt, routeOpt, langOpt, themeOpt, sizeOpt, galleryOpt, measureOpt] =
        std::tie(cli.siteOpt, cli.shotOpt, cli.tabOpt, cli.routeOpt, cli.langOpt, cli.themeOpt, cli.sizeOpt,
                 cli.galleryOpt, cli.measureOpt);
    parser.process(app);

    Options options;
    options.site = parser.isSet(siteOpt) ? parser.value(siteOpt) : AppModel::defaultSiteURL();
    options.screenshot = parser.value(shotOpt);
    options.gallery = parser.isSet(galleryOpt);
    options.measureStartup = parser.isSet(measureOpt);
    if (parser.isSet(tabOpt)) {
        options.tab = tabFromString(parser.value(tabOpt));
        if (!options.tab)
            return fail(u"unknown tab: "_qs + parser.value(tabOpt));
    }
    if (parser.isSet(routeOpt)) {
        options.route = Route::fromJson(parser.value(routeOpt).toUtf8());
        if (!options.route)
            return fail(u"not a route: "_qs + parser.value(routeOpt));
    }
    if (parser.isSet(langOpt)) {
        options.lang = parser.value(langOpt);
        if (options.lang != u"ar" && options.lang != u"en")
            return fail(u"--lang takes ar or en"_qs);
    }
    if (parser.isSet(themeOpt))
        options.theme = parser.value(themeOpt);
    if (parser.isSet(sizeOpt)) {
        const QStringList wh = parser.value(sizeOpt).split(u'x');
        bool okW = false, okH = false;
        if (wh.size() == 2)
            options.size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
        if (!okW || !okH || options.size.isEmpty())
            return fail(u"--size takes WxH, e.g. 390x844"_qs);
        options.sizeGiven = true;
    }
    options.links = parser.positionalArguments();

    // One copy per session: a later start hands its links to the first and
    // ends. A screenshot run always renders on its own.
    AppBus bus;
    if (options.screenshot.isEmpty() && bus.claim(options.links) == AppBus::Claim::handedOver)
        return 0;

    if (!AppFont::loadBundledFonts())
        QTextStream(stderr) << "tavelin: some bundled fonts did not load\n";

    // Created before the engine and destroyed after it (reverse order), so
    // nothing QML holds outlives them.
    Keychain keychain;
    AppModel model(options.site, keychain);
    Router router;
    router.setOpenExternal(&AppContext::systemOpener);
    Theme theme(nullptr);
    if (!options.theme.isEmpty())
        theme.overrideTheme(options.theme);
    if (!options.lang.isEmpty())
        theme.overrideLang(options.lang);
    AppContext context(model, router, options.gallery);
    AppContext::provide(&context);
    Theme::provide(&theme);

    NetworkFactory networkFactory;
    QQmlApplicationEngine engine;
    // Where the module's qmldir lies in the resources (not a default import
    // path before Qt 6.5).
    engine.addImportPath(u"qrc:/qt/qml"_qs);
    engine.setNetworkAccessManagerFactory(&networkFactory);
    engine.addImageProvider(u"icon"_qs, new IconProvider);

    // What other starts ask for before the window exists waits for it.
    QQuickWindow *shown = nullptr;
    QStringList pendingLinks;
    QObject::connect(&bus, &AppBus::openRequested, &app, [&](const QStringList &links) {
        if (!shown) {
            pendingLinks += links;
            return;
        }
        raise(shown);
        openLinks(router, links);
    });
    QObject::connect(&bus, &AppBus::activateRequested, &app, [&] {
        if (shown)
            raise(shown);
    });

    int exitCode = 0;
    QTimer::singleShot(0, [&] {
        [](Options options, AppModel &model, Router &router, AppContext &context, QQmlApplicationEngine &engine,
           int &exitCode, QQuickWindow *&shown, QStringList &pendingLinks) -> QCoro::Task<> {
            // The signed-in user is known before the first screen shows.
            co_await model.session().restore();
            if (options.tab)
                router.setTab(*options.tab);
            if (options.route)
                router.push(*options.route);

            engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
            auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                          : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
            if (!window) {
                QTextStream(stderr) << "tavelin: the user interface failed to load\n";
                exitCode = 1;
                QCoreApplication::exit(1);
                co_return;
            }
            // The router maps links only once it knows the model.
            router.setModel(&model);
            window->resize(options.size);
            const bool keepsPlace = !options.sizeGiven && options.screenshot.isEmpty() && !options.measureStartup;
            if (keepsPlace) {
                restoreGeometry(window);
                // Kept a moment after each move or resize (the session may end
                // the app without a quit), and on quitting.
                auto *save = new QTimer(window);
                save->setSingleShot(true);
                save->setInterval(500);
                QObject::connect(save, &QTimer::timeout, window, [window] { saveGeometry(window); });
                for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged,
                                     &QWindow::heightChanged})
                    QObject::connect(window, changed, save, qOverload<>(&QTimer::start));
                QObject::connect(window, &QWindow::windowStateChanged, save, qOverload<>(&QTimer::start));
                QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { saveGeometry(window); });
            }
            shown = window;
            if (!options.links.isEmpty() || !pendingLinks.isEmpty())
                openLinks(router, options.links + std::exchange(pendingLinks, {}));
            if (options.measureStartup)
                measureStartup(window, &context);
            if (!options.screenshot.isEmpty()) {
                exitCode = co_await screenshot(window, &context, options.screenshot);
                QCoreApplication::exit(exitCode);
            }
        }(options, model, router, context, engine, exitCode, shown, pendingLinks);
    });
    const int loopCode = app.exec();
    return exitCode ? exitCode : loopCode;
}
