// The app namespace "/wp-json/tn-app/v1": catalogue, account and learning.
#include "site.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace demo {

namespace {

// Prefix joined by api() to every route pattern it registers, so "/courses" is served at
// "/wp-json/tn-app/v1/courses".
const std::string kNs = "/wp-json/tn-app/v1";

// Question kinds the app answers natively; any other kind sends the quiz to
// its web page.
const QSet<QString> kNativeTypes = {QStringLiteral("single_choice"), QStringLiteral("true_false"),
                                    QStringLiteral("multiple_choice"), QStringLiteral("fill_in_the_blank"),
                                    QStringLiteral("open_ended")};

// Seconds an attempt may run past its limit (the submission's way over the network).
constexpr qint64 kGraceSeconds = 15;

// Returns an empty string when the key is missing or is not a string.
QString str(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); }
// Returns 0 when the key is missing or is not a number, which callers read as "no limit" or "no
// id".
int num(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toInt(); }

// An empty body counts as success and leaves *out untouched. The form parameters are used only
// when the content type names form encoding and the body does not begin with '{', so a JSON object
// sent with a form content type is still read as JSON. Any other body must parse as a JSON object;
// an array such as "[1]", or text that is not JSON, returns false.
bool parseBody(const httplib::Request &req, QJsonObject *out) {
  if (req.body.empty()) return true;
  const std::string ct = req.get_header_value("Content-Type");
  const bool looksJson = req.body.find_first_not_of(" \t\r\n") != std::string::npos &&
                         req.body[req.body.find_first_not_of(" \t\r\n")] == '{';
  if (!looksJson && ct.find("application/x-www-form-urlencoded") != std::string::npos) {
    for (const auto &[k, v] : req.params) out->insert(fromStd(k), fromStd(v));
    return true;
  }
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &pe);
  if (!doc.isObject()) return false;
  *out = doc.object();
  return true;
}

// Reads the first capture group of the route's pattern; every route that calls it captures a run
// of digits.
int idArg(const httplib::Request &req) { return std::stoi(req.matches[1].str()); }

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

// The X-TN-App-Token header is read first and "Authorization: Bearer <token>" only when that
// header is absent. With no token the result is none; when o_.tokensInvalid is set, every token
// counts as invalid; a token not in tokens_ is invalid too. *userId is written only for a valid
// token, so callers start it at 0.
Site::TokenState Site::tokenState(const Req &req, int *userId) const {
  std::string token = req.get_header_value("X-TN-App-Token");
  if (token.empty()) {
    const std::string auth = req.get_header_value("Authorization");
    if (auth.rfind("Bearer ", 0) == 0) token = auth.substr(7);
  }
  if (token.empty()) return TokenState::none;
  if (o_.tokensInvalid) return TokenState::invalid;
  auto it = tokens_.find(fromStd(token));
  if (it == tokens_.end()) return TokenState::invalid;
  *userId = *it;
  return TokenState::valid;
}

// Every handler runs under mutex_, so requests arriving on different server threads never touch
// the accounts, tokens, enrolments or attempts at the same time. With checkToken on, a request
// without a token still passes to the handler, so public routes keep working; only a token that is
// present but unknown is refused with tn_app_token_invalid.
void Site::api(httplib::Server &server, const char *method, const std::string &pattern, Handler h, bool checkToken) {
  auto wrapped = [this, h, checkToken](const Req &req, Res &res) {
    std::lock_guard lock(mutex_);
    int uid = 0;
    if (checkToken && tokenState(req, &uid) == TokenState::invalid) {
      const Lang lang = requestLang(req);
      sendError(res, 401, QStringLiteral("tn_app_token_invalid"),
                tr(lang, "انتهت جلستك، سجّل دخولك تاني.", "Your session has expired. Please sign in again."), baseOf(req));
      return;
    }
    h(req, res);
  };
  const std::string full = kNs + pattern;
  if (std::string(method) == "GET") server.Get(full, wrapped);
  else server.Post(full, wrapped);
}

// Because the wrapper from api() has already refused an unknown token, in practice this refusal is
// for requests that bring no token at all.
bool Site::requireUser(const Req &req, Res &res, int *userId) {
  if (tokenState(req, userId) == TokenState::valid) return true;
  const Lang lang = requestLang(req);
  sendError(res, 401, QStringLiteral("tn_app_auth_required"),
            tr(lang, "لازم تسجّل دخولك الأول.", "You need to sign in first."), baseOf(req));
  return false;
}

// *userId is cleared first, so a visitor opening a preview item gets 0 back. An enrolled user
// always gets through; a preview item lets anyone through. Otherwise a visitor without a valid
// token gets 401 and a signed-in user who is not enrolled gets 403.
bool Site::accessItem(const Req &req, Res &res, int courseId, bool preview, int *userId) {
  *userId = 0;
  const TokenState ts = tokenState(req, userId);
  if (ts == TokenState::valid && enrolment(*userId, courseId)) return true;
  if (preview) return true;
  const Lang lang = requestLang(req);
  if (ts != TokenState::valid) {
    sendError(res, 401, QStringLiteral("tn_app_auth_required"),
              tr(lang, "سجّل دخولك واشترك في الدورة علشان تفتح المحتوى ده.", "Sign in and enrol in the course to open this."),
              baseOf(req));
  } else {
    sendError(res, 403, QStringLiteral("tn_app_not_enrolled"),
              tr(lang, "لازم تشترك في الدورة الأول علشان تفتح المحتوى ده.", "Enrol in the course first to open this."),
              baseOf(req));
  }
  return false;
}

// first_name and last_name appear only when they are non-empty, so a client has to treat them as
// optional.
QJsonObject Site::userJson(const Account &a) const {
  QJsonObject u{{QStringLiteral("id"), a.id},
                {QStringLiteral("username"), a.username},
                {QStringLiteral("email"), a.email},
                {QStringLiteral("display_name"), a.displayName},
                {QStringLiteral("avatar"), QStringLiteral("{{base}}/wp-content/uploads/tn-art/avatar-user-%1.svg").arg(a.id)}};
  if (!a.firstName.isEmpty()) u.insert(QStringLiteral("first_name"), a.firstName);
  if (!a.lastName.isEmpty()) u.insert(QStringLiteral("last_name"), a.lastName);
  return u;
}

