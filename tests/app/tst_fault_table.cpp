// Every screen that loads, against every way the site fails: one table of
// (screen × fault). The real app on the real demo site, reached through a
// small proxy on loopback that breaks the site and mends it while the app
// runs:
//   latency     the site answers after the app's time-out (made short here)
//   500         every answer is WordPress's HTML "critical error" page
//   no route    the app namespace is missing (404 rest_no_route); pages work
//   drop        connections are read, then reset without an answer
//   truncate    the body stops half-way through the length announced
//   token       the site no longer accepts the student's token
// For each row: the screen, opened with the fault on, shows its error state
// (or its fallback) in the app's language, never a spinner for ever or a
// blank; once the fault is lifted "Try again" (or what stands for it on that
// screen) brings the content. Nothing typed or answered is lost: the quiz's
// chosen answers go out with the submission after the failed one; the
// sign-in, registration and certificate fields keep what was typed.
//
// One app runs per fault, the language alternating from fault to fault.
// With TAVELIN_SHOTS=DIR each error state is saved as a picture.

#include "Await.h"
#include "LoopbackOnly.h"
#include "TestServer.h"
#include "live_app.h"
#include "shots.h"

#include "theme/AppFont.h"
#include "web/WebProfile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWebEngineProfile>
#include <QRegularExpression>
#include <QTest>
#include <QWebEngineUrlRequestInterceptor>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;

namespace {

enum class Fault { none, latency, html500, noRoute, drop, truncate, token };

// The app's limits in this test: the silence allowed, the whole request.
constexpr int silenceMs = 2500;
constexpr int overallMs = 8000;
// How long "latency" holds a request before closing it unanswered.
constexpr int holdMs = 2 * silenceMs + 1000;

const char *criticalError =
    "<!DOCTYPE html>\n<html dir=\"ltr\" lang=\"en-US\"><head><meta charset=\"UTF-8\"><title>WordPress &rsaquo; Error"
    "</title></head><body id=\"error-page\"><div class=\"wp-die-message\"><p>There has been a critical error on this "
    "website.</p></div></body></html>\n";

// A request as the proxy saw it, and the fault it met.
struct Seen {
    std::string method;
    std::string path;
    std::string body;
    Fault fault;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

std::string lower(std::string s)
{
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An HTTP proxy on 127.0.0.1 in front of the demo site that misbehaves on
// demand. One request per connection (it answers "Connection: close"), so a
// fault switched on or off applies from the next request. It stops when
// destroyed.
class FaultProxy
{
public:
    explicit FaultProxy(const QString &upstream) : m_upstreamPort(QUrl(upstream).port())
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_listen, 64) != 0)
            qFatal("the fault proxy could not listen on loopback");
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    ~FaultProxy()
    {
        m_stop = true;
        m_acceptor.join();
        ::close(m_listen);
        std::lock_guard lock(m_mutex);
        for (Worker &w : m_workers)
            w.thread.join();
    }
    FaultProxy(const FaultProxy &) = delete;
    FaultProxy &operator=(const FaultProxy &) = delete;

    QString url() const { return u"http://127.0.0.1:"_qs + QString::number(m_port); }
    void setFault(Fault fault) { m_fault = fault; }

    QList<Seen> seen() const
    {
        std::lock_guard lock(m_seenMutex);
        return m_seen;
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void acceptLoop()
    {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            std::lock_guard lock(m_mutex);
            // Finished connections are joined as new ones come.
            for (auto it = m_workers.begin(); it != m_workers.end();) {
                if (it->done->load()) {
                    it->thread.join();
                    it = m_workers.erase(it);
                } else {
                    ++it;
                }
            }
            auto done = std::make_shared<std::atomic<bool>>(false);
            std::thread worker([this, fd, done] {
                serve(fd);
                ::close(fd);
                done->store(true);
            });
            m_workers.push_back(Worker{std::move(worker), done});
        }
    }

