// The app entry: one model, one router, the restored session, then the
// themed root. With --screenshot it renders once its loads settle and exits.

#include "AppContext.h"
#include "NetworkFactory.h"
#include "app/AppModel.h"
#include "common/Allocator.h"
#include "net/Keychain.h"
#include "net/Session.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QCommandLineParser>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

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
    QString site;
    bool gallery = false;
};

int fail(const QString &message)
{
    QTextStream(stderr) << "tavelin: " << message << "\n";
    return 2;
}

// Whether every picture in the window has arrived (or failed) and none is
// still fading in. Images are found by their common base type and read
// through their properties (its status enum: Null, Ready, Loading, Error).
bool picturesSettled(QQuickItem *root)
{
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (item->inherits("QQuickImageBase")) {
            constexpr int loading = 2;
            if (item->property("status").toInt() == loading)
                return false;
            if (item->opacity() > 0 && item->opacity() < 1)
                return false;
        }
        pending.append(item->childItems());
    }
    return true;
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
    for (int waited = 0; settled < 2 && waited < 20'000; waited += 50) {
        const bool now = context->loading() == 0 && picturesSettled(window->contentItem());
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

} // namespace

int main(int argc, char **argv)
{
    tavelin::tuneAllocator();
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    app.setOrganizationName(u"tavelininstitute"_qs);
    app.setApplicationName(u"tavelin"_qs);
    app.setApplicationVersion(QStringLiteral(TAVELIN_VERSION));
    QQuickStyle::setStyle(u"Basic"_qs);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"International Tavelin Institute for Sports Sciences"_qs);
    parser.addHelpOption();
    const QCommandLineOption siteOpt(u"site"_qs, u"The site's base address."_qs, u"URL"_qs);
    const QCommandLineOption shotOpt(u"screenshot"_qs, u"Render once loads settle, save to OUT.png and exit."_qs,
                                     u"OUT.png"_qs);
    const QCommandLineOption tabOpt(u"tab"_qs, u"home, courses, learning, assistant or more."_qs, u"TAB"_qs);
    const QCommandLineOption routeOpt(u"route"_qs, u"A route pushed on the tab, as JSON."_qs, u"JSON"_qs);
    const QCommandLineOption langOpt(u"lang"_qs, u"ar or en, for this run."_qs, u"LANG"_qs);
    const QCommandLineOption themeOpt(u"theme"_qs, u"dark, light or system, for this run."_qs, u"THEME"_qs);
    const QCommandLineOption sizeOpt(u"size"_qs, u"Window size, e.g. 390x844."_qs, u"WxH"_qs);
    const QCommandLineOption galleryOpt(u"gallery"_qs, u"Show the component gallery."_qs);
    parser.addOptions({siteOpt, shotOpt, tabOpt, routeOpt, langOpt, themeOpt, sizeOpt, galleryOpt});
    parser.process(app);

    Options options;
    options.site = parser.isSet(siteOpt) ? parser.value(siteOpt) : AppModel::defaultSiteURL();
    options.screenshot = parser.value(shotOpt);
    options.gallery = parser.isSet(galleryOpt);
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
    }

    if (!AppFont::loadBundledFonts())
        QTextStream(stderr) << "tavelin: some bundled fonts did not load\n";

    // Created before the engine and destroyed after it (reverse order), so
    // nothing QML holds outlives them.
    Keychain keychain;
    AppModel model(options.site, keychain);
    Router router;
    router.setOpenExternal([](const QUrl &url) { QDesktopServices::openUrl(url); });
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

    int exitCode = 0;
    QTimer::singleShot(0, [&] {
        [](Options options, AppModel &model, Router &router, AppContext &context, QQmlApplicationEngine &engine,
           int &exitCode) -> QCoro::Task<> {
            // The signed-in user is known before the first screen shows.
            co_await model.session().restore();
            if (options.tab)
                router.setTab(*options.tab);
            if (options.route)
                router.push(*options.route);

            engine.load(QUrl(u"qrc:/qt/qml/Tavelin/qml/Main.qml"_qs));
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
            if (!options.screenshot.isEmpty()) {
                exitCode = co_await screenshot(window, &context, options.screenshot);
                QCoreApplication::exit(exitCode);
            }
        }(options, model, router, context, engine, exitCode);
    });
    const int loopCode = app.exec();
    return exitCode ? exitCode : loopCode;
}