// Only lessons and quizzes count; assignments and other item kinds are left out of both totals.
// The percentage truncates: 2 of 4 items done gives 50, and 1 of 3 gives 33. A course marked
// completed reports 100 whatever the counts say, and a course without lessons or quizzes reports 0
// until it is completed.
QJsonObject Site::progressJson(int courseId, int userId) const {
  const Enrolment *e = enrolment(userId, courseId);
  int total = 0, done = 0;
  for (const QJsonObject &it : c_.items(courseId)) {
    const QString type = str(it, "type");
    const int id = num(it, "id");
    if (type == QLatin1String("lesson")) {
      ++total;
      if (e && e->completedLessons.contains(id)) ++done;
    } else if (type == QLatin1String("quiz")) {
      ++total;
      if (e && e->doneQuizzes.contains(id)) ++done;
    }
  }
  const bool completed = e && e->completed;
  const int percent = completed ? 100 : (total ? done * 100 / total : 0);
  return QJsonObject{{QStringLiteral("percent"), percent},
                     {QStringLiteral("completed_items"), done},
                     {QStringLiteral("total_items"), total},
                     {QStringLiteral("is_completed"), completed}};
}

// A course may be marked complete once every lesson and quiz is done; the
// assignments and live sessions are graded and held outside the app.
bool Site::canComplete(int courseId, int userId) const {
  // Refuses when the user is not enrolled or the course is already completed, so the completion
  // route's own check passes only once.
  const Enrolment *e = enrolment(userId, courseId);
  if (!e || e->completed) return false;
  // Compares the two counts that progressJson() works out; for an enrolled user, a course with no
  // lessons or quizzes gives 0 == 0 and may be completed at once.
  const QJsonObject p = progressJson(courseId, userId);
  return p.value(QLatin1String("completed_items")).toInt() == p.value(QLatin1String("total_items")).toInt();
}

// With userId 0 the enrolment lookup is skipped, so visitors get the unenrolled view. The list
// form (full false) stops after the counts, students, rating, price and progress. The full form
// adds the body, instructors, curriculum with per-item state, completion and certificate fields,
// announcements and reviews.
QJsonObject Site::courseJson(const QJsonObject &c, int userId, bool full) const {
  const int id = num(c, "id");
  const Enrolment *e = userId ? enrolment(userId, id) : nullptr;
  QJsonObject o{{QStringLiteral("id"), id},
                {QStringLiteral("title"), str(c, "title")},
                {QStringLiteral("link"), str(c, "link")},
                {QStringLiteral("excerpt"), str(c, "excerpt")},
                {QStringLiteral("image"), str(c, "image")}};
  QJsonArray cats;
  for (const QJsonValue &cv : c.value(QLatin1String("categories")).toArray()) {
    const QJsonObject cat = c_.category(cv.toInt());
    // Each category's course count is worked out by scanning the whole catalogue again for every
    // category of every course.
    int count = 0;
    for (const QJsonValue &other : c_.courses)
      if (other.toObject().value(QLatin1String("categories")).toArray().contains(cv)) ++count;
    cats.append(QJsonObject{{QStringLiteral("id"), cv.toInt()},
                            {QStringLiteral("name"), localised(cat.value(QLatin1String("name")), Lang::ar)},
                            {QStringLiteral("count"), count}});
  }
  o.insert(QStringLiteral("categories"), cats);
  o.insert(QStringLiteral("duration"), c.value(QLatin1String("duration")));
  const QJsonArray topics = c.value(QLatin1String("curriculum")).toArray();
  o.insert(QStringLiteral("topics_count"), topics.size());
  int lessons = 0, quizzes = 0, assignments = 0;
  const QList<QJsonObject> items = c_.items(id);
  for (const QJsonObject &it : items) {
    const QString type = str(it, "type");
    lessons += type == QLatin1String("lesson");
    quizzes += type == QLatin1String("quiz");
    assignments += type == QLatin1String("assignment");
  }
  o.insert(QStringLiteral("counts"), QJsonObject{{QStringLiteral("lessons"), lessons},
                                                 {QStringLiteral("quizzes"), quizzes},
                                                 {QStringLiteral("assignments"), assignments}});
  // Adds the enrolments made through the app, kept in extraStudents_, to the number in the
  // content.
  o.insert(QStringLiteral("students_count"), num(c, "students_count") + extraStudents_.value(id));
  o.insert(QStringLiteral("rating"), c.value(QLatin1String("rating")));
  o.insert(QStringLiteral("price"), c.value(QLatin1String("price")));
  o.insert(QStringLiteral("is_enrolled"), e != nullptr);
  if (e) o.insert(QStringLiteral("progress"), progressJson(id, userId));
  if (!full) return o;

  o.insert(QStringLiteral("content_html"), str(c, "content_html"));
  for (const char *k : {"benefits", "requirements", "audience"}) o.insert(QLatin1String(k), c.value(QLatin1String(k)));
  if (c.contains(QLatin1String("intro_video"))) o.insert(QStringLiteral("intro_video"), c.value(QLatin1String("intro_video")));
  QJsonArray people;
  for (const QJsonValue &iv : c.value(QLatin1String("instructors")).toArray()) {
    const QJsonObject p = c_.instructor(iv.toInt());
    people.append(QJsonObject{{QStringLiteral("id"), iv.toInt()},
                              {QStringLiteral("name"), localised(p.value(QLatin1String("name")), Lang::ar)},
                              {QStringLiteral("title"), localised(p.value(QLatin1String("title")), Lang::ar)},
                              {QStringLiteral("avatar"), p.value(QLatin1String("avatar"))}});
  }
  o.insert(QStringLiteral("instructors"), people);
  QJsonArray curriculum;
  for (const QJsonValue &tv : topics) {
    const QJsonObject t = tv.toObject();
    QJsonArray outItems;
    for (const QJsonValue &iv : t.value(QLatin1String("items")).toArray()) {
      const QJsonObject it = iv.toObject();
      const int itemId = num(it, "id");
      const QString type = str(it, "type");
      const bool preview = it.value(QLatin1String("is_preview")).toBool();
      QJsonObject oi{{QStringLiteral("id"), itemId}, {QStringLiteral("type"), type}, {QStringLiteral("title"), str(it, "title")}};
      if (it.contains(QLatin1String("duration_seconds")))
        oi.insert(QStringLiteral("duration_seconds"), it.value(QLatin1String("duration_seconds")));
      oi.insert(QStringLiteral("is_preview"), preview);
      if (e) {
        const bool done = (type == QLatin1String("lesson") && e->completedLessons.contains(itemId)) ||
                          (type == QLatin1String("quiz") && e->doneQuizzes.contains(itemId));
        oi.insert(QStringLiteral("is_completed"), done);
      }
      // An item is locked only for a user who is not enrolled and only when it is not a preview;
      // is_completed above is sent only to enrolled users.
      oi.insert(QStringLiteral("is_locked"), !e && !preview);
      oi.insert(QStringLiteral("link"), str(it, "link"));
      outItems.append(oi);
    }
    curriculum.append(QJsonObject{{QStringLiteral("id"), num(t, "id")},
                                  {QStringLiteral("title"), str(t, "title")},
                                  {QStringLiteral("summary"), str(t, "summary")},
                                  {QStringLiteral("items"), outItems}});
  }
  o.insert(QStringLiteral("curriculum"), curriculum);
  // Visitors always get false; canComplete() also gives false once the course is completed.
  o.insert(QStringLiteral("can_complete"), userId ? canComplete(id, userId) : false);
  // The certificate number is lower-cased in the address, so "TVL-…-7012" becomes "tvl-…-7012".
  if (e && e->completed)
    o.insert(QStringLiteral("certificate_url"),
             QStringLiteral("{{base}}/certificate/%1/").arg(e->certificateNumber.toLower()));
  // Announcements go only to enrolled users; others get an empty array.
  o.insert(QStringLiteral("announcements"), e ? c.value(QLatin1String("announcements")) : QJsonArray());
  o.insert(QStringLiteral("reviews"), c.value(QLatin1String("reviews")));
  return o;
}

