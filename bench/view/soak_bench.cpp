// Memory over a long session: the app as its entry builds it (the platform's
// secure store, the web engine's network factory, the phone's window size)
// against the demo site, signed in as the demo account, driven through the
// same pass again and again until the time is over (600 s unless
// --seconds N). One pass:
//   every tab, each list scrolled to its end;
//   50 course pages (a catalogue of 50), each opened, scrolled and closed;
//   the catalogue searched;
//   a lesson opened, and a quiz taken from its start to its result;
//   two questions to the assistant, then a fresh conversation;
//   the photo album's viewer paged from the first photo to the last;
//   the articles (four read), the library, the instructors, the reviews and
//   a certificate checked.
// After each pass every tab is back at its root and the home tab shows. The
// resident set (VmRSS) after the first pass is compared with the one after
// the last: target <= 1.5. Exits non-zero when it is missed or a step never
// completed.
//
// Run under a leak checker, what it reports at exit is what the session left
// behind (scripts/bench reads it).

#include "ViewDriver.h"

#include "AppContext.h"
#include "NetworkFactory.h"
#include "app/AppModel.h"
#include "assistant/Conversation.h"
#include "common/Allocator.h"
#include "content/ContentFeed.h"
#include "content/VerifyForm.h"
#include "courses/CatalogueModel.h"
#include "net/Keychain.h"
#include "net/Session.h"
#include "quiz/QuizScreen.h"
#include "quiz/QuizSession.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>

#include <QtQml/qqmlextensionplugin.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::bench;

namespace {

// The demo account and the screens a pass visits. Course 106 is one the
// account has finished; its quiz allows any number of attempts.
constexpr auto demoLogin = "demo";
constexpr auto demoPassword = "tavelin-demo";
constexpr int coursePages = 50;
constexpr qint64 lessonId = 10601;
constexpr qint64 quizId = 10605;
constexpr int articlesRead = 4;
constexpr auto certificate = "TVL-2024-0153";

qint64 residentKb()
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

QString mb(qint64 kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1) + u" MB"_qs;
}

// The demo site on a free loopback port, for the life of the run.
class DemoSite
{
public:
    explicit DemoSite(const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + u"/tavelin-demo-site"_qs,
                        QStringList{u"--port"_qs, u"0"_qs} + arguments);
        if (!m_process.waitForStarted(10'000))
            return;
        // The first line names the address: "listening on http://127.0.0.1:PORT".
        while (m_url.isEmpty() && m_process.waitForReadyRead(15'000)) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const auto at = line.indexOf(u"http://"_qs);
                if (line.startsWith(u"listening on"_qs) && at >= 0)
                    m_url = line.mid(at);
            }
        }
        // Its later output is of no interest, but must not fill the pipe.
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { m_process.readAllStandardOutput(); });
    }
    ~DemoSite()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString url() const { return m_url; }

private:
    QProcess m_process;
    QString m_url;
};

class Soak
{
public:
    Soak(QQuickWindow *window, AppModel &model, Router &router, AppContext &context)
        : m_window(window), m_model(model), m_router(router), m_context(context)
    {
    }

    int failures() const { return m_failures; }

