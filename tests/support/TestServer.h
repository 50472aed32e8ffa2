#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <thread>

class QProcess;

namespace tavelin::test {

// What the server saw of one request.
struct SeenRequest {
    QString method;
    QString path;  // without the query
    QString query; // raw query string, "" when none
    QByteArray body;
    std::multimap<std::string, std::string, httplib::detail::ci> headers;

    bool hasHeader(const char *name) const { return headers.count(name) > 0; }
    QByteArray header(const char *name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? QByteArray() : QByteArray::fromStdString(it->second);
    }
};

// A real HTTP server on 127.0.0.1 and a free port, in its own thread, for
// tests of the real request code. It records every request and answers with
// the handlers a test installs (404 otherwise). It stops when destroyed.
class TestServer
{
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

    TestServer();
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    // http://127.0.0.1:PORT, no trailing slash.
    QString url() const;

    // Handlers for a method and an exact path (or a regular expression).
    void get(const std::string &pattern, Handler handler);
    void post(const std::string &pattern, Handler handler);
    // A fixed answer.
    void reply(const std::string &method, const std::string &pattern, int status, QByteArray body,
               const char *contentType = "application/json");

    QList<SeenRequest> requests() const;
    SeenRequest last() const;
    int count() const;
    void clear();

private:
    void record(const httplib::Request &request);
    Handler recording(Handler handler);

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    QList<SeenRequest> m_seen;
};

// Starts the real demo site on a free port and stops it when destroyed.
class DemoSite
{
public:
    explicit DemoSite(const QStringList &extraArguments = {});
    ~DemoSite();
    bool started() const { return !m_url.isEmpty(); }
    QString url() const { return m_url; }

private:
    QProcess *m_process = nullptr;
    QString m_url;
};

} // namespace tavelin::test