// The quiz is looked up without a null check; attempts are only created by the start route, and
// only for a quiz it has found. Correct flags and blank answers stay out of the payload, and every
// question is sent as not required.
QJsonObject Site::attemptJson(const AttemptRecord &a, bool resumed) const {
  const QJsonObject &quiz = *c_.quiz(a.quizId);
  const int limit = num(quiz, "time_limit_seconds");
  QJsonArray questions;
  for (const QJsonValue &qv : quiz.value(QLatin1String("questions")).toArray()) {
    const QJsonObject q = qv.toObject();
    QJsonObject oq{{QStringLiteral("id"), num(q, "id")},
                   {QStringLiteral("type"), str(q, "type")},
                   {QStringLiteral("title"), str(q, "title")}};
    if (q.contains(QLatin1String("description_html")))
      oq.insert(QStringLiteral("description_html"), q.value(QLatin1String("description_html")));
    oq.insert(QStringLiteral("mark"), q.value(QLatin1String("mark")).toDouble());
    oq.insert(QStringLiteral("required"), false);
    QJsonArray answers;  // never the correct flags
    for (const QJsonValue &av : q.value(QLatin1String("answers")).toArray()) {
      const QJsonObject an = av.toObject();
      QJsonObject oa{{QStringLiteral("id"), num(an, "id")}, {QStringLiteral("title"), str(an, "title")}};
      if (an.contains(QLatin1String("image"))) oa.insert(QStringLiteral("image"), an.value(QLatin1String("image")));
      answers.append(oa);
    }
    oq.insert(QStringLiteral("answers"), answers);
    if (q.contains(QLatin1String("blank_text"))) {
      oq.insert(QStringLiteral("blank_text"), q.value(QLatin1String("blank_text")));
      oq.insert(QStringLiteral("blanks"), num(q, "blanks"));
    }
    questions.append(oq);
  }
  QJsonObject o{{QStringLiteral("id"), a.id},
                {QStringLiteral("quiz_id"), a.quizId},
                {QStringLiteral("time_limit_seconds"), limit},
                {QStringLiteral("questions"), questions}};
  if (resumed && limit > 0) {
    // Elapsed milliseconds are divided by 1000 with truncation, so with a 600-second limit and
    // 250.9 seconds gone, 600 - 250 = 350 seconds remain. The value is clamped at 0 once time has
    // run out.
    const qint64 left = limit - (nowMs() - a.startedMs) / 1000;
    o.insert(QStringLiteral("remaining_seconds"), static_cast<int>(std::max<qint64>(0, left)));
  }
  return o;
}

// Attempts left open well past their time limit end as timed out, with no marks.
void Site::expireAttempts(int userId) {
  // An attempt closes only once its limit plus kGraceSeconds has passed: with a 600-second limit,
  // that is after 615000 ms. A limit of 0, or a quiz that is no longer found, never expires.
  for (AttemptRecord &a : attempts_) {
    if (!a.open || a.userId != userId) continue;
    const QJsonObject *quiz = c_.quiz(a.quizId);
    const int limit = quiz ? num(*quiz, "time_limit_seconds") : 0;
    if (limit <= 0 || nowMs() - a.startedMs <= (limit + kGraceSeconds) * 1000) continue;
    a.open = false;
    a.status = QStringLiteral("attempt_timeout");
    a.earned = 0;
    a.percent = 0;
    a.passed = false;
  }
}