    // Waits for bytes: false when stopping, or after 20 s of silence.
    bool readable(int fd) const
    {
        for (int waited = 0; waited < 20000 && !m_stop; waited += 100) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0)
                return true;
        }
        return false;
    }

    static void sendAll(int fd, const std::string &data)
    {
        std::size_t at = 0;
        while (at < data.size()) {
            const ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            at += std::size_t(n);
        }
    }

    // The whole answer, or its head and the first `sent` bytes of its body.
    static std::string answer(int status, const std::string &type, const std::string &body, const Headers &headers = {},
                              std::size_t sent = std::string::npos)
    {
        std::string out = "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n";
        if (!type.empty())
            out += "Content-Type: " + type + "\r\n";
        for (const auto &[name, value] : headers)
            out += name + ": " + value + "\r\n";
        out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        return out + body.substr(0, sent);
    }

    static void reset(int fd)
    {
        const linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }

    void serve(int fd)
    {
        // The head, then as much body as it announces.
        std::string data;
        std::size_t headEnd = std::string::npos;
        char buffer[16384];
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!readable(fd))
                return;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            data.append(buffer, std::size_t(n));
        }
        const std::string head = data.substr(0, headEnd);
        std::string body = data.substr(headEnd + 4);
        Headers headers;
        std::size_t lineStart = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineStart);
        std::size_t contentLength = 0;
        bool withToken = false;
        while (lineStart != std::string::npos) {
            const std::size_t next = head.find("\r\n", lineStart + 2);
            const std::string line =
                head.substr(lineStart + 2, next == std::string::npos ? std::string::npos : next - lineStart - 2);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                const std::string name = lower(line.substr(0, colon));
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ')
                    value.erase(0, 1);
                headers.emplace_back(line.substr(0, colon), value);
                if (name == "content-length")
                    contentLength = std::stoul(value);
                withToken = withToken || name == "authorization" || name == "x-tn-app-token";
            }
            lineStart = next;
        }
        while (body.size() < contentLength) {
            if (!readable(fd))
                return;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            body.append(buffer, std::size_t(n));
        }
        const std::size_t space1 = requestLine.find(' ');
        const std::size_t space2 = requestLine.find(' ', space1 + 1);
        const std::string method = requestLine.substr(0, space1);
        const std::string target = requestLine.substr(space1 + 1, space2 - space1 - 1);
        const std::string path = target.substr(0, target.find('?'));

        const Fault fault = m_fault;
        {
            std::lock_guard lock(m_seenMutex);
            m_seen.append(Seen{method, path, body, fault});
        }
        const char *json = "application/json; charset=UTF-8";
        switch (fault) {
        case Fault::latency:
            for (int waited = 0; waited < holdMs && !m_stop; waited += 50)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return; // closed unanswered: the client gave up long ago
        case Fault::html500:
            sendAll(fd, answer(500, "text/html; charset=UTF-8", criticalError));
            return;
        case Fault::noRoute:
            if (path.rfind("/wp-json/tn-app/", 0) == 0) {
                sendAll(fd, answer(404, json,
                                   R"({"code":"rest_no_route","message":"No route was found matching the URL and request method.","data":{"status":404}})"));
                return;
            }
            break;
        case Fault::drop:
            reset(fd);
            return;
        case Fault::token:
            if (withToken) {
                sendAll(fd, answer(401, json,
                                   R"({"code":"tn_app_token_invalid","message":"The token is invalid or has expired.","data":{"status":401}})"));
                return;
            }
            break;
        case Fault::none:
        case Fault::truncate:
            break;
        }

        httplib::Client upstream("127.0.0.1", m_upstreamPort);
        upstream.set_keep_alive(false);
        upstream.set_url_encode(false);
        upstream.set_read_timeout(20, 0);
        httplib::Request request;
        request.method = method;
        request.path = target;
        for (const auto &[name, value] : headers) {
            const std::string n = lower(name);
            if (n != "connection" && n != "content-length" && n != "accept-encoding" && n != "keep-alive"
                && n != "transfer-encoding")
                request.headers.emplace(name, value);
        }
        request.body = body;
        const httplib::Result result = upstream.send(request);
        if (!result) {
            sendAll(fd, answer(502, "text/plain", "the demo site did not answer"));
            return;
        }
        Headers passed;
        std::string type;
        for (const auto &[name, value] : result->headers) {
            const std::string n = lower(name);
            if (n == "content-type")
                type = value;
            else if (n != "content-length" && n != "connection" && n != "transfer-encoding" && n != "content-encoding"
                     && n != "keep-alive")
                passed.emplace_back(name, value);
        }
        const bool cut = fault == Fault::truncate && result->body.size() >= 2;
        sendAll(fd, answer(result->status, type, result->body, passed, cut ? result->body.size() / 2 : std::string::npos));
        if (cut)
            reset(fd);
    }

    int m_upstreamPort = 0;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<Fault> m_fault{Fault::none};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<Worker> m_workers;
    mutable std::mutex m_seenMutex;
    QList<Seen> m_seen;
};

