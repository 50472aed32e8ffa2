// tavelin-demo-site: a local stand-in for the institute's website.
//   tavelin-demo-site --port N [--content DIR] [--media DIR] [--latency MS]
//                     [--fault MODE]... [--captcha-key KEY] [--demo-password PW]
//                     [--verify-signups]
// Prints "listening on http://127.0.0.1:PORT" once it accepts connections.
#include "site.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace demo;

namespace {

struct Fault {
  QString kind;    // 500, no-route, drop, truncate, tokens-invalid
  QString prefix;  // for "500:/path": only paths that start with it
};

const char *kCriticalError =
    "<!DOCTYPE html>\n<html dir=\"ltr\" lang=\"en-US\"><head><meta charset=\"UTF-8\"><title>WordPress &rsaquo; Error</title>"
    "</head><body id=\"error-page\"><div class=\"wp-die-message\"><p>There has been a critical error on this website.</p>"
    "<p><a href=\"https://wordpress.org/documentation/article/faq-troubleshooting/\">Learn more about troubleshooting "
    "WordPress.</a></p></div></body></html>\n";

bool startsWith(const std::string &path, const QString &prefix) {
  if (prefix.isEmpty()) return true;
  return path.rfind(prefix.toStdString(), 0) == 0 || pathDecode(path).startsWith(prefix);
}

// The server library compresses with brotli at its highest level only, which
// takes more than a second for a large page: the site, not the client, would
// be the slow part of every measurement. A web server compresses pages on the
// fly at a middle level; here gzip (quick at its default level) stands in for
// that, as if the client had not offered brotli.
void offerNoBrotli(const httplib::Request &req) {
  // The request is the server's own, modifiable object, handed over read-only.
  auto &headers = const_cast<httplib::Headers &>(req.headers);
  auto it = headers.find("Accept-Encoding");
  if (it == headers.end()) return;
  std::string kept;
  size_t from = 0;
  while (from <= it->second.size()) {
    size_t comma = it->second.find(',', from);
    if (comma == std::string::npos) comma = it->second.size();
    std::string token = it->second.substr(from, comma - from);
    token.erase(0, token.find_first_not_of(' '));
    if (!token.empty() && token.rfind("br", 0) != 0) kept += (kept.empty() ? "" : ", ") + token;
    from = comma + 1;
  }
  it->second = kept;
}

// "drop": accept connections, read what the client sends, and close them
// without a word.
//
// The port must be free again the moment the process ends, for the next run
// in whatever mode: the listener takes the same socket options as the
// normal server's, and each connection is closed with a reset instead of the
// orderly close that would leave it lingering in TIME_WAIT on this side for
// a minute (which keeps a restarted normal server from binding the port).
int serveDropping(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
#ifdef SO_REUSEPORT
  setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
#endif
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) {
    std::perror("tavelin-demo-site: bind");
    return 1;
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
  std::printf("listening on http://127.0.0.1:%d\n", ntohs(addr.sin_port));
  std::fflush(stdout);
  for (;;) {
    const int c = accept(fd, nullptr, nullptr);
    if (c < 0) continue;
    timeval tv{0, 200000};
    setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buf[4096];
    (void)recv(c, buf, sizeof buf, 0);
    const linger reset{1, 0};
    setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(c);
  }
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tavelin-demo-site"));
  std::signal(SIGPIPE, SIG_IGN);

  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("A local stand-in for the institute's website."));
  p.addHelpOption();
  const QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free port)."),
                                   QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption contentOpt(QStringLiteral("content"), QStringLiteral("Content folder."), QStringLiteral("DIR"),
                                      QStringLiteral(TAVELIN_DEMO_CONTENT_DIR));
  const QCommandLineOption mediaOpt(QStringLiteral("media"), QStringLiteral("Folder of generated media (the demo clip)."),
                                    QStringLiteral("DIR"), QStringLiteral(TAVELIN_DEMO_MEDIA_DIR));
  const QCommandLineOption latencyOpt(QStringLiteral("latency"), QStringLiteral("Delay every answer by MS milliseconds."),
                                      QStringLiteral("MS"), QStringLiteral("0"));
  const QCommandLineOption faultOpt(QStringLiteral("fault"),
                                    QStringLiteral("Misbehave: 500, 500:/path-prefix, no-route, drop, truncate, "
                                                   "tokens-invalid (may be repeated)."),
                                    QStringLiteral("MODE"));
  const QCommandLineOption captchaOpt(QStringLiteral("captcha-key"), QStringLiteral("Captcha site key announced by /config."),
                                      QStringLiteral("KEY"));
  const QCommandLineOption passwordOpt(
      QStringLiteral("demo-password"),
      QStringLiteral("Password of the demo account (default: $TAVELIN_DEMO_PASSWORD, else tavelin-demo)."),
      QStringLiteral("PW"));
  const QCommandLineOption verifyOpt(QStringLiteral("verify-signups"),
                                     QStringLiteral("Every new account waits for e-mail activation."));
  const QCommandLineOption benchHomeOpt(QStringLiteral("bench-home"),
                                        QStringLiteral("Serve the benchmarks' large generated home page at / and /en/."));
  const QCommandLineOption catalogueSizeOpt(
      QStringLiteral("catalogue-size"),
      QStringLiteral("List N courses in the catalogue: copies of the demo's own, to look at the app at scale."),
      QStringLiteral("N"));
  p.addOptions({portOpt, contentOpt, mediaOpt, latencyOpt, faultOpt, captchaOpt, passwordOpt, verifyOpt, benchHomeOpt,
                catalogueSizeOpt});
  p.process(app);

  Options o;
  o.contentDir = p.value(contentOpt);
  o.mediaDir = p.value(mediaOpt);
  o.captchaKey = p.value(captchaOpt);
  o.verifySignups = p.isSet(verifyOpt);
  o.benchHome = p.isSet(benchHomeOpt);
  o.catalogueSize = qBound(0, p.value(catalogueSizeOpt).toInt(), 100000);
  o.demoPassword = p.isSet(passwordOpt) ? p.value(passwordOpt) : qEnvironmentVariable("TAVELIN_DEMO_PASSWORD");
  if (o.demoPassword.isEmpty()) o.demoPassword = QStringLiteral("tavelin-demo");
  const int port = p.value(portOpt).toInt();
  const int latency = p.value(latencyOpt).toInt();

  QList<Fault> faults;
  for (const QString &f : p.values(faultOpt)) {
    const qsizetype colon = f.indexOf(QLatin1Char(':'));
    Fault fault{colon < 0 ? f : f.left(colon), colon < 0 ? QString() : f.mid(colon + 1)};
    static const QStringList known = {QStringLiteral("500"), QStringLiteral("no-route"), QStringLiteral("drop"),
                                      QStringLiteral("truncate"), QStringLiteral("tokens-invalid")};
    if (!known.contains(fault.kind)) {
      std::fprintf(stderr, "tavelin-demo-site: unknown fault mode %s\n", qPrintable(f));
      return 2;
    }
    if (fault.kind == QLatin1String("tokens-invalid")) o.tokensInvalid = true;
    faults.append(fault);
  }
  for (const Fault &f : faults)
    if (f.kind == QLatin1String("drop")) return serveDropping(port);

  Content content;
  QString error;
  if (!content.load(QDir(o.contentDir).absolutePath(), &error)) {
    std::fprintf(stderr, "tavelin-demo-site: %s\n", qPrintable(error));
    return 1;
  }

  httplib::Server server;
  server.new_task_queue = [] { return new httplib::ThreadPool(24); };
  server.set_keep_alive_timeout(5);

  server.set_pre_routing_handler([faults, latency](const httplib::Request &req, httplib::Response &res) {
    offerNoBrotli(req);
    if (latency > 0) std::this_thread::sleep_for(std::chrono::milliseconds(latency));
    for (const Fault &f : faults) {
      if (f.kind == QLatin1String("500") && startsWith(req.path, f.prefix)) {
        res.status = 500;
        res.set_content(kCriticalError, "text/html; charset=UTF-8");
        return httplib::Server::HandlerResponse::Handled;
      }
      if (f.kind == QLatin1String("no-route") && startsWith(req.path, f.prefix.isEmpty() ? QStringLiteral("/wp-json/tn-app/") : f.prefix)) {
        sendError(res, 404, QStringLiteral("rest_no_route"),
                  QStringLiteral("No route was found matching the URL and request method."), Site::baseOf(req));
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  bool truncate = false;
  QString truncatePrefix;
  for (const Fault &f : faults)
    if (f.kind == QLatin1String("truncate")) {
      truncate = true;
      truncatePrefix = f.prefix;
    }
  if (truncate) {
    // The headers announce the whole body; half of it is sent, then the
    // connection is closed.
    server.set_post_routing_handler([truncatePrefix](const httplib::Request &req, httplib::Response &res) {
      if (!startsWith(req.path, truncatePrefix) || res.body.size() < 2) return;
      auto body = std::make_shared<std::string>(std::move(res.body));
      res.body.clear();
      std::string type = res.get_header_value("Content-Type");
      res.set_content_provider(body->size(), type, [body](size_t offset, size_t, httplib::DataSink &sink) {
        if (offset == 0) sink.write(body->data(), body->size() / 2);
        return false;
      });
    });
  }

  Site site(std::move(content), o);
  site.install(server);

  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "tavelin-demo-site: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("listening on http://127.0.0.1:%d\n", bound);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