// Expires the user's overdue attempts first, so the listed statuses and open_attempt_id are
// current. native stays true only when every question's type is in kNativeTypes; a quiz with no
// questions counts as native. attempts_used counts every attempt of this user on this quiz,
// including open and timed-out ones.
QJsonObject Site::quizInfoJson(const QJsonObject &quiz, int userId) {
  const int id = num(quiz, "id");
  expireAttempts(userId);
  const QJsonArray questions = quiz.value(QLatin1String("questions")).toArray();
  bool native = true;
  for (const QJsonValue &q : questions) native = native && kNativeTypes.contains(str(q.toObject(), "type"));
  QJsonArray attempts;
  int used = 0;
  int openId = 0;
  for (const AttemptRecord &a : attempts_) {
    if (a.quizId != id || a.userId != userId) continue;
    ++used;
    // If more than one attempt were open, the latest one in the list would be reported.
    if (a.open) openId = a.id;
    QJsonObject s{{QStringLiteral("id"), a.id},
                  {QStringLiteral("status"), a.status},
                  {QStringLiteral("started_at"), a.startedAt},
                  {QStringLiteral("earned_marks"), a.earned},
                  {QStringLiteral("total_marks"), a.total},
                  {QStringLiteral("percent"), a.percent}};
    // passed is left out while an open-ended answer awaits grading, since a.passed is then empty.
    if (a.passed) s.insert(QStringLiteral("passed"), *a.passed);
    attempts.append(s);
  }
  QJsonObject o{{QStringLiteral("id"), id},
                {QStringLiteral("course_id"), num(quiz, "course_id")},
                {QStringLiteral("title"), str(quiz, "title")},
                {QStringLiteral("description_html"), str(quiz, "description_html")},
                {QStringLiteral("time_limit_seconds"), num(quiz, "time_limit_seconds")},
                {QStringLiteral("attempts_allowed"), num(quiz, "attempts_allowed")},
                {QStringLiteral("attempts_used"), used},
                {QStringLiteral("passing_grade"), quiz.value(QLatin1String("passing_grade")).toDouble()},
                {QStringLiteral("questions_count"), questions.size()},
                {QStringLiteral("feedback_mode"), str(quiz, "feedback_mode")},
                {QStringLiteral("native"), native},
                {QStringLiteral("attempts"), attempts},
                {QStringLiteral("link"), str(quiz, "link")}};
  if (openId) o.insert(QStringLiteral("open_attempt_id"), openId);
  return o;
}

// Overdue attempts are closed first, so submitting one that is long past its time gets
// tn_app_attempt_closed. An attempt that belongs to another user gets the same 404 as one that
// does not exist.
void Site::handleSubmit(const Req &req, Res &res, int attemptId, int userId) {
  const Lang lang = requestLang(req);
  const std::string base = baseOf(req);
  expireAttempts(userId);
  AttemptRecord *a = nullptr;
  for (AttemptRecord &r : attempts_)
    if (r.id == attemptId && r.userId == userId) a = &r;
  if (!a) {
    sendError(res, 404, QStringLiteral("tn_app_attempt_not_found"),
              tr(lang, "المحاولة دي مش موجودة.", "This attempt does not exist."), base);
    return;
  }
  if (!a->open) {
    sendError(res, 400, QStringLiteral("tn_app_attempt_closed"),
              tr(lang, "المحاولة دي اتقفلت خلاص.", "This attempt is already closed."), base);
    return;
  }
  QJsonObject body;
  if (!parseBody(req, &body)) {
    sendError(res, 400, QStringLiteral("rest_invalid_json"), QStringLiteral("Invalid JSON body passed."), base);
    return;
  }
  // Answers are keyed by the question id as a string, for example {"answers": {"12": 3, "13": [4,
  // 5]}}.
  const QJsonObject answers = body.value(QLatin1String("answers")).toObject();
  const QJsonObject &quiz = *c_.quiz(a->quizId);
  // In "retry" feedback mode the review leaves out which answers were correct.
  const bool showCorrect = str(quiz, "feedback_mode") != QLatin1String("retry");
  double earned = 0, total = 0;
  bool pending = false;
  QJsonArray review;
  for (const QJsonValue &qv : quiz.value(QLatin1String("questions")).toArray()) {
    const QJsonObject q = qv.toObject();
    const int qid = num(q, "id");
    const QString type = str(q, "type");
    const double mark = q.value(QLatin1String("mark")).toDouble();
    total += mark;
    const QJsonValue ans = answers.value(QString::number(qid));
    // A missing key and a JSON null both count as unanswered.
    const bool answered = !ans.isUndefined() && !ans.isNull();
    QJsonObject item{{QStringLiteral("question_id"), qid}, {QStringLiteral("answered"), answered}};
    QList<int> correctIds;
    for (const QJsonValue &av : q.value(QLatin1String("answers")).toArray())
      if (av.toObject().value(QLatin1String("correct")).toBool()) correctIds.append(num(av.toObject(), "id"));
    std::optional<bool> ok;
    // The answer must be a number that is one of the ids flagged correct; a string such as "3" is
    // marked wrong.
    if (type == QLatin1String("single_choice") || type == QLatin1String("true_false")) {
      ok = answered && ans.isDouble() && correctIds.contains(ans.toInt());
    } else if (type == QLatin1String("multiple_choice")) {
      QSet<int> given;
      bool wellTyped = ans.isArray();
      for (const QJsonValue &g : ans.toArray()) {
        wellTyped = wellTyped && g.isDouble();
        given.insert(g.toInt());
      }
      // Compares as sets, so order and repeats do not matter: with correct ids {3, 5}, both [5, 3]
      // and [3, 3, 5] are right, while [3] is wrong. A non-number in the array makes the whole
      // answer wrong.
      ok = answered && wellTyped && given == QSet<int>(correctIds.begin(), correctIds.end());
    } else if (type == QLatin1String("fill_in_the_blank")) {
      const QJsonArray expected = q.value(QLatin1String("blank_answers")).toArray();
      const QJsonArray given = ans.toArray();
      // Blanks are compared by position after trimming, ignoring case: expected ["heart", "lungs"]
      // accepts [" Heart ", "LUNGS"] but not the two swapped, and not an array of another length.
      bool all = answered && ans.isArray() && given.size() == expected.size();
      for (int i = 0; all && i < expected.size(); ++i)
        all = given[i].toString().trimmed().compare(expected[i].toString().trimmed(), Qt::CaseInsensitive) == 0;
      ok = all;
    } else if (type == QLatin1String("open_ended")) {
      // A non-empty open answer leaves ok unset, so the question gets no is_correct field and no
      // marks, and the whole attempt's pass result waits for grading.
      if (answered && !ans.toString().trimmed().isEmpty()) pending = true;  // the instructor grades it
      else ok = false;
    } else {
      ok = false;  // kinds answered on the web page only
    }
    // Tests whether ok holds a result, not whether that result is true.
    if (ok) item.insert(QStringLiteral("is_correct"), *ok);
    if (ok && *ok) earned += mark;
    if (showCorrect && !correctIds.isEmpty()) {
      QJsonArray ids;
      for (int cid : correctIds) ids.append(cid);
      item.insert(QStringLiteral("correct_answer_ids"), ids);
    }
    review.append(item);
  }
  const int limit = num(quiz, "time_limit_seconds");
  // Lateness is measured the same way as in expireAttempts(). A late attempt keeps its marks and
  // only its status changes.
  const bool late = limit > 0 && nowMs() - a->startedMs > (limit + kGraceSeconds) * 1000;
  const double passing = quiz.value(QLatin1String("passing_grade")).toDouble();
  a->open = false;
  a->status = late ? QStringLiteral("attempt_timeout") : QStringLiteral("attempt_ended");
  a->earned = earned;
  a->total = total;
  // Rounds to two decimals: 2 of 3 marks gives 66.666… × 100 = 6666.67, rounded to 6667, divided
  // by 100 to give 66.67.
  a->percent = total > 0 ? std::round(earned / total * 10000.0) / 100.0 : 0;
  // passing_grade is compared with the rounded percentage.
  a->passed = pending ? std::nullopt : std::optional<bool>(a->percent >= passing);
  const int courseId = num(quiz, "course_id");
  // The quiz counts as done for progress whether it was passed or not, and only while the user is
  // enrolled in its course.
  if (Enrolment *e = enrolment(userId, courseId)) e->doneQuizzes.insert(a->quizId);
  QJsonObject result{{QStringLiteral("id"), a->id},
                     {QStringLiteral("status"), a->status},
                     {QStringLiteral("earned_marks"), a->earned},
                     {QStringLiteral("total_marks"), a->total},
                     {QStringLiteral("percent"), a->percent},
                     {QStringLiteral("passing_grade"), passing},
                     {QStringLiteral("review"), review}};
  if (a->passed) result.insert(QStringLiteral("passed"), *a->passed);
  sendJson(res, 200, QJsonObject{{QStringLiteral("result"), result}, {QStringLiteral("progress"), progressJson(courseId, userId)}},
           base);
}