using tavelin::test::LoopbackOnly;

enum class Screen {
    home,
    catalogue,
    learning,
    course,
    lesson,
    quiz,
    assistant,
    articles,
    library,
    album,
    instructors,
    testimonials,
    verify,
    web,
    signIn,
    registration,
};

const char *name(Screen s)
{
    switch (s) {
    case Screen::home: return "home";
    case Screen::catalogue: return "catalogue";
    case Screen::learning: return "my learning";
    case Screen::course: return "course";
    case Screen::lesson: return "lesson";
    case Screen::quiz: return "quiz";
    case Screen::assistant: return "assistant";
    case Screen::articles: return "articles";
    case Screen::library: return "library";
    case Screen::album: return "album";
    case Screen::instructors: return "instructors";
    case Screen::testimonials: return "testimonials";
    case Screen::verify: return "certificate check";
    case Screen::web: return "web page";
    case Screen::signIn: return "sign-in";
    case Screen::registration: return "registration";
    }
    return "";
}

const char *name(Fault f)
{
    switch (f) {
    case Fault::none: return "none";
    case Fault::latency: return "latency";
    case Fault::html500: return "500";
    case Fault::noRoute: return "no route";
    case Fault::drop: return "drop";
    case Fault::truncate: return "truncate";
    case Fault::token: return "token";
    }
    return "";
}

// Whether the fault reaches what the screen asks the site for.
bool reaches(Screen s, Fault f)
{
    switch (f) {
    case Fault::noRoute: // only the app namespace is gone
        switch (s) {
        case Screen::assistant:
        case Screen::articles:
        case Screen::library:
        case Screen::album:
        case Screen::instructors:
        case Screen::testimonials:
        case Screen::verify:
            return false;
        default:
            return true;
        }
    case Fault::token: // only what carries the student's token
        switch (s) {
        case Screen::learning:
        case Screen::lesson:
        case Screen::quiz:
        case Screen::web:
            return true;
        default:
            return false;
        }
    default:
        return true;
    }
}

bool hasArabic(const QString &text)
{
    static const QRegularExpression arabic(u"[\\x{0600}-\\x{06FF}]"_qs);
    return text.contains(arabic);
}

int countOf(QQuickItem *view)
{
    return view ? view->property("count").toInt() : 0;
}

using Live = test::LiveApp;

// The demo site, the proxy in front of it, and the app of the current fault.
struct Rig {
    test::DemoSite site;
    std::unique_ptr<FaultProxy> proxy;
    std::unique_ptr<Live> app;
    LoopbackOnly loopbackOnly;
    Fault appFault = Fault::none;
    QString lang;
    int registrations = 0;

    Rig()
    {
        if (site.started())
            proxy = std::make_unique<FaultProxy>(site.url());
    }

    // Signed in as the demo student with a token asked for at the demo site
    // itself (the proxy may be failing).
    bool signIn() const
    {
        if (app->model.session().signedIn())
            return true;
        MemorySecretStore store;
        AppModel model(site.url(), store);
        const Result<User> user = test::await(model.api().login(u"demo"_qs, u"tavelin-demo"_qs));
        const std::optional<QString> token = user ? test::await(model.session().token()) : std::nullopt;
        if (!token)
            return false;
        QCoro::waitFor(app->model.session().signIn(*token, *user));
        return app->model.session().signedIn();
    }

    // A fresh app on the More tab (which loads nothing), with short limits
    // and signed in: the first loads of the other tabs are still to come.
    bool start(Fault fault, const QString &language)
    {
        app.reset();
        proxy->setFault(Fault::none);
        test::setPreferences(u"light"_qs, language);
        app = std::make_unique<Live>(proxy->url(), Tab::more);
        if (!app->window)
            return false;
        app->model.setTimeouts(silenceMs, overallMs);
        auto *profile = app->engine.singletonInstance<WebProfile *>(qmlTypeId("Tavelin", 1, 0, "WebProfile"));
        if (profile)
            qobject_cast<QQuickWebEngineProfile *>(profile->profile())->setUrlRequestInterceptor(&loopbackOnly);
        app->window->resize(390, 844);
        app->window->requestActivate();
        (void)QTest::qWaitForWindowActive(app->window); // the checks below wait for what they need
        appFault = fault;
        lang = language;
        return signIn();
    }
};