    bool signIn()
    {
        if (m_model.session().signedIn())
            return true;
        m_router.setTab(Tab::more);
        m_router.push(Route::plain(Route::Kind::login));
        QQuickItem *view = await(u"loginView"_qs);
        QObject *form = view ? view->findChild<QObject *>(u"signInForm"_qs) : nullptr;
        if (!form)
            return fail(u"the sign-in form did not show"_qs);
        form->setProperty("login", QString::fromLatin1(demoLogin));
        form->setProperty("password", QString::fromLatin1(demoPassword));
        QMetaObject::invokeMethod(form, "submit");
        if (!waitFor([&] { return m_model.session().signedIn(); }, 20'000))
            return fail(u"the demo account was not signed in"_qs);
        return home();
    }

    void pass(int number)
    {
        m_pass = number;
        home();
        catalogue();
        learning();
        assistant();
        more();
        home();
    }

    // Back to where a session starts: every tab at its root, the home tab
    // shown, the pages taken off the stacks gone.
    bool home()
    {
        for (Tab tab : allTabs)
            m_router.setStack(tab, {});
        m_router.setTab(Tab::home);
        if (!await(u"homeView"_qs))
            return fail(u"the home tab did not show"_qs);
        settle();
        scrollThrough(scroller(find(root(), u"homeView"_qs)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }

private:
    QQuickItem *root() const { return m_window->contentItem(); }

    bool fail(const QString &what)
    {
        ++m_failures;
        QTextStream(stderr) << "soak: pass " << m_pass << ": " << what << "\n";
        return false;
    }

    // The screens stopped moving and loading (or 15 s went by), then a frame.
    void settle()
    {
        waitFor([&] { return m_context.loading() == 0 && stacksSettled(root()); }, 15'000);
        nextFrame(m_window);
    }

    QQuickItem *await(const QString &name, int ms = 20'000)
    {
        QQuickItem *item = nullptr;
        waitFor([&] { return stacksSettled(root()) && (item = find(root(), name)); }, ms);
        return item;
    }

    // The first visible view under `item` that has more to show than fits.
    static QQuickItem *scroller(QQuickItem *item)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (item->inherits("QQuickFlickable") && item->property("contentHeight").toReal() > item->height() + 1)
            return item;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = scroller(child))
                return found;
        }
        return nullptr;
    }

    // Down to the end a screen at a time, a frame each, then back to the top.
    void scrollThrough(QQuickItem *view, int maxSteps = 60)
    {
        if (!view)
            return;
        const auto top = [&] { return view->property("originY").toReal() - view->property("topMargin").toReal(); };
        const auto end = [&] {
            return view->property("originY").toReal() + view->property("contentHeight").toReal()
                   + view->property("bottomMargin").toReal() - view->height();
        };
        for (int step = 0; step < maxSteps; ++step) {
            const qreal y = view->property("contentY").toReal();
            if (y >= end() - 0.5)
                break;
            view->setProperty("contentY", std::min(end(), y + view->height() * 0.8));
            nextFrame(m_window);
            QCoreApplication::processEvents();
        }
        view->setProperty("contentY", top());
        nextFrame(m_window);
    }

    // Pushes a route on the current tab, waits for the screen named
    // `screen`, scrolls its first long view, and goes back.
    bool visit(const Route &route, const QString &screen, const std::function<void(QQuickItem *)> &inside = {})
    {
        const qsizetype depth = m_router.stack(m_router.tab()).size();
        m_router.push(route);
        QQuickItem *view = await(screen);
        if (!view)
            return fail(u"the "_qs + route.kindName() + u" screen did not show"_qs);
        settle();
        if (inside)
            inside(view);
        scrollThrough(scroller(view));
        m_router.back();
        if (!waitFor([&] { return m_router.stack(m_router.tab()).size() == depth && stacksSettled(root()); }))
            return fail(u"the "_qs + route.kindName() + u" screen did not close"_qs);
        return true;
    }

    void catalogue()
    {
        m_router.setTab(Tab::courses);
        QQuickItem *grid = nullptr;
        if (!waitFor([&] {
                grid = find(root(), u"catalogueGrid"_qs);
                return grid && grid->property("count").toInt() > 0 && m_context.loading() == 0;
            })) {
            fail(u"the catalogue did not show"_qs);
            return;
        }
        settle();
        scrollThrough(grid);
        auto *model = qobject_cast<CatalogueModel *>(grid->property("model").value<QObject *>());
        if (!model) {
            fail(u"the catalogue has no model"_qs);
            return;
        }
        // A search typed a letter at a time, then cleared.
        const QString query = u"تدريب"_qs;
        for (qsizetype k = 1; k <= query.size(); ++k) {
            model->setQuery(query.left(k));
            nextFrame(m_window);
        }
        model->setQuery(QString());
        settle();

        QList<qint64> ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->data(model->index(row), CatalogueModel::IdRole).toLongLong());
        if (ids.isEmpty()) {
            fail(u"the catalogue is empty"_qs);
            return;
        }
        for (int i = 0; i < coursePages; ++i) {
            // A list that keeps its rows may recycle the grid: it is looked
            // up again after each page.
            visit(Route::course(ids.at(i % ids.size())), u"courseList"_qs);
        }
    }

    void learning()
    {
        m_router.setTab(Tab::learning);
        settle();
        visit(Route::lesson(lessonId), u"videoArea"_qs);
        quiz();
    }

    QuizScreen *quizScreen() const
    {
        QQuickItem *view = findItem(root(), [](QQuickItem *i) {
            return i->isVisible() && i->findChild<QuizScreen *>(QString(), Qt::FindDirectChildrenOnly);
        });
        return view ? view->findChild<QuizScreen *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    static QQuickItem *findItem(QQuickItem *item, const std::function<bool(QQuickItem *)> &match)
    {
        if (!item)
            return nullptr;
        if (match(item))
            return item;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findItem(child, match))
                return found;
        }
        return nullptr;
    }

    // From the introduction to the result: every question answered (the
    // first option, "x" in each blank, a sentence where it is written).
    void quiz()
    {
        const qsizetype depth = m_router.stack(m_router.tab()).size();
        m_router.push(Route::quiz(quizId));
        QuizScreen *screen = nullptr;
        if (!waitFor([&] {
                screen = quizScreen();
                return screen && screen->load()->status() == LoadState::Ready && stacksSettled(root());
            })) {
            fail(u"the quiz's introduction did not show"_qs);
            m_router.setStack(m_router.tab(), {});
            return;
        }
        settle();
        screen->start();
        if (!waitFor([&] { return (screen = quizScreen()) && screen->phase() == u"taking" && screen->session(); })) {
            fail(u"the quiz did not start"_qs);
            m_router.setStack(m_router.tab(), {});
            return;
        }
        settle();
        QuizSession *session = screen->session();
        for (const Question &q : session->attempt().questions) {
            if (q.type == u"single_choice" || q.type == u"true_false") {
                if (!q.answers.isEmpty())
                    session->choose(q.id, q.answers.first().id);
            } else if (q.type == u"multiple_choice") {
                if (!q.answers.isEmpty())
                    session->toggle(q.id, q.answers.first().id);
            } else if (q.type == u"fill_in_the_blank") {
                for (int gap = 0; gap < std::max<qint64>(1, q.blanks.value_or(1)); ++gap)
                    session->setGap(q.id, gap, u"x"_qs);
            } else if (q.type == u"open_ended") {
                session->setText(q.id, u"إحماء، ثم ألعاب صغيرة بالكرة، ثم تهدئة."_qs);
            }
            nextFrame(m_window);
        }
        scrollThrough(scroller(find(root(), u"questionList"_qs)));
        session->requestSubmit();
        if (session->confirming())
            session->submit();
        if (!waitFor([&] { return (screen = quizScreen()) && screen->phase() == u"result"; })) {
            fail(u"the quiz was not graded"_qs);
            m_router.setStack(m_router.tab(), {});
            return;
        }
        settle();
        scrollThrough(scroller(find(root(), u"scoreRing"_qs) ? find(root(), u"scoreRing"_qs)->parentItem() : nullptr));
        m_router.back();
        if (!waitFor([&] { return m_router.stack(m_router.tab()).size() == depth && stacksSettled(root()); }))
            fail(u"the quiz screen did not close"_qs);
    }

    void assistant()
    {
        m_router.setTab(Tab::assistant);
        QQuickItem *view = await(u"assistantView"_qs);
        auto *conversation = view ? view->findChild<Conversation *>() : nullptr;
        if (!conversation) {
            fail(u"the assistant did not show"_qs);
            return;
        }
        settle();
        for (const QString &question : {u"كام سعر دبلومة التدريب؟"_qs, u"إزاي أتحقق من شهادة؟"_qs}) {
            QQuickItem *composer = find(root(), u"composer"_qs);
            QQuickItem *send = find(root(), u"sendButton"_qs);
            if (!composer || !send) {
                fail(u"the assistant's composer did not show"_qs);
                return;
            }
            const int before = conversation->count();
            composer->setProperty("text", question);
            nextFrame(m_window);
            QMetaObject::invokeMethod(send, "clicked");
            if (!waitFor([&] { return conversation->count() >= before + 2 && !conversation->typing(); })) {
                fail(u"the assistant did not answer"_qs);
                return;
            }
            settle();
        }
        scrollThrough(scroller(find(root(), u"messages"_qs)));
        conversation->restart();
        settle();
    }

    ContentFeed *feedOf(QQuickItem *view) const { return view ? view->findChild<ContentFeed *>() : nullptr; }

    void more()
    {
        m_router.setTab(Tab::more);
        if (!await(u"moreList"_qs)) {
            fail(u"the more tab did not show"_qs);
            return;
        }
        settle();
        scrollThrough(find(root(), u"moreList"_qs));

        visit(Route::plain(Route::Kind::gallery), u"galleryGrid"_qs, [&](QQuickItem *) { album(); });
        visit(Route::plain(Route::Kind::articles), u"articlesGrid"_qs, [&](QQuickItem *) { articles(); });
        visit(Route::plain(Route::Kind::library), u"libraryGrid"_qs);
        visit(Route::plain(Route::Kind::instructors), u"instructorsGrid"_qs);
        visit(Route::plain(Route::Kind::testimonials), u"testimonialsGrid"_qs);
        visit(Route::plain(Route::Kind::verify), u"verifyView"_qs, [&](QQuickItem *view) {
            // What typing into the field does: the form holds the number.
            if (auto *form = view->findChild<VerifyForm *>())
                form->setNumber(QString::fromLatin1(certificate));
            nextFrame(m_window);
            if (QQuickItem *button = find(root(), u"verifyButton"_qs))
                QMetaObject::invokeMethod(button, "clicked");
            if (!await(u"certificateCard"_qs, 30'000))
                fail(u"the certificate was not confirmed"_qs);
            settle();
        });
    }

    // The viewer opened on the first photo and paged to the last, each photo
    // loaded before the next, then closed.
    void album()
    {
        ContentFeed *feed = feedOf(find(root(), u"galleryView"_qs));
        QQuickItem *first = nullptr;
        // The grid makes its cells a frame or two after it shows.
        waitFor([&] { return feed && feed->items()->count() > 0 && (first = find(root(), u"photo_0"_qs)); }, 15'000);
        const int photos = feed ? feed->items()->count() : 0;
        if (!photos || !first) {
            fail(u"the album has no photos"_qs);
            return;
        }
        QMetaObject::invokeMethod(first, "clicked");
        QQuickItem *pages = await(u"photoPages"_qs);
        if (!pages) {
            fail(u"the photo viewer did not open"_qs);
            return;
        }
        settle();
        for (int i = 1; i < photos; ++i) {
            QMetaObject::invokeMethod(pages, "step", Q_ARG(QVariant, 1));
            if (!waitFor([&] { return pages->property("currentIndex").toInt() == i; }, 5000)) {
                fail(u"the photo viewer did not page on"_qs);
                break;
            }
            settle();
        }
        if (QQuickItem *close = find(root(), u"closePhoto"_qs))
            QMetaObject::invokeMethod(close, "clicked");
        if (!waitFor([&] { return !find(root(), u"photoPages"_qs); }, 5000))
            fail(u"the photo viewer did not close"_qs);
        settle();
    }

    // The list to its end (the next page loads there), then the first few
    // articles read.
    void articles()
    {
        ContentFeed *feed = feedOf(find(root(), u"articlesView"_qs));
        if (!feed) {
            fail(u"the articles did not show"_qs);
            return;
        }
        scrollThrough(find(root(), u"articlesGrid"_qs));
        waitFor([&] { return !feed->loadingMore(); }, 10'000);
        const QStringList ids = feed->items()->column(u"id"_qs);
        for (qsizetype i = 0; i < std::min<qsizetype>(articlesRead, ids.size()); ++i)
            visit(Route::article(ids.at(i).toLongLong()), u"articleBody"_qs);
    }

    QQuickWindow *m_window;
    AppModel &m_model;
    Router &m_router;
    AppContext &m_context;
    int m_pass = 0;
    int m_failures = 0;
};

} // namespace

int main(int argc, char **argv)
{
    tavelin::tuneAllocator();
    // A leak checker preloaded into this process is for it alone: the demo
    // site and the web engine's helpers start without it.
    qunsetenv("LD_PRELOAD");
    // As the app draws where there is no GPU (the virtual display has none).
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QSG_RHI_BACKEND")
        && QDir(u"/dev/dri"_qs).entryList({u"renderD*"_qs}, QDir::System).isEmpty()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    }
    QGuiApplication app(argc, argv);
    app.setOrganizationName(u"tavelininstitute"_qs);
    app.setApplicationName(u"tavelin-soak-bench"_qs);
    QQuickStyle::setStyle(u"Basic"_qs);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Drives the app through the same session until the time is over and "
                                     "compares its memory after the first pass with the memory at the end."_qs);
    parser.addHelpOption();
    const QCommandLineOption secondsOpt(u"seconds"_qs, u"How long to run (600)."_qs, u"N"_qs, u"600"_qs);
    parser.addOption(secondsOpt);
    parser.process(app);
    bool secondsOk = false;
    const int seconds = parser.value(secondsOpt).toInt(&secondsOk);
    if (!secondsOk || seconds < 1) {
        QTextStream(stderr) << "soak: --seconds takes a positive number\n";
        return 2;
    }
    AppFont::loadBundledFonts();

    QTextStream out(stdout);
    DemoSite site({u"--catalogue-size"_qs, QString::number(coursePages)});
    if (site.url().isEmpty()) {
        QTextStream(stderr) << "soak: the demo site did not start\n";
        return 2;
    }

    int failures = 0;
    qint64 firstKb = -1, lastKb = -1;
    int passes = 0;
    {
        Keychain keychain;
        AppModel model(site.url(), keychain);
        Router router;
        // Nothing leaves the app during the run.
        router.setOpenExternal([](const QUrl &) {});
        Theme theme(nullptr);
        AppContext context(model, router, false);
        AppContext::provide(&context);
        Theme::provide(&theme);
        NetworkFactory networkFactory;
        {
            QQmlApplicationEngine engine;
            engine.addImportPath(u"qrc:/qt/qml"_qs);
            engine.setNetworkAccessManagerFactory(&networkFactory);
            engine.addImageProvider(u"icon"_qs, new IconProvider);
            QCoro::waitFor(model.session().restore());
            engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
            auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                          : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
            if (!window) {
                QTextStream(stderr) << "soak: the user interface failed to load\n";
                return 2;
            }
            router.setModel(&model);
            window->resize(390, 844);
            window->show();

            Soak soak(window, model, router, context);
            if (!soak.signIn()) {
                QTextStream(stderr) << "soak: could not sign in as the demo account\n";
                return 2;
            }
            const qint64 until = nowMicros() + qint64(seconds) * 1'000'000;
            do {
                const qint64 started = nowMicros();
                soak.pass(++passes);
                // A moment at rest on the home tab before the reading.
                waitFor([] { return false; }, 1000);
                lastKb = residentKb();
                if (passes == 1)
                    firstKb = lastKb;
                out << "pass " << passes << ": " << QString::number(double(nowMicros() - started) / 1e6, 'f', 0)
                    << " s, resident " << mb(lastKb) << "\n";
                out.flush();
            } while (nowMicros() < until);
            failures = soak.failures();
            QCoro::waitFor(model.session().signOut());
        }
        AppContext::provide(nullptr);
        Theme::provide(nullptr);
    }

    const double ratio = double(lastKb) / double(firstKb);
    const bool ok = firstKb > 0 && ratio <= 1.5;
    out << "\nresident after the first pass " << mb(firstKb) << ", after " << passes << " passes in " << seconds
        << " s " << mb(lastKb) << "\n";
    out << "rss_end / rss_first_pass = " << QString::number(ratio, 'f', 2)
        << "  (target <= 1.5: " << (ok ? "ok" : "MISSED") << ")\n";
    if (failures)
        out << "steps that did not complete: " << failures << "\n";
    out.flush();
    return ok && !failures ? 0 : 1;
}
