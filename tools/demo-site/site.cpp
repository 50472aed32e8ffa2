/*
 * Holds the response and request helpers the handlers share, plus the Site state kept for the
 * whole run. The constructor turns the content's accounts into in-memory Account records with
 * freshly salted PBKDF2 hashes. It also fills a per-user table of enrolments keyed by course id,
 * and lookups return pointers into these containers. install() registers the API routes first and
 * the web pages second.
 */
#include "site.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace demo {

std::string toStd(const QString &s) { return s.toStdString(); }
QString fromStd(const std::string &s) { return QString::fromStdString(s); }

void sendJson(httplib::Response &res, int status, const QJsonValue &body, const std::string &base) {
  QByteArray bytes = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                    : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
  bytes.replace("{{base}}", QByteArray::fromStdString(base));
  res.status = status;
  res.set_content(bytes.toStdString(), "application/json; charset=UTF-8");
}

void sendError(httplib::Response &res, int status, const QString &code, const QString &message, const std::string &base,
               const QJsonObject &fields) {
  // Error bodies take the shape {code, message, data:{status, fields}}, and fields appears only
  // when non-empty.
  QJsonObject data{{QStringLiteral("status"), status}};
  if (!fields.isEmpty()) data.insert(QStringLiteral("fields"), fields);
  sendJson(res, status,
           QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}, {QStringLiteral("data"), data}},
           base);
}

// The namespace has no language parameter of its own; like the site, it
// answers in Arabic unless the request asks for English (?lang=en or an
// Accept-Language that starts with "en").
Lang requestLang(const httplib::Request &req) {
  // An explicit lang parameter wins, and any value but en means Arabic even when Accept-Language
  // asks for English. Without the parameter, "en-US,en" gives English and "ar,en" gives Arabic.
  if (req.has_param("lang")) return req.get_param_value("lang") == "en" ? Lang::en : Lang::ar;
  const std::string al = req.get_header_value("Accept-Language");
  return al.rfind("en", 0) == 0 ? Lang::en : Lang::ar;
}

QString tr(Lang lang, const char *ar, const char *en) { return QString::fromUtf8(lang == Lang::en ? en : ar); }

QString pathDecode(const std::string &path) {
  return QUrl::fromPercentEncoding(QByteArray::fromStdString(path));
}

std::string Site::baseOf(const httplib::Request &req) {
  std::string host = req.get_header_value("Host");
  // Without a Host header, the base is built from the local address and port the connection
  // arrived on.
  if (host.empty()) host = req.local_addr + ":" + std::to_string(req.local_port);
  return "http://" + host;
}

Site::Site(Content content, Options options) : c_(std::move(content)), o_(std::move(options)) {
  for (const QJsonValue &v : c_.accounts) {
    const QJsonObject a = v.toObject();
    Account acc;
    acc.id = a.value(QLatin1String("id")).toInt();
    acc.username = a.value(QLatin1String("username")).toString();
    acc.email = a.value(QLatin1String("email")).toString();
    acc.displayName = a.value(QLatin1String("display_name")).toString();
    acc.firstName = a.value(QLatin1String("first_name")).toString();
    acc.lastName = a.value(QLatin1String("last_name")).toString();
    // Demo accounts take the password from the options; the others use the password stored in the
    // content.
    const QString pw = a.value(QLatin1String("demo_account")).toBool() ? o_.demoPassword
                                                                        : a.value(QLatin1String("password")).toString();
    // A new salt each run: the 32 hex characters of 16 random bytes, used as the salt bytes, so
    // hashes differ from run to run.
    acc.salt = randomToken(16).toLatin1();
    acc.hash = hashPassword(pw, acc.salt);
    accounts_.append(acc);
    // Keeps the next id for a new account above every loaded one.
    nextUserId_ = std::max(nextUserId_, acc.id + 1);
    for (const QJsonValue &e : a.value(QLatin1String("enrolments")).toArray()) {
      const QJsonObject eo = e.toObject();
      Enrolment en;
      for (const QJsonValue &l : eo.value(QLatin1String("completed_lessons")).toArray()) en.completedLessons.insert(l.toInt());
      for (const QJsonValue &q : eo.value(QLatin1String("done_quizzes")).toArray()) en.doneQuizzes.insert(q.toInt());
      en.completed = eo.value(QLatin1String("completed")).toBool();
      en.certificateNumber = eo.value(QLatin1String("certificate")).toString();
      // A second entry for the same course replaces the first.
      enrolments_[acc.id].insert(eo.value(QLatin1String("course")).toInt(), en);
    }
  }
}

void Site::install(httplib::Server &server) {
  installApi(server);
  installWeb(server);
}

Account *Site::account(int id) {
  for (Account &a : accounts_)
    if (a.id == id) return &a;
  return nullptr;
}

const Account *Site::account(int id) const {
  for (const Account &a : accounts_)
    if (a.id == id) return &a;
  return nullptr;
}

// Matches the username or e-mail without regard to case, and the first account in load order wins.
Account *Site::accountByLogin(const QString &login) {
  for (Account &a : accounts_)
    if (a.username.compare(login, Qt::CaseInsensitive) == 0 || a.email.compare(login, Qt::CaseInsensitive) == 0) return &a;
  return nullptr;
}

QByteArray Site::hashPassword(const QString &password, const QByteArray &salt) {
  const QByteArray pw = password.toUtf8();
  unsigned char out[32];
  // PBKDF2-HMAC-SHA256 with 20000 iterations and a 32-byte result.
  PKCS5_PBKDF2_HMAC(pw.constData(), static_cast<int>(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                    static_cast<int>(salt.size()), 20000, EVP_sha256(), sizeof out, out);
  return QByteArray(reinterpret_cast<const char *>(out), sizeof out);
}

QString Site::randomToken(int bytes) {
  QByteArray buf(bytes, '\0');
  RAND_bytes(reinterpret_cast<unsigned char *>(buf.data()), bytes);
  // Hex doubles the length, so randomToken(16) yields 32 characters.
  return QString::fromLatin1(buf.toHex());
}

// Returns nullptr when the user has no enrolments or none in that course. Otherwise the pointer
// refers into the table, so callers can update progress in place.
Enrolment *Site::enrolment(int userId, int courseId) {
  auto u = enrolments_.find(userId);
  if (u == enrolments_.end()) return nullptr;
  auto e = u->find(courseId);
  return e == u->end() ? nullptr : &*e;
}

const Enrolment *Site::enrolment(int userId, int courseId) const {
  auto u = enrolments_.find(userId);
  if (u == enrolments_.end()) return nullptr;
  auto e = u->find(courseId);
  return e == u->end() ? nullptr : &*e;
}

}  // namespace demo