// The checks run in a fixed order: the body must parse, both fields must be filled, the
// credentials must match, and the account must be verified; only then is a token issued. An
// unknown login and a wrong password get the same 403, so the answer does not show which one was
// wrong.
void Site::handleLogin(const Req &req, Res &res) {
  const Lang lang = requestLang(req);
  const std::string base = baseOf(req);
  QJsonObject body;
  if (!parseBody(req, &body)) {
    sendError(res, 400, QStringLiteral("rest_invalid_json"), QStringLiteral("Invalid JSON body passed."), base);
    return;
  }
  // The login is trimmed but the password is not, so spaces around a password are part of it.
  const QString login = body.value(QLatin1String("login")).toString().trimmed();
  const QString password = body.value(QLatin1String("password")).toString();
  if (login.isEmpty() || password.isEmpty()) {
    sendError(res, 400, QStringLiteral("tn_app_missing_credentials"),
              tr(lang, "اكتب اسم المستخدم أو الإيميل وكلمة السر.", "Enter your username or e-mail and your password."), base);
    return;
  }
  Account *a = accountByLogin(login);
  if (!a || hashPassword(password, a->salt) != a->hash) {
    sendError(res, 403, QStringLiteral("tn_app_invalid_credentials"),
              tr(lang, "<strong>خطأ:</strong> اسم المستخدم أو كلمة السر غلط.",
                 "<strong>Error:</strong> the username or password is incorrect."),
              base);
    return;
  }
  if (!a->verified) {
    sendError(res, 403, QStringLiteral("tn_app_account_pending"),
              tr(lang, "حسابك لسه مستني التفعيل. افتح رسالة التفعيل اللي وصلتك على الإيميل.",
                 "Your account is waiting for activation. Open the activation message we e-mailed you."),
              base);
    return;
  }
  // Each login adds a new token, so several sessions of the same account stay valid side by side.
  const QString token = randomToken(24);
  tokens_.insert(token, a->id);
  sendJson(res, 200, QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("user"), userJson(*a)}}, base);
}

