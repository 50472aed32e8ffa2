#pragma once
// The demo institute website: the app namespace, the chat service, the posts
// endpoint, the certificate check and the public pages, with its state in
// memory for the life of the process.
#include "content.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <httplib.h>

#include <mutex>
#include <optional>

namespace demo {

struct Options {
  QString contentDir;
  QString mediaDir;
  QString demoPassword;
  QString captchaKey;
  bool verifySignups = false;
  bool tokensInvalid = false;  // fault mode: every app token is refused
  // The large generated home page of the benchmarks in place of the
  // demo's own, in both languages (the start-up measurement serves it).
  bool benchHome = false;
  // The catalogue at scale: /courses lists this many courses (0: the
  // demo's own), copies of the demo's numbered 1000 apart, each opening as
  // its original.
  int catalogueSize = 0;
};

struct Account {
  int id = 0;
  QString username, email, displayName, firstName, lastName;
  QByteArray salt, hash;  // PBKDF2-HMAC-SHA256 of the password
  bool verified = true;
};

struct Enrolment {
  QSet<int> completedLessons;
  QSet<int> doneQuizzes;
  bool completed = false;
  QString certificateNumber;
};

struct AttemptRecord {
  int id = 0;
  int quizId = 0;
  int userId = 0;
  qint64 startedMs = 0;
  QString startedAt;
  bool open = true;
  QString status = QStringLiteral("attempt_started");
  double earned = 0, total = 0, percent = 0;
  std::optional<bool> passed;
};

struct WebSessionKey {
  int userId = 0;
  QString redirect;
  qint64 expiresMs = 0;
};

class Site {
 public:
  Site(Content content, Options options);
  void install(httplib::Server &server);

  // The site's base address as the client reached it (scheme and host).
  static std::string baseOf(const httplib::Request &req);

 private:
  using Req = httplib::Request;
  using Res = httplib::Response;
  using Handler = std::function<void(const Req &, Res &)>;

  // --- app namespace (api.cpp)
  void installApi(httplib::Server &server);
  void api(httplib::Server &server, const char *method, const std::string &pattern, Handler h, bool checkToken = true);
  enum class TokenState { none, valid, invalid };
  TokenState tokenState(const Req &req, int *userId) const;
  bool requireUser(const Req &req, Res &res, int *userId);
  QJsonObject courseJson(const QJsonObject &c, int userId, bool full) const;
  QJsonObject progressJson(int courseId, int userId) const;
  bool canComplete(int courseId, int userId) const;
  QJsonObject userJson(const Account &a) const;
  QJsonObject quizInfoJson(const QJsonObject &quiz, int userId);
  QJsonObject attemptJson(const AttemptRecord &a, bool resumed) const;
  void expireAttempts(int userId);
  bool accessItem(const Req &req, Res &res, int courseId, bool preview, int *userId);
  void handleRegister(const Req &req, Res &res);
  void handleLogin(const Req &req, Res &res);
  void handleSubmit(const Req &req, Res &res, int attemptId, int userId);

  // --- website (web.cpp)
  void installWeb(httplib::Server &server);
  void sendPage(const Req &req, Res &res, const QString &templateName, QJsonObject data, Lang lang, const QString &arPath,
                const QString &enPath, int status = 200);
  QJsonObject courseCard(const QJsonObject &c, Lang lang) const;
  void handlePage(const Req &req, Res &res);
  void handleWpLogin(const Req &req, Res &res);
  void handleAjax(const Req &req, Res &res);
  void handlePosts(const Req &req, Res &res);
  void handleChat(const Req &req, Res &res);
  std::optional<Account> cookieUser(const Req &req) const;
  QString priceText(const QJsonObject &price, Lang lang) const;

  // --- generated media (media.cpp)
  void handleArt(const Req &req, Res &res);
  void handlePdf(const Req &req, Res &res);

  // --- state helpers (site.cpp)
  Account *account(int id);
  const Account *account(int id) const;
  Account *accountByLogin(const QString &login);
  static QByteArray hashPassword(const QString &password, const QByteArray &salt);
  static QString randomToken(int bytes);
  Enrolment *enrolment(int userId, int courseId);
  const Enrolment *enrolment(int userId, int courseId) const;

  Content c_;
  Options o_;
  mutable std::mutex mutex_;
  QList<Account> accounts_;
  QHash<QString, int> tokens_;           // app token -> user id
  QHash<QString, int> cookies_;          // web session cookie -> user id
  QHash<QString, WebSessionKey> webKeys_;  // one-time sign-in keys
  QHash<QString, Lang> nonces_;          // certificate-form nonces handed out, with their page's language
  QHash<int, QHash<int, Enrolment>> enrolments_;  // user -> course -> enrolment
  QList<AttemptRecord> attempts_;
  QHash<int, int> extraStudents_;        // course -> enrolments made during this run
  int nextUserId_ = 100;
  int nextAttemptId_ = 9001;
};

// JSON and HTTP helpers shared by the handlers.
std::string toStd(const QString &s);
QString fromStd(const std::string &s);
void sendJson(httplib::Response &res, int status, const QJsonValue &body, const std::string &base);
void sendError(httplib::Response &res, int status, const QString &code, const QString &message, const std::string &base,
               const QJsonObject &fields = {});
Lang requestLang(const httplib::Request &req);
QString tr(Lang lang, const char *ar, const char *en);
QString pathDecode(const std::string &path);

}  // namespace demo
