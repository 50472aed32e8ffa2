/*
 * Runs a real HTTP server on a loopback port in a background thread for tests, and launches the
 * demo site as a child process that reports its own address. Every route a test installs goes
 * through recording(), which logs the request once its body has been read. The error handler logs
 * only requests that no route took, and a per-thread flag keeps a request from being logged twice.
 * The server thread appends to the shared log under m_mutex, while the test thread reads or
 * empties it through requests(), last(), count() and clear().
 */
#include "TestServer.h"

#include <QProcess>

namespace tavelin::test {

namespace {
// Set while a route handler runs on the serving thread and left set when its answer is an error,
// so the error handler that follows on the same thread knows the request is already logged.
thread_local bool t_handled = false;
}

TestServer::Handler TestServer::recording(Handler handler)
{
    return [this, handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
        record(request);
        t_handled = true;
        handler(request, response);
        // An answer of status 400 or more also reaches the error handler; keeping the flag set
        // then stops that handler from recording the same request again.
        if (response.status < 400)
            t_handled = false;
    };
}

TestServer::TestServer()
{
    // Requests are recorded by the handlers (after the body is read); a
    // request no handler took is recorded by the error handler.
    m_server.set_error_handler([this](const httplib::Request &request, httplib::Response &) {
        // Resetting the flag afterwards readies the thread for its next request, whichever path
        // this one took.
        if (!t_handled)
            record(request);
        t_handled = false;
    });
    // One request per connection: a kept-alive connection would hold stop()
    // until its read time-out.
    m_server.set_keep_alive_max_count(1);
    // Port 0 is never returned on success; a negative value means no loopback port could be bound,
    // and the test run stops at once.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        qFatal("the test server could not bind a loopback port");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // Waits until the listener accepts connections, so a request sent right after construction
    // cannot arrive before the server is up.
    while (!m_server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer()
{
    // stop() makes listen_after_bind() return; only then can the thread be joined without
    // blocking.
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

QString TestServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void TestServer::get(const std::string &pattern, Handler handler)
{
    m_server.Get(pattern, recording(std::move(handler)));
}

void TestServer::post(const std::string &pattern, Handler handler)
{
    m_server.Post(pattern, recording(std::move(handler)));
}

void TestServer::reply(const std::string &method, const std::string &pattern, int status, QByteArray body,
                       const char *contentType)
{
    const std::string text = body.toStdString();
    const std::string type = contentType;
    Handler handler = [status, text, type](const httplib::Request &, httplib::Response &response) {
        response.status = status;
        response.set_content(text, type);
    };
    if (method == "GET")
        get(pattern, handler);
    else
        post(pattern, handler);
}

void TestServer::record(const httplib::Request &request)
{
    SeenRequest seen;
    seen.method = QString::fromStdString(request.method);
    const std::string &target = request.target;
    const auto q = target.find('?');
    seen.path = QString::fromStdString(request.path);
    // The query is cut from the raw target, so it stays undecoded; "/a?x=1&y=2" gives path "/a"
    // and query "x=1&y=2", while a target with no '?' gives an empty query.
    seen.query = q == std::string::npos ? QString() : QString::fromStdString(target.substr(q + 1));
    seen.body = QByteArray::fromStdString(request.body);
    for (const auto &[name, value] : request.headers)
        seen.headers.emplace(name, value);
    std::lock_guard lock(m_mutex);
    m_seen.append(std::move(seen));
}

QList<SeenRequest> TestServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

SeenRequest TestServer::last() const
{
    std::lock_guard lock(m_mutex);
    // With nothing recorded yet, this returns an empty request instead of failing.
    return m_seen.isEmpty() ? SeenRequest{} : m_seen.last();
}

int TestServer::count() const
{
    std::lock_guard lock(m_mutex);
    return int(m_seen.size());
}

void TestServer::clear()
{
    std::lock_guard lock(m_mutex);
    m_seen.clear();
}

DemoSite::DemoSite(const QStringList &extraArguments)
{
    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the demo site choose a free port, which it then prints on its first line.
    m_process->start(QStringLiteral(TAVELIN_DEMO_SITE_BIN), QStringList{u"--port"_qs, u"0"_qs} + extraArguments);
    // If the process does not start, or prints nothing matching for 15 seconds at a time, m_url
    // stays empty and started() reports false.
    if (!m_process->waitForStarted(10000))
        return;
    // The first line names the address: "listening on http://127.0.0.1:PORT".
    while (m_process->waitForReadyRead(15000)) {
        while (m_process->canReadLine()) {
            const QString line = QString::fromUtf8(m_process->readLine()).trimmed();
            const auto at = line.indexOf(u"http://"_qs);
            if (line.startsWith(u"listening on"_qs) && at >= 0) {
                m_url = line.mid(at);
                return;
            }
        }
    }
}

DemoSite::~DemoSite()
{
    // Killed rather than asked to quit; the wait gives it up to five seconds to exit before the
    // QProcess is deleted.
    m_process->kill();
    m_process->waitForFinished(5000);
    delete m_process;
}

} // namespace tavelin::test