Rig *rig = nullptr;

// One row of the table: a screen opened with a fault on.
struct Row {
    Rig &r;
    Live &app;
    FaultProxy &proxy;
    const Fault fault;
    const Screen screen;
    // Whether the fault reaches what the screen loads.
    const bool hits = reaches(screen, fault);
    const QString tryAgain = pick(u"حاول تاني"_qs, u"Try again"_qs);

    QString pick(const QString &arabic, const QString &english) const { return r.lang == u"ar" ? arabic : english; }

    // The app's own texts are in its language: Arabic letters in Arabic,
    // none in English.
    bool inLanguage(const QString &text) const { return !text.trimmed().isEmpty() && hasArabic(text) == (r.lang == u"ar"); }

    void shot(const QString &suffix = {}) const
    {
        const QString rowName = QString::fromLatin1(name(fault)) + u'-' + QString::fromLatin1(name(screen)) + suffix;
        test::saveShot(app.window, QString(rowName).replace(u' ', u'-') + u'-' + r.lang);
    }

    // A visible item whose text is exactly this.
    QQuickItem *text(const QString &exact) const
    {
        return test::findItem(app.window->contentItem(), [&](QQuickItem *i) {
            if (!i->isVisible())
                return false;
            const QVariant t = i->property("text");
            return t.isValid() && t.toString() == exact;
        });
    }

    // The message of the error panel on screen, found from its "Try again".
    QString panelMessage() const
    {
        for (QQuickItem *p = app.control(tryAgain); p; p = p->parentItem()) {
            const QVariant message = p->property("message");
            if (message.isValid())
                return message.toString();
        }
        return QString();
    }

    std::function<bool()> shown(const QString &objectName) const
    {
        return [this, objectName] { return app.settled() && app.item(objectName); };
    }
    std::function<bool()> filled(const QString &objectName) const
    {
        return [this, objectName] { return app.settled() && countOf(app.item(objectName)) > 0; };
    }