// Every field is checked and all errors are gathered into one "fields" object returned with a
// single 400, so a form can mark each wrong field at once. The account is created only when no
// field failed.
void Site::handleRegister(const Req &req, Res &res) {
  const Lang lang = requestLang(req);
  const std::string base = baseOf(req);
  QJsonObject body;
  if (!parseBody(req, &body)) {
    sendError(res, 400, QStringLiteral("rest_invalid_json"), QStringLiteral("Invalid JSON body passed."), base);
    return;
  }
  const QString first = body.value(QLatin1String("first_name")).toString().trimmed();
  const QString last = body.value(QLatin1String("last_name")).toString().trimmed();
  const QString username = body.value(QLatin1String("username")).toString().trimmed();
  const QString email = body.value(QLatin1String("email")).toString().trimmed();
  const QString password = body.value(QLatin1String("password")).toString();
  QJsonObject fields;
  if (first.isEmpty()) fields.insert(QStringLiteral("first_name"), tr(lang, "اكتب اسمك الأول.", "Enter your first name."));
  if (last.isEmpty()) fields.insert(QStringLiteral("last_name"), tr(lang, "اكتب اسم العيلة.", "Enter your last name."));
  // 3 to 40 characters, each a Latin letter, a digit, '.', '_' or '-'.
  static const QRegularExpression userRe(QStringLiteral("^[A-Za-z0-9._-]{3,40}$"));
  static const QRegularExpression mailRe(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  // The check for a name already in use runs only for a name that is well formed.
  if (!userRe.match(username).hasMatch())
    fields.insert(QStringLiteral("username"),
                  tr(lang, "اسم المستخدم لازم يكون من 3 لـ 40 حرف إنجليزي أو رقم.",
                     "The username must be 3 to 40 Latin letters, digits, dots, dashes or underscores."));
  else if (accountByLogin(username))
    fields.insert(QStringLiteral("username"), tr(lang, "اسم المستخدم ده متسجل قبل كده.", "This username is already taken."));
  if (!mailRe.match(email).hasMatch())
    fields.insert(QStringLiteral("email"), tr(lang, "الإيميل مش مكتوب صح.", "This e-mail address is not valid."));
  else if (accountByLogin(email))
    fields.insert(QStringLiteral("email"),
                  tr(lang, "الإيميل ده متسجل بيه حساب قبل كده.", "An account with this e-mail already exists."));
  if (password.size() < 8)
    fields.insert(QStringLiteral("password"),
                  tr(lang, "كلمة السر لازم تكون 8 حروف على الأقل.", "The password must have at least 8 characters."));
  // Only the JSON value true passes; "true" as a string or the number 1 does not.
  if (body.value(QLatin1String("accept_terms")) != QJsonValue(true))
    fields.insert(QStringLiteral("accept_terms"),
                  tr(lang, "لازم توافق على الشروط والأحكام.", "You must accept the terms and conditions."));
  // A captcha answer is required only when a key is configured, and any non-empty value is
  // accepted.
  if (!o_.captchaKey.isEmpty() && body.value(QLatin1String("captcha")).toString().trimmed().isEmpty())
    fields.insert(QStringLiteral("captcha"),
                  tr(lang, "أكّد إنك مش روبوت.", "Please confirm that you are not a robot."));
  if (!fields.isEmpty()) {
    sendError(res, 400, QStringLiteral("tn_app_registration_invalid"),
              tr(lang, "راجع البيانات اللي تحت.", "Please check the fields below."), base, fields);
    return;
  }
  Account a;
  a.id = nextUserId_++;
  a.username = username;
  a.email = email;
  a.firstName = first;
  a.lastName = last;
  a.displayName = first + QLatin1Char(' ') + last;
  a.salt = randomToken(16).toLatin1();
  a.hash = hashPassword(password, a.salt);
  // Accounts whose name or address holds "verify" (or every account, with
  // --verify-signups) wait for activation by e-mail.
  a.verified = !(o_.verifySignups || username.contains(QLatin1String("verify"), Qt::CaseInsensitive) ||
                 email.contains(QLatin1String("verify"), Qt::CaseInsensitive));
  accounts_.append(a);
  // An account awaiting activation is stored but gets no token; signing in to it fails with
  // tn_app_account_pending until it is verified.
  if (!a.verified) {
    sendJson(res, 200,
             QJsonObject{{QStringLiteral("verification_required"), true},
                         {QStringLiteral("message"),
                          tr(lang, "اتعمل حسابك! بعتنالك رسالة تفعيل على %1، افتحها وبعدين سجّل دخولك.",
                             "Your account was created. We sent an activation message to %1: open it, then sign in.")
                              .arg(email)}},
             base);
    return;
  }
  const QString token = randomToken(24);
  tokens_.insert(token, a.id);
  sendJson(res, 200,
           QJsonObject{{QStringLiteral("token"), token},
                       {QStringLiteral("user"), userJson(a)},
                       {QStringLiteral("verification_required"), false}},
           base);
}

void Site::installApi(httplib::Server &s) {
  // The token is optional here: uid stays 0 unless it is valid, giving the visitor's view. A
  // category parameter that is missing, 0 or not a number lists every course.
  api(s, "GET", "/courses", [this](const Req &req, Res &res) {
    int uid = 0;
    tokenState(req, &uid);
    const int category = req.has_param("category") ? std::atoi(req.get_param_value("category").c_str()) : 0;
    QJsonArray list;
    for (const QJsonValue &v : c_.courses) {
      const QJsonObject c = v.toObject();
      if (category && !c.value(QLatin1String("categories")).toArray().contains(category)) continue;
      list.append(courseJson(c, uid, false));
    }
    // At scale: numbered copies until the list is as long as asked.
    const qsizetype own = list.size();
    // With catalogueSize above the real count, the list is padded with renamed copies. With 3
    // courses and a size of 7, the copies take courses 0, 1, 2, 0, with ids raised by 1000, 1000,
    // 1000 and 2000 and titles ending "· 2", "· 2", "· 2", "· 3". An empty list is never padded,
    // since the modulo would then be by zero.
    for (qsizetype i = own; own > 0 && i < o_.catalogueSize; ++i) {
      QJsonObject copy = list.at(i % own).toObject();
      const int round = int(i / own);
      copy.insert(QStringLiteral("id"), copy.value(QLatin1String("id")).toInt() + 1000 * round);
      copy.insert(QStringLiteral("title"),
                  copy.value(QLatin1String("title")).toString() + QStringLiteral(" · ") + QString::number(round + 1));
      list.append(copy);
    }
    sendJson(res, 200, QJsonObject{{QStringLiteral("courses"), list}}, baseOf(req));
  });

  api(s, "GET", "/my/courses", [this](const Req &req, Res &res) {
    int uid = 0;
    if (!requireUser(req, res, &uid)) return;
    QJsonArray list;
    for (const QJsonValue &v : c_.courses) {
      const QJsonObject c = v.toObject();
      if (enrolment(uid, num(c, "id"))) list.append(courseJson(c, uid, false));
    }
    sendJson(res, 200, QJsonObject{{QStringLiteral("courses"), list}}, baseOf(req));
  });

  api(s, "GET", "/categories", [this](const Req &req, Res &res) {
    QJsonArray list;
    for (const QJsonValue &v : c_.categories) {
      const QJsonObject cat = v.toObject();
      int count = 0;
      for (const QJsonValue &cv : c_.courses)
        if (cv.toObject().value(QLatin1String("categories")).toArray().contains(cat.value(QLatin1String("id")))) ++count;
      list.append(QJsonObject{{QStringLiteral("id"), num(cat, "id")},
                              {QStringLiteral("name"), localised(cat.value(QLatin1String("name")), Lang::ar)},
                              {QStringLiteral("count"), count}});
    }
    sendJson(res, 200, QJsonObject{{QStringLiteral("categories"), list}}, baseOf(req));
  });

  api(s, "GET", R"(/courses/(\d+))", [this](const Req &req, Res &res) {
    int uid = 0;
    tokenState(req, &uid);
    const int id = idArg(req);
    // When the catalogue is padded, a copy's id is brought back to its source course: 2005 reads
    // course 5.
    const QJsonObject *c = c_.course(o_.catalogueSize > 0 ? id % 1000 : id);
    if (!c) {
      sendError(res, 404, QStringLiteral("tn_app_course_not_found"),
                tr(requestLang(req), "الدورة دي مش موجودة.", "This course does not exist."), baseOf(req));
      return;
    }
    sendJson(res, 200, QJsonObject{{QStringLiteral("course"), courseJson(*c, uid, true)}}, baseOf(req));
  });

  api(s, "POST", R"(/courses/(\d+)/enroll)", [this](const Req &req, Res &res) {
    const Lang lang = requestLang(req);
    int uid = 0;
    if (!requireUser(req, res, &uid)) return;
    const int id = idArg(req);
    const QJsonObject *c = c_.course(id);
    if (!c) {
      sendError(res, 404, QStringLiteral("tn_app_course_not_found"), tr(lang, "الدورة دي مش موجودة.", "This course does not exist."),
                baseOf(req));
      return;
    }
    // Enrolling again is a no-op that still answers 200, and it does not add to the student count
    // a second time.
    if (!enrolment(uid, id)) {
      if (!c->value(QLatin1String("price")).toObject().value(QLatin1String("is_free")).toBool()) {
        sendError(res, 403, QStringLiteral("tn_app_course_not_free"),
                  tr(lang, "الدورة دي مدفوعة. اشتريها من صفحتها على الموقع الأول، وبعدها هتلاقيها في دوراتك.",
                     "This is a paid course. Buy it on its page on the website first; it will then appear in your courses."),
                  baseOf(req));
        return;
      }
      // A free course is enrolled with an empty Enrolment: nothing completed and no certificate.
      enrolments_[uid].insert(id, Enrolment{});
      extraStudents_[id] += 1;
    }
    sendJson(res, 200, QJsonObject{{QStringLiteral("enrolled"), true}, {QStringLiteral("progress"), progressJson(id, uid)}},
             baseOf(req));
  });

  api(s, "POST", R"(/courses/(\d+)/complete)", [this](const Req &req, Res &res) {
    const Lang lang = requestLang(req);
    int uid = 0;
    if (!requireUser(req, res, &uid)) return;
    const int id = idArg(req);
    Enrolment *e = enrolment(uid, id);
    if (!e) {
      sendError(res, 403, QStringLiteral("tn_app_not_enrolled"),
                tr(lang, "إنت مش مشترك في الدورة دي.", "You are not enrolled in this course."), baseOf(req));
      return;
    }
    // A course already completed skips the check and answers with the same certificate address
    // again.
    if (!e->completed && !canComplete(id, uid)) {
      sendError(res, 400, QStringLiteral("tn_app_cannot_complete"),
                tr(lang, "كمّل كل الدروس والاختبارات الأول.", "Finish every lesson and quiz first."), baseOf(req));
      return;
    }
    if (!e->completed) {
      e->completed = true;
      // The number is the current year followed by uid * 1000 + course id % 1000; for user 7 and
      // course 12 it ends in 7012.
      e->certificateNumber = QStringLiteral("TVL-%1-%2").arg(QDate::currentDate().year()).arg(uid * 1000 + id % 1000);
    }
    sendJson(res, 200,
             QJsonObject{{QStringLiteral("completed"), true},
                         {QStringLiteral("certificate_url"),
                          QStringLiteral("{{base}}/certificate/%1/").arg(e->certificateNumber.toLower())},
                         {QStringLiteral("progress"), progressJson(id, uid)}},
             baseOf(req));
  });

  api(s, "GET", R"(/lessons/(\d+))", [this](const Req &req, Res &res) {
    const Lang lang = requestLang(req);
    const int id = idArg(req);
    // A lesson is found through its place: its course and its index in that course's flat list of
    // items.
    const ItemPlace *place = c_.item(id);
    const QList<QJsonObject> items = place ? c_.items(place->courseId) : QList<QJsonObject>();
    // The id may belong to another kind of item, such as a quiz; that is refused with the same 404
    // as an unknown id.
    if (!place || str(items[place->index], "type") != QLatin1String("lesson")) {
      sendError(res, 404, QStringLiteral("tn_app_lesson_not_found"), tr(lang, "الدرس ده مش موجود.", "This lesson does not exist."),
                baseOf(req));
      return;
    }
    const QJsonObject &it = items[place->index];
    int uid = 0;
    if (!accessItem(req, res, place->courseId, it.value(QLatin1String("is_preview")).toBool(), &uid)) return;
    auto ref = [](const QJsonObject &o) {
      return QJsonObject{{QStringLiteral("id"), o.value(QLatin1String("id"))},
                         {QStringLiteral("type"), o.value(QLatin1String("type"))},
                         {QStringLiteral("title"), o.value(QLatin1String("title"))},
                         {QStringLiteral("link"), o.value(QLatin1String("link"))}};
    };
    QJsonObject l{{QStringLiteral("id"), id},
                  {QStringLiteral("course_id"), place->courseId},
                  {QStringLiteral("title"), str(it, "title")},
                  {QStringLiteral("content_html"), str(it, "content_html")},
                  {QStringLiteral("link"), str(it, "link")}};
    for (const char *k : {"video", "attachments"})
      if (it.contains(QLatin1String(k))) l.insert(QLatin1String(k), it.value(QLatin1String(k)));
    // is_completed is sent only to enrolled users; a visitor opening a preview has uid 0 and gets
    // none.
    if (const Enrolment *e = uid ? enrolment(uid, place->courseId) : nullptr)
      l.insert(QStringLiteral("is_completed"), e->completedLessons.contains(id));
    // The neighbours come from the course's flat item list, so they can be quizzes or assignments
    // and can lie in another topic.
    if (place->index > 0) l.insert(QStringLiteral("previous"), ref(items[place->index - 1]));
    if (place->index + 1 < items.size()) l.insert(QStringLiteral("next"), ref(items[place->index + 1]));
    sendJson(res, 200, QJsonObject{{QStringLiteral("lesson"), l}}, baseOf(req));
  });

  api(s, "POST", R"(/lessons/(\d+)/complete)", [this](const Req &req, Res &res) {
    const Lang lang = requestLang(req);
    const int id = idArg(req);
    const ItemPlace *place = c_.item(id);
    if (!place || str(c_.items(place->courseId)[place->index], "type") != QLatin1String("lesson")) {
      sendError(res, 404, QStringLiteral("tn_app_lesson_not_found"), tr(lang, "الدرس ده مش موجود.", "This lesson does not exist."),
                baseOf(req));
      return;
    }
    int uid = 0;
    // Passing false as preview means only enrolled users get through, so the enrolment looked up
    // next exists. Completing a lesson twice leaves the set unchanged.
    if (!accessItem(req, res, place->courseId, false, &uid)) return;
    enrolment(uid, place->courseId)->completedLessons.insert(id);
    sendJson(res, 200,
             QJsonObject{{QStringLiteral("completed"), true}, {QStringLiteral("progress"), progressJson(place->courseId, uid)}},
             baseOf(req));
  });

  api(s, "GET", R"(/quizzes/(\d+))", [this](const Req &req, Res &res) {
    const QJsonObject *quiz = c_.quiz(idArg(req));
    if (!quiz) {
      sendError(res, 404, QStringLiteral("tn_app_quiz_not_found"),
                tr(requestLang(req), "الاختبار ده مش موجود.", "This quiz does not exist."), baseOf(req));
      return;
    }
    int uid = 0;
    // Quiz details need enrolment even for a signed-in user, since no preview is allowed here.
    if (!accessItem(req, res, num(*quiz, "course_id"), false, &uid)) return;
    sendJson(res, 200, QJsonObject{{QStringLiteral("quiz"), quizInfoJson(*quiz, uid)}}, baseOf(req));
  });

  api(s, "POST", R"(/quizzes/(\d+)/start)", [this](const Req &req, Res &res) {
    const Lang lang = requestLang(req);
    const QJsonObject *quiz = c_.quiz(idArg(req));
    if (!quiz) {
      sendError(res, 404, QStringLiteral("tn_app_quiz_not_found"), tr(lang, "الاختبار ده مش موجود.", "This quiz does not exist."),
                baseOf(req));
      return;
    }
    int uid = 0;
    if (!accessItem(req, res, num(*quiz, "course_id"), false, &uid)) return;
    // The quiz is checked for being native only after expired attempts are closed, so a quiz
    // answered on the website never gets an attempt here.
    const QJsonObject info = quizInfoJson(*quiz, uid);  // also closes timed-out attempts
    if (!info.value(QLatin1String("native")).toBool()) {
      sendError(res, 400, QStringLiteral("tn_app_quiz_not_native"),
                tr(lang, "الاختبار ده بيتحل على صفحته في الموقع.", "This quiz is taken on its page on the website."),
                baseOf(req));
      return;
    }
    // An open attempt is handed back with its remaining time before the attempt limit is checked,
    // so resuming never counts as a new attempt.
    for (const AttemptRecord &a : attempts_) {
      if (a.open && a.userId == uid && a.quizId == num(*quiz, "id")) {
        sendJson(res, 200, QJsonObject{{QStringLiteral("attempt"), attemptJson(a, true)}}, baseOf(req));
        return;
      }
    }
    const int allowed = num(*quiz, "attempts_allowed");
    // attempts_allowed below 1 means there is no limit; otherwise every past attempt, timed out or
    // not, counts.
    if (allowed >= 1 && info.value(QLatin1String("attempts_used")).toInt() >= allowed) {
      sendError(res, 403, QStringLiteral("tn_app_no_attempts_left"),
                tr(lang, "خلّصت كل المحاولات المسموحة للاختبار ده.", "You have used every attempt allowed for this quiz."),
                baseOf(req));
      return;
    }
    AttemptRecord a;
    a.id = nextAttemptId_++;
    a.quizId = num(*quiz, "id");
    a.userId = uid;
    a.startedMs = nowMs();
    a.startedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The total is fixed when the attempt starts; handleSubmit() works it out again from the
    // questions when grading.
    for (const QJsonValue &q : quiz->value(QLatin1String("questions")).toArray())
      a.total += q.toObject().value(QLatin1String("mark")).toDouble();
    attempts_.append(a);
    sendJson(res, 200, QJsonObject{{QStringLiteral("attempt"), attemptJson(a, false)}}, baseOf(req));
  });

  api(s, "POST", R"(/quiz-attempts/(\d+)/submit)", [this](const Req &req, Res &res) {
    int uid = 0;
    if (!requireUser(req, res, &uid)) return;
    // requireUser() only checks for a signed-in user; handleSubmit() also checks that the attempt
    // belongs to that user.
    handleSubmit(req, res, idArg(req), uid);
  });

  api(s, "POST", "/auth/login", [this](const Req &req, Res &res) { handleLogin(req, res); });
  api(s, "POST", "/auth/register", [this](const Req &req, Res &res) { handleRegister(req, res); });

  // Signing out always succeeds, whatever token comes with it.
  api(
      s, "POST", "/auth/logout",
      [this](const Req &req, Res &res) {
        // The token check is off for this route, so an expired or unknown token still gets 200.
        // Removing a token that is absent, or an empty one, leaves tokens_ as it was.
        std::string token = req.get_header_value("X-TN-App-Token");
        const std::string auth = req.get_header_value("Authorization");
        if (token.empty() && auth.rfind("Bearer ", 0) == 0) token = auth.substr(7);
        tokens_.remove(fromStd(token));
        sendJson(res, 200, QJsonObject{{QStringLiteral("ok"), true}}, baseOf(req));
      },
      false);

  api(s, "POST", "/auth/web-session", [this](const Req &req, Res &res) {
    int uid = 0;
    if (!requireUser(req, res, &uid)) return;
    QJsonObject body;
    // A body that fails to parse is ignored, and the redirect then falls back to the site root.
    parseBody(req, &body);
    const QString base = fromStd(baseOf(req));
    QString redirect = body.value(QLatin1String("redirect")).toString();
    // A site-relative path such as "/courses/" becomes base + "/courses/"; a value starting with
    // "//" is not treated as a path here.
    if (redirect.startsWith(QLatin1Char('/')) && !redirect.startsWith(QLatin1String("//"))) redirect = base + redirect;
    if (!redirect.startsWith(base + QLatin1Char('/')) && redirect != base) redirect = base + QLatin1Char('/');
    const QString key = randomToken(16);
    // The key is single-purpose and expires 120 seconds after it is issued.
    webKeys_.insert(key, WebSessionKey{uid, redirect, nowMs() + 120 * 1000});
    sendJson(res, 200,
             QJsonObject{{QStringLiteral("url"), base + QStringLiteral("/wp-login.php?action=tn_app_session&key=") + key}},
             baseOf(req));
  });

  api(s, "GET", "/config", [this](const Req &req, Res &res) {
    QJsonObject o{{QStringLiteral("site_name"), localised(c_.site.value(QLatin1String("name")), Lang::ar)},
                  {QStringLiteral("registration"), true}};
    // The captcha key is sent only when one is configured, matching when handleRegister() asks for
    // a captcha answer.
    if (!o_.captchaKey.isEmpty()) o.insert(QStringLiteral("signup_captcha_key"), o_.captchaKey);
    sendJson(res, 200, o, baseOf(req));
  });
}

}  // namespace demo
