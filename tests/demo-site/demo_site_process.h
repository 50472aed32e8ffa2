/*
 * Launches the demo site with --port 0 plus any extra arguments and waits for its first stdout
 * line, keeping the address after "listening on " as the base; ok() is false whenever start-up or
 * that line fails. The get, postJson and postForm helpers all funnel into send. send runs one
 * request on the shared network manager and blocks in a local event loop until it finishes. It
 * then copies the result into an HttpAnswer. The destructor kills the process.
 */
#pragma once
// Starts tavelin-demo-site on a free port (--port 0), reads the address it
// prints, and talks to it with blocking helpers. The process is killed when
// the object goes.
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>
#include <QUrlQuery>

// Copy of one finished reply; status stays 0 when no HTTP answer arrived, as when the connection
// was dropped.
struct HttpAnswer {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QList<QNetworkReply::RawHeaderPair> headers;
  // Linear, case-insensitive search returning the first match, so "content-length" finds
  // "Content-Length"; a missing header gives an empty array.
  QByteArray header(const QByteArray &name) const {
    for (const auto &[k, v] : headers)
      if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
  }
  // A body that is not a JSON object, or not JSON at all, gives an empty object, so lookups on it
  // read as undefined.
  QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class DemoSite {
 public:
  explicit DemoSite(const QStringList &args = {}) {
    process_.setProgram(QStringLiteral(TAVELIN_DEMO_SITE_BIN));
    // Caller arguments follow --port 0, so a caller can pass its own --port after it.
    process_.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + args);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(10000)) return;
    QByteArray line;
    while (!line.contains('\n') && process_.waitForReadyRead(10000)) line += process_.readAllStandardOutput();
    const QByteArray prefix = "listening on ";
    if (line.startsWith(prefix)) base_ = QString::fromUtf8(line.mid(prefix.size()).trimmed());
  }
  ~DemoSite() {
    // Kills, then waits up to 5 s so the process has exited before another site is started.
    process_.kill();
    process_.waitForFinished(5000);
  }
  bool ok() const { return !base_.isEmpty(); }
  QString base() const { return base_; }

  HttpAnswer get(const QString &path, const QList<QPair<QByteArray, QByteArray>> &headers = {}, bool follow = true) {
    return send("GET", path, {}, headers, follow);
  }
  HttpAnswer postJson(const QString &path, const QJsonObject &body, const QList<QPair<QByteArray, QByteArray>> &headers = {}) {
    auto h = headers;
    h.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    return send("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact), h, true);
  }
  HttpAnswer postForm(const QString &path, const QUrlQuery &form) {
    return send("POST", path, form.toString(QUrl::FullyEncoded).toUtf8(),
                {{"Content-Type", "application/x-www-form-urlencoded"}}, true);
  }
  // Signs in and returns the token (empty on failure).
  QString signIn(const QString &login = QStringLiteral("demo"), const QString &password = QStringLiteral("tavelin-demo")) {
    const HttpAnswer a = postJson(QStringLiteral("/wp-json/tn-app/v1/auth/login"),
                                  {{QStringLiteral("login"), login}, {QStringLiteral("password"), password},
                                   {QStringLiteral("device"), QStringLiteral("iOS 17.4")}});
    return a.json().value(QLatin1String("token")).toString();
  }
  static QList<QPair<QByteArray, QByteArray>> bearer(const QString &token) {
    return {{"Authorization", "Bearer " + token.toUtf8()}, {"X-TN-App-Token", token.toUtf8()}};
  }

  HttpAnswer send(const QByteArray &verb, const QString &path, const QByteArray &body,
                  const QList<QPair<QByteArray, QByteArray>> &headers, bool follow) {
    // Absolute URLs, such as returned certificate or session links, are used as given; a path like
    // "/en/" is appended to base_.
    QNetworkRequest req(QUrl(path.startsWith(QLatin1String("http")) ? path : base_ + path));
    // With follow off a 302 comes back as it is, so its Location and Set-Cookie can be read.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     follow ? QNetworkRequest::NoLessSafeRedirectPolicy : QNetworkRequest::ManualRedirectPolicy);
    req.setTransferTimeout(20000);
    for (const auto &[k, v] : headers) req.setRawHeader(k, v);
    QNetworkReply *reply = nam_.sendCustomRequest(req, verb, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks until the reply's finished signal; the 20 s transfer timeout keeps a silent server
    // from holding it forever.
    loop.exec();
    HttpAnswer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    a.error = reply->error();
    a.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return a;
  }

 private:
  QProcess process_;
  QString base_;
  QNetworkAccessManager nam_;
};