    // The loader's error panel, in the app's language; the fault lifted,
    // "Try again" brings `loaded`. A screen the fault does not reach shows
    // its content with the fault on.
    void panelThenRetry(const std::function<bool()> &loaded) const
    {
        if (!hits) {
            QTRY_VERIFY_WITH_TIMEOUT(loaded(), 15000);
            QVERIFY(!app.control(tryAgain));
            return;
        }
        QVERIFY2(app.awaitControl(tryAgain, 15000), "no error panel with \"Try again\"");
        const QString message = panelMessage();
        QVERIFY2(inLanguage(message), qPrintable(u"not in the app's language: "_qs + message));
        shot();
        proxy.setFault(Fault::none);
        QVERIFY(app.tap(tryAgain));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 15000);
    }

    // The student signs in again as a student does: the prompt's button,
    // the form, and back to the screen.
    void signInByForm(const QString &prompt) const
    {
        QVERIFY(app.tap(test::findItem(app.item(prompt), [](QQuickItem *i) {
            return i->objectName() == u"signInButton" && i->isVisible();
        })));
        fillSignInForm();
    }
    void fillSignInForm() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(app.settled() && app.item(u"loginView"_qs), 10000);
        QVERIFY(app.typeInto(pick(u"البريد الإلكتروني أو اسم المستخدم"_qs, u"Email or username"_qs), u"demo"_qs));
        QTest::keyClick(app.window, Qt::Key_Return);
        QTRY_VERIFY(app.item(u"passwordInput"_qs) && app.item(u"passwordInput"_qs)->hasActiveFocus());
        app.typeText(u"tavelin-demo"_qs);
        QVERIFY(app.tap(test::findItem(app.item(u"loginView"_qs), [](QQuickItem *i) {
            return i->objectName() == u"signInButton" && i->isVisible();
        })));
        QTRY_VERIFY_WITH_TIMEOUT(app.model.session().signedIn() && !app.item(u"loginView"_qs), 15000);
    }

    // Signed out by the site's refusal of the token: the screen asks for a
    // sign-in in the app's language, and loads once signed in again.
    void signInThenLoaded(const QString &prompt, const std::function<bool()> &loaded) const
    {
        QTRY_VERIFY_WITH_TIMEOUT(app.item(prompt), 15000);
        QVERIFY(!app.model.session().signedIn());
        QQuickItem *item = app.item(prompt);
        QString said = item->property("text").toString();
        if (said.isEmpty())
            said = test::accessibleName(item);
        QVERIFY2(inLanguage(said), qPrintable(said));
        shot();
        proxy.setFault(Fault::none);
        if (prompt == u"signInPrompt")
            signInByForm(prompt);
        else
            QVERIFY(r.signIn());
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 15000);
    }

    void run() const
    {
        switch (screen) {
        case Screen::home: return home();
        case Screen::catalogue:
            app.router.setTab(Tab::courses);
            return panelThenRetry(filled(u"catalogueGrid"_qs));
        case Screen::learning:
            app.router.setTab(Tab::learning);
            if (fault == Fault::token)
                return signInThenLoaded(u"signInInvitation"_qs, filled(u"myCoursesGrid"_qs));
            return panelThenRetry(filled(u"myCoursesGrid"_qs));
        case Screen::course:
            app.router.push(Route::course(103));
            return panelThenRetry(filled(u"courseList"_qs));
        case Screen::lesson: {
            app.router.push(Route::lesson(10302));
            const auto loaded = [this] { return app.settled() && text(u"تخطيط الوحدة التدريبية"_qs); };
            if (fault == Fault::token)
                return signInThenLoaded(u"signInPrompt"_qs, loaded);
            return panelThenRetry(loaded);
        }
        case Screen::quiz: return quiz();
        case Screen::assistant: return assistant();
        case Screen::articles:
            app.router.push(Route::plain(Route::Kind::articles));
            return panelThenRetry(filled(u"articlesGrid"_qs));
        case Screen::library:
            app.router.push(Route::plain(Route::Kind::library));
            return panelThenRetry(shown(u"libraryGrid"_qs));
        case Screen::album:
            app.router.push(Route::plain(Route::Kind::gallery));
            return panelThenRetry(shown(u"galleryGrid"_qs));
        case Screen::instructors:
            app.router.push(Route::plain(Route::Kind::instructors));
            return panelThenRetry(shown(u"instructorsGrid"_qs));
        case Screen::testimonials:
            app.router.push(Route::plain(Route::Kind::testimonials));
            return panelThenRetry(shown(u"testimonialsGrid"_qs));
        case Screen::verify: return verify();
        case Screen::web: return web();
        case Screen::signIn: return signIn();
        case Screen::registration: return registration();
        }
    }

    // The home page is never an error: its built-in sections stand in, and
    // the courses block tells why it has no cards. Coming back to the tab
    // loads both again.
    void home() const
    {
        app.router.setTab(Tab::home);
        if (hits) {
            QQuickItem *grid = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((grid = app.anyItem(u"coursesGrid"_qs))
                                         && !grid->parentItem()->property("error").toString().isEmpty(),
                                     15000);
            const QString error = grid->parentItem()->property("error").toString();
            QVERIFY2(inLanguage(error), qPrintable(u"not in the app's language: "_qs + error));
            if (fault != Fault::noRoute) {
                // The built-in home: the institute's name over the courses block.
                QTRY_COMPARE(countOf(app.item(u"homeSections"_qs)), 2);
                QVERIFY(text(pick(u"المعهد التافليني الدولي لعلوم الرياضة"_qs,
                                  u"International Tavelin Institute for Sports Sciences"_qs)));
            }
            shot();
            proxy.setFault(Fault::none);
            app.router.setTab(Tab::more);
            QTRY_VERIFY(app.settled());
            app.router.setTab(Tab::home);
        }
        QTRY_VERIFY_WITH_TIMEOUT(countOf(app.item(u"homeSections"_qs)) > 2, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"coursesGrid"_qs), 15000);
    }

    // The quiz loads as any screen; then answers are chosen and the
    // submission fails: they stay chosen, and go out with the submission
    // once the site is back.
    void quiz() const
    {
        app.router.push(Route::quiz(10605));
        const auto intro = shown(u"startButton"_qs);
        if (fault == Fault::token)
            signInThenLoaded(u"signInPrompt"_qs, intro);
        else
            panelThenRetry(intro);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(app.tap(app.item(u"startButton"_qs)));
        QVERIFY(app.tap(u"الراحة والثلج"_qs));
        QVERIFY(app.tap(u"خطأ"_qs));
        proxy.setFault(fault);
        const qsizetype before = proxy.seen().size();
        QVERIFY(app.tap(pick(u"سلّم الإجابات"_qs, u"Submit answers"_qs)));
        QVERIFY(app.tap(pick(u"سلّم"_qs, u"Submit"_qs)));
        // The note is a dialog over the questions: its item's owner.
        QObject *note = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(test::findItem(app.window->contentItem(), [&](QQuickItem *i) {
                                     note = i->parent();
                                     return i->isVisible() && note && note->objectName() == u"takingNote";
                                 }),
                                 15000);
        const QString said = note->property("title").toString();
        QVERIFY2(inLanguage(said), qPrintable(said));
        shot(u"-submit"_qs);
        proxy.setFault(Fault::none);
        if (fault == Fault::token) {
            // Signed out by the refusal: the note offers the sign-in, and
            // back from it the same answers are still there to send.
            QVERIFY(!app.model.session().signedIn());
            QVERIFY(app.tap(pick(u"تسجيل الدخول"_qs, u"Sign in"_qs)));
            fillSignInForm();
            if (QTest::currentTestFailed())
                return;
        } else {
            QVERIFY(app.tap(pick(u"تمام"_qs, u"OK"_qs)));
        }
        QQuickItem *chosen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chosen = app.control(u"الراحة والثلج"_qs)), 15000);
        QVERIFY(chosen->property("selected").toBool());
        QVERIFY(app.control(u"خطأ"_qs)->property("selected").toBool());
        QVERIFY(app.tap(pick(u"سلّم الإجابات"_qs, u"Submit answers"_qs)));
        QVERIFY(app.tap(pick(u"سلّم"_qs, u"Submit"_qs)));
        if (fault == Fault::truncate) {
            // The cut answer's submission had reached the site, which graded
            // it: sent again, the attempt is closed, and the screen goes back
            // to the introduction, which lists it with its score.
            QObject *said = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(test::findItem(app.window->contentItem(), [&](QQuickItem *i) {
                                         said = i->parent();
                                         return i->isVisible() && said && said->objectName() == u"quizNote";
                                     }),
                                     15000);
            QVERIFY2(inLanguage(said->property("title").toString()), qPrintable(said->property("title").toString()));
            QVERIFY(app.tap(pick(u"تمام"_qs, u"OK"_qs)));
            QTRY_VERIFY_WITH_TIMEOUT(app.item(u"startButton"_qs), 15000);
            QVERIFY(text(pick(u"محاولاتك السابقة"_qs, u"Your previous attempts"_qs)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(app.item(u"scoreRing"_qs), 15000);
        }
        const QList<Seen> seen = proxy.seen();
        bool sent = false;
        for (qsizetype i = before; i < seen.size(); ++i) {
            const Seen &one = seen[i];
            const bool reached = one.fault == Fault::none || one.fault == Fault::truncate;
            if (reached && one.method == "POST" && one.path.find("/submit") != std::string::npos && !sent)
                sent = one.body.find("1060512") != std::string::npos && one.body.find("1060522") != std::string::npos;
        }
        QVERIFY2(sent, "the answers chosen before the failure were not the ones submitted");
    }

    // A failed exchange is the assistant's apology, with the question kept
    // in the conversation; asked again, it answers.
    void assistant() const
    {
        app.router.setTab(Tab::assistant);
        const QString field = pick(u"سؤالك"_qs, u"Your question"_qs);
        QVERIFY(app.awaitControl(field, 15000));
        const QString question = pick(u"إزاي أسجل في دورة؟"_qs, u"How do I enrol in a course?"_qs);
        const QString apology = pick(u"حصلت مشكلة. جرّب تاني، أو كلّمنا على واتساب."_qs,
                                     u"Something went wrong. Try again, or message us on WhatsApp."_qs);
        const int before = app.model.chatCount();
        QVERIFY(app.typeInto(field, question));
        QVERIFY(app.tap(pick(u"إرسال"_qs, u"Send"_qs)));
        QTRY_VERIFY_WITH_TIMEOUT(app.model.chatCount() == before + 2, 15000);
        QCOMPARE(app.model.chat().at(before).text, question);
        if (hits) {
            QCOMPARE(app.model.chat().last().text, apology);
            shot();
            proxy.setFault(Fault::none);
            QVERIFY(app.typeInto(field, question));
            QVERIFY(app.tap(pick(u"إرسال"_qs, u"Send"_qs)));
            QTRY_VERIFY_WITH_TIMEOUT(app.model.chatCount() == before + 4, 15000);
        }
        QVERIFY(app.model.chat().last().text != apology);
        QVERIFY(!app.model.chat().last().text.isEmpty());
    }

    // The number typed stays through the failure; "Verify" again checks it.
    void verify() const
    {
        app.router.push(Route::plain(Route::Kind::verify));
        const QString number = u"TVL-2024-0153"_qs;
        const QString check = pick(u"تحقّق"_qs, u"Verify"_qs);
        QVERIFY(app.typeInto(pick(u"رقم الشهادة"_qs, u"Certificate number"_qs), number));
        QVERIFY(app.tap(check));
        if (hits) {
            QQuickItem *error = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((error = app.item(u"verifyError"_qs)), 15000);
            QVERIFY2(inLanguage(error->property("text").toString()), qPrintable(error->property("text").toString()));
            QCOMPARE(app.item(u"certificateNumber"_qs)->property("text").toString(), number);
            shot();
            proxy.setFault(Fault::none);
            QVERIFY(app.tap(check));
        }
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"certificateCard"_qs), 15000);
        QVERIFY(!app.item(u"verifyError"_qs));
    }

    // A page opened signed in to the site: the app first asks the site for
    // a signed-in address, then the browser opens it.
    void web() const
    {
        app.router.push(Route::web(proxy.url() + u"/checkout/"_qs, u"Checkout"_qs, true));
        if (fault != Fault::token)
            return panelThenRetry(shown(u"browser"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(!app.model.session().signedIn(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"browser"_qs) || app.control(tryAgain), 15000);
        shot();
        proxy.setFault(Fault::none);
        QVERIFY(r.signIn());
        if (app.control(tryAgain))
            QVERIFY(app.tap(tryAgain));
        QTRY_VERIFY_WITH_TIMEOUT(app.item(u"browser"_qs), 15000);
    }

    // What was typed stays through a failed sign-in.
    void signIn() const
    {
        app.router.push(Route::plain(Route::Kind::login));
        const QString login = pick(u"البريد الإلكتروني أو اسم المستخدم"_qs, u"Email or username"_qs);
        QVERIFY(app.typeInto(login, u"demo"_qs));
        QTest::keyClick(app.window, Qt::Key_Return);
        QTRY_VERIFY(app.item(u"passwordInput"_qs) && app.item(u"passwordInput"_qs)->hasActiveFocus());
        app.typeText(u"tavelin-demo"_qs);
        QVERIFY(app.tap(app.item(u"signInButton"_qs)));
        if (hits) {
            QQuickItem *error = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((error = app.item(u"signInError"_qs)), 15000);
            QVERIFY2(inLanguage(error->property("text").toString()), qPrintable(error->property("text").toString()));
            QVERIFY(!app.model.session().signedIn());
            QCOMPARE(app.control(login)->property("text").toString(), u"demo"_qs);
            QCOMPARE(app.item(u"passwordInput"_qs)->property("text").toString(), u"tavelin-demo"_qs);
            shot();
            proxy.setFault(Fault::none);
            QVERIFY(app.tap(app.item(u"signInButton"_qs)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(app.model.session().signedIn(), 15000);
        QTRY_VERIFY(!app.item(u"loginView"_qs));
    }

    // Every field, the terms included, stays through a failed registration.
    void registration() const
    {
        app.router.push(Route::plain(Route::Kind::registration));
        const QString user = u"fault"_qs + QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000)
                             + QString::number(++r.registrations);
        const QList<std::pair<QString, QString>> fields = {
            {pick(u"الاسم الأول"_qs, u"First name"_qs), u"Nour"_qs},
            {pick(u"الاسم الأخير"_qs, u"Last name"_qs), u"Hassan"_qs},
            {pick(u"اسم المستخدم (بالإنجليزي)"_qs, u"Username"_qs), user},
            {pick(u"البريد الإلكتروني"_qs, u"Email"_qs), user + u"@example.com"_qs},
        };
        for (const auto &[field, value] : fields)
            QVERIFY(app.typeInto(field, value));
        // The password boxes, by their place in the form.
        const QString password = u"a-long-pass-1"_qs;
        const auto input = [this](const QString &box) {
            return test::findItem(app.item(box), [](QQuickItem *i) { return i->objectName() == u"passwordInput"; });
        };
        for (const QString &box : {u"passwordField"_qs, u"confirmField"_qs}) {
            QQuickItem *field = input(box);
            QVERIFY(app.tap(field));
            QTRY_VERIFY(field->hasActiveFocus());
            app.typeText(password);
        }
        QVERIFY(app.tap(pick(u"أوافق على الشروط وسياسة الخصوصية"_qs, u"I accept the terms and privacy policy"_qs)));
        QVERIFY(app.tap(app.item(u"createAccountButton"_qs)));
        if (hits) {
            QQuickItem *error = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((error = app.item(u"registerError"_qs)), 15000);
            QVERIFY2(inLanguage(error->property("text").toString()), qPrintable(error->property("text").toString()));
            for (const auto &[field, value] : fields)
                QCOMPARE(app.control(field)->property("text").toString(), value);
            QCOMPARE(input(u"passwordField"_qs)->property("text").toString(), password);
            QCOMPARE(input(u"confirmField"_qs)->property("text").toString(), password);
            QVERIFY(app.item(u"termsSwitch"_qs)->property("checked").toBool());
            shot();
            proxy.setFault(Fault::none);
            QVERIFY(app.tap(app.item(u"createAccountButton"_qs)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(app.model.session().signedIn(), 15000);
        QCOMPARE(app.model.session().user()->username, user);
        QTRY_VERIFY(!app.item(u"registerView"_qs));
        QCoro::waitFor(app.model.session().signOut());
    }
};

} // namespace

class TestFaultTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo::exists(QStringLiteral(TAVELIN_DEMO_SITE_BIN)))
            QSKIP("the demo site is not built");
        test::enableAccessibility();
        rig = new Rig;
        QVERIFY2(rig->site.started(), "the demo site did not start");
    }
    void cleanupTestCase()
    {
        delete rig;
        rig = nullptr;
        test::setPreferences(std::nullopt, std::nullopt);
    }
    // A failed row leaves nothing behind: the next one starts a fresh app.
    void cleanup()
    {
        if (rig && rig->proxy)
            rig->proxy->setFault(Fault::none);
        if (rig && rig->app && QTest::currentTestFailed()) {
            test::saveShot(rig->app->window, u"failed-"_qs + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u'/'));
            rig->app.reset();
        }
    }

    void screens_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("lang");
        const Fault faults[] = {Fault::latency, Fault::html500, Fault::noRoute, Fault::drop, Fault::truncate, Fault::token};
        const Screen screens[] = {Screen::home,    Screen::catalogue,   Screen::learning,     Screen::course,
                                  Screen::lesson,  Screen::quiz,        Screen::assistant,    Screen::articles,
                                  Screen::library, Screen::album,       Screen::instructors,  Screen::testimonials,
                                  Screen::verify,  Screen::web,         Screen::signIn,       Screen::registration};
        int n = 0;
        for (Fault f : faults) {
            const QString lang = n++ % 2 == 0 ? u"en"_qs : u"ar"_qs;
            for (Screen s : screens)
                QTest::addRow("%s / %s (%s)", name(f), name(s), qPrintable(lang)) << int(f) << int(s) << lang;
        }
    }

    void screens()
    {
        QFETCH(int, fault);
        QFETCH(int, screen);
        QFETCH(QString, lang);
        Rig &r = *rig;
        if (!r.app || r.appFault != Fault(fault) || r.lang != lang)
            QVERIFY(r.start(Fault(fault), lang));
        Live &app = *r.app;
        r.proxy->setFault(Fault::none);
        // The account screens are for a visitor; every other one for the
        // demo student.
        if (Screen(screen) == Screen::signIn || Screen(screen) == Screen::registration) {
            if (app.model.session().signedIn())
                QCoro::waitFor(app.model.session().signOut());
        } else {
            QVERIFY(r.signIn());
        }
        app.router.setTab(Tab::more);
        app.router.setStack(Tab::more, {});
        QTRY_VERIFY(app.settled());

        r.proxy->setFault(Fault(fault));
        const Row row{r, app, *r.proxy, Fault(fault), Screen(screen)};
        row.run();
        r.proxy->setFault(Fault::none);
    }
};

int main(int argc, char **argv)
{
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Basic"_qs);
    AppFont::loadBundledFonts();
    TestFaultTable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fault_table.moc"
