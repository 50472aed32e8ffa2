// The demo site, checked where the client relies on it: the app namespace's
// records and errors, accounts, enrolment, quizzes, the certificate check,
// the site's pages and the fault modes.
#include "demo_site_process.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Prefix of the app's REST namespace; test paths are built as kNs + "/...".
const QString kNs = QStringLiteral("/wp-json/tn-app/v1");

// Reads the quiz definitions, answer keys included, from the content file, so tests know which
// answers are right; an unknown id gives an empty object.
QJsonObject quizContent(int id) {
  QFile f(QStringLiteral(TAVELIN_DEMO_CONTENT "/quizzes.json"));
  f.open(QIODevice::ReadOnly);
  for (const QJsonValue &q : QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("quizzes")).toArray())
    if (q.toObject().value(QLatin1String("id")).toInt() == id) return q.toObject();
  return {};
}

// Answers for every question of a quiz: the right ones, or the first
// option / a wrong text when `right` is false; open-ended questions get a
// text only when `openText` is set.
QJsonObject answersFor(const QJsonObject &quiz, bool right, bool openText) {
  QJsonObject answers;
  for (const QJsonValue &qv : quiz.value(QLatin1String("questions")).toArray()) {
    const QJsonObject q = qv.toObject();
    // Answers are keyed by the question id as a decimal string, so question 42 becomes key "42".
    const QString key = QString::number(q.value(QLatin1String("id")).toInt());
    const QString type = q.value(QLatin1String("type")).toString();
    QJsonArray correct, all;
    for (const QJsonValue &a : q.value(QLatin1String("answers")).toArray()) {
      all.append(a.toObject().value(QLatin1String("id")));
      if (a.toObject().value(QLatin1String("correct")).toBool()) correct.append(a.toObject().value(QLatin1String("id")));
    }
    if (type == QLatin1String("single_choice") || type == QLatin1String("true_false")) {
      // The wrong choice is the first option unless that one is correct, then the second: options
      // 5, 6, 7 with 6 correct give 5, with 5 correct give 6.
      int wrong = all[0].toInt() == correct[0].toInt() ? all[1].toInt() : all[0].toInt();
      answers.insert(key, right ? correct[0].toInt() : wrong);
    } else if (type == QLatin1String("multiple_choice")) {
      // A wrong multiple-choice answer is the second option on its own.
      answers.insert(key, right ? correct : QJsonArray{all[1]});
    } else if (type == QLatin1String("fill_in_the_blank")) {
      QJsonArray blanks;
      for (const QJsonValue &b : q.value(QLatin1String("blank_answers")).toArray())
        blanks.append(right ? QStringLiteral("  ") + b.toString().toUpper() + QStringLiteral(" ") : QStringLiteral("x"));
      answers.insert(key, blanks);
    } else if (type == QLatin1String("open_ended") && openText) {
      answers.insert(key, QStringLiteral("I would start with a game-based warm-up."));
    }
  }
  return answers;
}

// JSON kinds the shape checks accept; integer is a stricter form of real.
enum class T { integer, real, boolean, string, object, array };

bool hasType(const QJsonValue &v, T t) {
  switch (t) {
    // JSON numbers are doubles, so an integer is a number with no fraction: 3.0 passes, 3.5 fails.
    case T::integer: return v.isDouble() && v.toDouble() == std::floor(v.toDouble());
    case T::real: return v.isDouble();
    case T::boolean: return v.isBool();
    case T::string: return v.isString();
    case T::object: return v.isObject();
    case T::array: return v.isArray();
  }
  return false;
}

// Checks members of an object against (key, type, required) rules.
void checkMembers(const QJsonObject &o, const QList<std::tuple<const char *, T, bool>> &rules, const QString &where) {
  // Each rule is checked on its own; members not named in the rules are ignored.
  for (const auto &[key, type, required] : rules) {
    const QJsonValue v = o.value(QLatin1String(key));
    // A null counts as missing, so an optional member may be null or absent, while a required one
    // may be neither.
    if (v.isUndefined() || v.isNull()) {
      // QVERIFY2 returns only from this helper, so a failure is recorded but the calling test goes
      // on to its next step.
      QVERIFY2(!required, qPrintable(where + QStringLiteral(": missing ") + QLatin1String(key)));
      continue;
    }
    QVERIFY2(hasType(v, type), qPrintable(where + QStringLiteral(": wrong type of ") + QLatin1String(key)));
  }
}

}  // namespace

// Every slot starts its own site process, so no test sees another's sign-ins, enrolments or
// attempts; each _data slot feeds rows to the slot of the same name.
class TestDemoSite : public QObject {
  Q_OBJECT

 private slots:
  void signInOpensAuthorisedEndpoints();
  void tokenRefusals_data();
  void tokenRefusals();
  void courseRecordsHaveTheirTypes();
  void enrolmentAndPaidRefusal();
  void quizAttemptStartedResumedAndGraded();
  void completionAndItsCertificate();
  void registration();
  void webSessionSignsTheBrowserInOnce();
  void certificateCheckNeedsTheNonce();
  void everySitePageAnswersInBothLanguages();
  void homeCarriesEverySectionKind();
  void postsHonourPerPageAndEmbed();
  void assistantAnswersInTheAskedLanguage();
  void faultModes_data();
  void faultModes();
  void restartOnTheSamePort_data();
  void restartOnTheSamePort();
  void catalogueAtScale();
};

void TestDemoSite::signInOpensAuthorisedEndpoints() {
  DemoSite site;
  QVERIFY(site.ok());
  // The login carries surrounding whitespace, so the site has to trim it before matching the
  // "demo" account checked below.
  const HttpAnswer login = site.postJson(kNs + QStringLiteral("/auth/login"),
                                         {{QStringLiteral("login"), QStringLiteral(" demo\t")},
                                          {QStringLiteral("password"), QStringLiteral("tavelin-demo")},
                                          {QStringLiteral("device"), QStringLiteral("iOS 17")}});
  QCOMPARE(login.status, 200);
  const QString token = login.json().value(QLatin1String("token")).toString();
  QVERIFY(!token.isEmpty());
  const QJsonObject user = login.json().value(QLatin1String("user")).toObject();
  QCOMPARE(user.value(QLatin1String("username")).toString(), QStringLiteral("demo"));
  QVERIFY(hasType(user.value(QLatin1String("id")), T::integer));
  QVERIFY(user.value(QLatin1String("display_name")).isString());

  // Either header alone opens the signed-in endpoints.
  for (const auto &header : {QPair<QByteArray, QByteArray>{"Authorization", "Bearer " + token.toUtf8()},
                             QPair<QByteArray, QByteArray>{"X-TN-App-Token", token.toUtf8()}}) {
    const HttpAnswer mine = site.get(kNs + QStringLiteral("/my/courses"), {header});
    QCOMPARE(mine.status, 200);
    QSet<int> ids;
    for (const QJsonValue &c : mine.json().value(QLatin1String("courses")).toArray())
      ids.insert(c.toObject().value(QLatin1String("id")).toInt());
    // The demo account starts enrolled in exactly these three courses; the comparison is on sets,
    // so order does not matter but extra courses fail.
    QCOMPARE(ids, (QSet<int>{103, 106, 110}));
  }

  // After sign-out the same token is unknown.
  QCOMPARE(site.postJson(kNs + QStringLiteral("/auth/logout"), {}, DemoSite::bearer(token)).status, 200);
  // bearer sends both token headers, so this shows neither of them is still accepted.
  const HttpAnswer after = site.get(kNs + QStringLiteral("/my/courses"), DemoSite::bearer(token));
  QCOMPARE(after.status, 401);
  QCOMPARE(after.json().value(QLatin1String("code")).toString(), QStringLiteral("tn_app_token_invalid"));
}

void TestDemoSite::tokenRefusals_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QByteArray>("header");
  QTest::addColumn<QByteArray>("value");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("code");
  // Even a public read fails when a bad token is sent; the token is not just ignored.
  QTest::newRow("unknown bearer on a public read") << "/courses" << QByteArray("Authorization") << QByteArray("Bearer nope") << 401 << "tn_app_token_invalid";
  QTest::newRow("unknown app token header") << "/my/courses" << QByteArray("X-TN-App-Token") << QByteArray("nope") << 401 << "tn_app_token_invalid";
  // No token at all gives a different code from a wrong token, so the app can tell "sign in" from
  // "signed out".
  QTest::newRow("no token on my courses") << "/my/courses" << QByteArray() << QByteArray() << 401 << "tn_app_auth_required";
  QTest::newRow("no token on a locked lesson") << "/lessons/10302" << QByteArray() << QByteArray() << 401 << "tn_app_auth_required";
  // Unknown routes inside the namespace use the same error shape, with 404.
  QTest::newRow("unknown route in the namespace") << "/nothing-here" << QByteArray() << QByteArray() << 404 << "rest_no_route";
}

void TestDemoSite::tokenRefusals() {
  QFETCH(QString, path);
  QFETCH(QByteArray, header);
  QFETCH(QByteArray, value);
  QFETCH(int, status);
  QFETCH(QString, code);
  DemoSite site;
  QVERIFY(site.ok());
  QList<QPair<QByteArray, QByteArray>> headers;
  // Rows with an empty header name send no token at all.
  if (!header.isEmpty()) headers.append({header, value});
  const HttpAnswer a = site.get(kNs + path, headers);
  QCOMPARE(a.status, status);
  const QJsonObject body = a.json();
  QCOMPARE(body.value(QLatin1String("code")).toString(), code);
  QVERIFY(body.value(QLatin1String("message")).isString());
  // Every error body carries code, message and data.status, and data.status must equal the HTTP
  // status.
  QCOMPARE(body.value(QLatin1String("data")).toObject().value(QLatin1String("status")).toInt(), status);
}

void TestDemoSite::courseRecordsHaveTheirTypes() {
  DemoSite site;
  QVERIFY(site.ok());
  const QString token = site.signIn();
  // The list is read without a token; each course is then fetched signed in, so members that
  // depend on a user can appear.
  const QJsonArray list = site.get(kNs + QStringLiteral("/courses")).json().value(QLatin1String("courses")).toArray();
  QVERIFY(list.size() >= 20);
  QSet<QString> videoKinds;
  QSet<QString> itemKinds;
  // Flags proving the catalogue holds at least one free course, one paid at full price, one on
  // sale and one with an old international price.
  bool free = false, paid = false, sale = false, intl = false;
  for (const QJsonValue &lv : list) {
    const int id = lv.toObject().value(QLatin1String("id")).toInt();
    const HttpAnswer a = site.get(kNs + QStringLiteral("/courses/%1").arg(id), DemoSite::bearer(token));
    QCOMPARE(a.status, 200);
    const QJsonObject c = a.json().value(QLatin1String("course")).toObject();
    const QString where = QStringLiteral("course %1").arg(id);
    // Only id, title and link are required; every other member is checked for type only when
    // present.
    checkMembers(c, {{"id", T::integer, true}, {"title", T::string, true}, {"link", T::string, true},
                     {"excerpt", T::string, false}, {"image", T::string, false}, {"categories", T::array, false},
                     {"duration", T::object, false}, {"topics_count", T::integer, false}, {"counts", T::object, false},
                     {"students_count", T::integer, false}, {"rating", T::object, false}, {"price", T::object, false},
                     {"is_enrolled", T::boolean, false}, {"progress", T::object, false}, {"content_html", T::string, false},
                     {"benefits", T::array, false}, {"requirements", T::array, false}, {"audience", T::array, false},
                     {"intro_video", T::object, false}, {"instructors", T::array, false}, {"curriculum", T::array, false},
                     {"can_complete", T::boolean, false}, {"certificate_url", T::string, false},
                     {"announcements", T::array, false}, {"reviews", T::array, false}},
                 where);
    for (const QJsonValue &cat : c.value(QLatin1String("categories")).toArray())
      checkMembers(cat.toObject(), {{"id", T::integer, true}, {"name", T::string, true}, {"count", T::integer, false}}, where);
    // A course with no rating gives an empty object here, whose required average and count then
    // fail.
    checkMembers(c.value(QLatin1String("rating")).toObject(), {{"average", T::real, true}, {"count", T::integer, true}}, where);
    const QJsonObject price = c.value(QLatin1String("price")).toObject();
    checkMembers(price, {{"is_free", T::boolean, false}, {"product_id", T::integer, false}, {"regular", T::real, false},
                         {"sale", T::real, false}, {"current", T::real, false}, {"currency", T::string, false},
                         {"buy_url", T::string, false}, {"intl", T::real, false}, {"intl_old", T::real, false}},
                 where);
    free |= price.value(QLatin1String("is_free")).toBool();
    // Paid means not free and without a sale price; a discounted course counts toward sale
    // instead.
    paid |= !price.value(QLatin1String("is_free")).toBool() && !price.contains(QLatin1String("sale"));
    sale |= price.contains(QLatin1String("sale"));
    intl |= price.contains(QLatin1String("intl_old"));
    // progress is only present for some courses, so its shape is checked only then.
    if (c.contains(QLatin1String("progress")))
      checkMembers(c.value(QLatin1String("progress")).toObject(),
                   {{"percent", T::integer, true}, {"completed_items", T::integer, false},
                    {"total_items", T::integer, false}, {"is_completed", T::boolean, true}},
                   where);
    for (const QJsonValue &p : c.value(QLatin1String("instructors")).toArray())
      checkMembers(p.toObject(), {{"id", T::integer, true}, {"name", T::string, true}, {"title", T::string, false}, {"avatar", T::string, false}}, where);
    for (const QJsonValue &r : c.value(QLatin1String("reviews")).toArray())
      checkMembers(r.toObject(), {{"id", T::integer, true}, {"name", T::string, true}, {"rating", T::real, true}, {"text", T::string, true}}, where);
    for (const QJsonValue &n : c.value(QLatin1String("announcements")).toArray())
      checkMembers(n.toObject(), {{"id", T::integer, true}, {"title", T::string, true}, {"text", T::string, true}, {"date", T::string, false}}, where);
    if (c.contains(QLatin1String("intro_video"))) {
      const QJsonObject v = c.value(QLatin1String("intro_video")).toObject();
      checkMembers(v, {{"kind", T::string, true}, {"source", T::string, false}, {"url", T::string, false},
                       {"html", T::string, false}, {"poster", T::string, false}, {"duration_seconds", T::integer, false}},
                   where);
      videoKinds.insert(v.value(QLatin1String("kind")).toString());
    }
    // Each topic must carry an items array, and each item its own link and type.
    for (const QJsonValue &tv : c.value(QLatin1String("curriculum")).toArray()) {
      checkMembers(tv.toObject(), {{"id", T::integer, true}, {"title", T::string, true}, {"summary", T::string, false}, {"items", T::array, true}}, where);
      for (const QJsonValue &iv : tv.toObject().value(QLatin1String("items")).toArray()) {
        checkMembers(iv.toObject(), {{"id", T::integer, true}, {"type", T::string, true}, {"title", T::string, true},
                                     {"duration_seconds", T::integer, false}, {"is_preview", T::boolean, false},
                                     {"is_completed", T::boolean, false}, {"is_locked", T::boolean, false}, {"link", T::string, true}},
                     where);
        itemKinds.insert(iv.toObject().value(QLatin1String("type")).toString());
      }
    }
  }
  // Exact set equality: over the whole catalogue all four video kinds and all four item types must
  // occur, and no other kind.
  QCOMPARE(videoKinds, (QSet<QString>{"youtube", "vimeo", "embed", "file"}));
  QCOMPARE(itemKinds, (QSet<QString>{"lesson", "quiz", "assignment", "live"}));
  QVERIFY(free && paid && sale && intl);
}

void TestDemoSite::enrolmentAndPaidRefusal() {
  DemoSite site;
  QVERIFY(site.ok());
  const QString token = site.signIn();
  const auto auth = DemoSite::bearer(token);

  // Signed out, only the preview is open.
  const QJsonArray topics = site.get(kNs + QStringLiteral("/courses/112")).json()
                                .value(QLatin1String("course")).toObject().value(QLatin1String("curriculum")).toArray();
  // Course 112's first topic must open with a preview lesson followed by a locked one.
  const QJsonObject first = topics[0].toObject().value(QLatin1String("items")).toArray()[0].toObject();
  const QJsonObject second = topics[0].toObject().value(QLatin1String("items")).toArray()[1].toObject();
  QCOMPARE(first.value(QLatin1String("is_locked")).toBool(), false);
  QCOMPARE(first.value(QLatin1String("is_preview")).toBool(), true);
  QCOMPARE(second.value(QLatin1String("is_locked")).toBool(), true);
  QCOMPARE(site.get(kNs + QStringLiteral("/lessons/%1").arg(first.value(QLatin1String("id")).toInt())).status, 200);
  // The locked lesson refuses a signed-in user with 403 until enrolment, unlike the 401 for a
  // missing token.
  const HttpAnswer notYet = site.get(kNs + QStringLiteral("/lessons/%1").arg(second.value(QLatin1String("id")).toInt()), auth);
  QCOMPARE(notYet.status, 403);
  QCOMPARE(notYet.json().value(QLatin1String("code")).toString(), QStringLiteral("tn_app_not_enrolled"));

  // Course 112 is free, so enrolling needs no payment and succeeds at once.
  QCOMPARE(site.postJson(kNs + QStringLiteral("/courses/112/enroll"), {}, auth).status, 200);
  bool listed = false;
  for (const QJsonValue &c : site.get(kNs + QStringLiteral("/my/courses"), auth).json().value(QLatin1String("courses")).toArray())
    listed |= c.toObject().value(QLatin1String("id")).toInt() == 112;
  QVERIFY(listed);
  const QJsonObject course = site.get(kNs + QStringLiteral("/courses/112"), auth).json().value(QLatin1String("course")).toObject();
  QCOMPARE(course.value(QLatin1String("is_enrolled")).toBool(), true);
  // A fresh enrolment starts at 0 percent.
  QCOMPARE(course.value(QLatin1String("progress")).toObject().value(QLatin1String("percent")).toInt(), 0);
  const HttpAnswer lesson = site.get(kNs + QStringLiteral("/lessons/%1").arg(second.value(QLatin1String("id")).toInt()), auth);
  QCOMPARE(lesson.status, 200);
  checkMembers(lesson.json().value(QLatin1String("lesson")).toObject(),
               {{"id", T::integer, true}, {"course_id", T::integer, true}, {"title", T::string, true},
                {"content_html", T::string, false}, {"video", T::object, false}, {"attachments", T::array, false},
                {"is_completed", T::boolean, false}, {"link", T::string, true}, {"previous", T::object, false}, {"next", T::object, false}},
               QStringLiteral("lesson"));

  // A paid course refuses with a message the app can show.
  const HttpAnswer paid = site.postJson(kNs + QStringLiteral("/courses/101/enroll"), {}, auth);
  QCOMPARE(paid.status, 403);
  QCOMPARE(paid.json().value(QLatin1String("code")).toString(), QStringLiteral("tn_app_course_not_free"));
  QVERIFY(!paid.json().value(QLatin1String("message")).toString().isEmpty());
  // The refused enrolment must not have added course 101 anyway.
  for (const QJsonValue &c : site.get(kNs + QStringLiteral("/my/courses"), auth).json().value(QLatin1String("courses")).toArray())
    QVERIFY(c.toObject().value(QLatin1String("id")).toInt() != 101);
}

void TestDemoSite::quizAttemptStartedResumedAndGraded() {
  DemoSite site;
  QVERIFY(site.ok());
  const auto auth = DemoSite::bearer(site.signIn());
  const int quizId = 10305;  // in course 103, where the demo account is enrolled: 600 s, 2 attempts
  // The answer key comes from the content file, since the attempt itself hides it.
  const QJsonObject content = quizContent(quizId);
  QVERIFY(!content.isEmpty());

  const HttpAnswer started = site.postJson(kNs + QStringLiteral("/quizzes/%1/start").arg(quizId), {}, auth);
  QCOMPARE(started.status, 200);
  const QJsonObject attempt = started.json().value(QLatin1String("attempt")).toObject();
  const int attemptId = attempt.value(QLatin1String("id")).toInt();
  QCOMPARE(attempt.value(QLatin1String("time_limit_seconds")).toInt(), 600);
  // A fresh attempt reports the limit but no remaining time; remaining_seconds appears only on
  // resume.
  QVERIFY(!attempt.contains(QLatin1String("remaining_seconds")));
  QSet<QString> types;
  for (const QJsonValue &q : attempt.value(QLatin1String("questions")).toArray()) {
    types.insert(q.toObject().value(QLatin1String("type")).toString());
    for (const QJsonValue &a : q.toObject().value(QLatin1String("answers")).toArray())
      QVERIFY2(!a.toObject().contains(QLatin1String("correct")), "an attempt must not reveal the answers");
  }
  // The quiz must contain all five question kinds that answersFor knows how to answer.
  QCOMPARE(types, (QSet<QString>{"single_choice", "true_false", "multiple_choice", "fill_in_the_blank", "open_ended"}));

  // Starting again resumes the open attempt with the time that is left.
  const QJsonObject resumed = site.postJson(kNs + QStringLiteral("/quizzes/%1/start").arg(quizId), {}, auth)
                                  .json().value(QLatin1String("attempt")).toObject();
  QCOMPARE(resumed.value(QLatin1String("id")).toInt(), attemptId);
  // toInt(-1) turns a missing member into -1, so its absence fails the range check.
  const int left = resumed.value(QLatin1String("remaining_seconds")).toInt(-1);
  // Some time may have passed, but never more than the whole 600 s limit.
  QVERIFY2(left > 0 && left <= 600, qPrintable(QString::number(left)));
  const QJsonObject info = site.get(kNs + QStringLiteral("/quizzes/%1").arg(quizId), auth).json().value(QLatin1String("quiz")).toObject();
  QCOMPARE(info.value(QLatin1String("open_attempt_id")).toInt(), attemptId);
  QCOMPARE(info.value(QLatin1String("native")).toBool(), true);
  // The open attempt already counts as one used.
  QCOMPARE(info.value(QLatin1String("attempts_used")).toInt(), 1);

  // Every choice and blank right, the written answer waiting for review:
  // marked, but `passed` left out.
  QJsonArray questionIds;
  // The question ids are sent back in the order the attempt listed them.
  for (const QJsonValue &q : attempt.value(QLatin1String("questions")).toArray()) questionIds.append(q.toObject().value(QLatin1String("id")));
  const HttpAnswer graded = site.postJson(kNs + QStringLiteral("/quiz-attempts/%1/submit").arg(attemptId),
                                          {{QStringLiteral("question_ids"), questionIds},
                                           {QStringLiteral("answers"), answersFor(content, true, true)}},
                                          auth);
  QCOMPARE(graded.status, 200);
  const QJsonObject result = graded.json().value(QLatin1String("result")).toObject();
  checkMembers(result, {{"id", T::integer, true}, {"status", T::string, true}, {"earned_marks", T::real, true},
                        {"total_marks", T::real, true}, {"percent", T::real, true}, {"passing_grade", T::real, true},
                        {"review", T::array, true}},
               QStringLiteral("result"));
  QVERIFY(!result.contains(QLatin1String("passed")));
  QCOMPARE(result.value(QLatin1String("earned_marks")).toDouble(), 6.0);
  // These mark totals follow from the quiz's content file; changing its marks changes them.
  QCOMPARE(result.value(QLatin1String("total_marks")).toDouble(), 11.0);
  for (const QJsonValue &rv : result.value(QLatin1String("review")).toArray()) {
    const QJsonObject r = rv.toObject();
    QCOMPARE(r.value(QLatin1String("answered")).toBool(), true);
    // Entries without is_correct are skipped; any that carry it must be true.
    if (r.contains(QLatin1String("is_correct"))) QCOMPARE(r.value(QLatin1String("is_correct")).toBool(), true);
  }
  QVERIFY(graded.json().value(QLatin1String("progress")).isObject());
  // A second submit to the same attempt is refused; only the code is checked, not the status.
  const HttpAnswer again = site.postJson(kNs + QStringLiteral("/quiz-attempts/%1/submit").arg(attemptId),
                                         {{QStringLiteral("answers"), QJsonObject()}}, auth);
  QCOMPARE(again.json().value(QLatin1String("code")).toString(), QStringLiteral("tn_app_attempt_closed"));

  // The second and last attempt, all wrong and nothing written: graded at once.
  const int second = site.postJson(kNs + QStringLiteral("/quizzes/%1/start").arg(quizId), {}, auth)
                         .json().value(QLatin1String("attempt")).toObject().value(QLatin1String("id")).toInt();
  // The first attempt is closed, so starting again issues a new id.
  QVERIFY(second != attemptId);
  const QJsonObject failed = site.postJson(kNs + QStringLiteral("/quiz-attempts/%1/submit").arg(second),
                                           {{QStringLiteral("question_ids"), questionIds},
                                            {QStringLiteral("answers"), answersFor(content, false, false)}},
                                           auth)
                                 .json().value(QLatin1String("result")).toObject();
  // passed is compared as a JSON value, so it must be present and exactly false, not merely
  // missing.
  QCOMPARE(failed.value(QLatin1String("passed")), QJsonValue(false));
  QCOMPARE(failed.value(QLatin1String("earned_marks")).toDouble(), 0.0);
  // Two attempts used of two, so a third start is refused with 403.
  const HttpAnswer none = site.postJson(kNs + QStringLiteral("/quizzes/%1/start").arg(quizId), {}, auth);
  QCOMPARE(none.status, 403);
  QCOMPARE(none.json().value(QLatin1String("code")).toString(), QStringLiteral("tn_app_no_attempts_left"));

  // The quiz with a question kind the app cannot show is taken on the web.
  const QJsonObject web = site.get(kNs + QStringLiteral("/quizzes/11005"), auth).json().value(QLatin1String("quiz")).toObject();
  QCOMPARE(web.value(QLatin1String("native")), QJsonValue(false));
  const HttpAnswer refused = site.postJson(kNs + QStringLiteral("/quizzes/11005/start"), {}, auth);
  // A quiz the app cannot show is refused as a bad request, 400, not 403 as for used-up attempts.
  QCOMPARE(refused.status, 400);
  QCOMPARE(refused.json().value(QLatin1String("code")).toString(), QStringLiteral("tn_app_quiz_not_native"));
}

void TestDemoSite::completionAndItsCertificate() {
  DemoSite site;
  QVERIFY(site.ok());
  const auto auth = DemoSite::bearer(site.signIn());
  QCOMPARE(site.postJson(kNs + QStringLiteral("/courses/112/enroll"), {}, auth).status, 200);
  // Re-fetches course 112 on each call, so every check sees its current state.
  auto course = [&] { return site.get(kNs + QStringLiteral("/courses/112"), auth).json().value(QLatin1String("course")).toObject(); };
  for (int lesson : {11201, 11202, 11203, 11204})
    QCOMPARE(site.postJson(kNs + QStringLiteral("/lessons/%1/complete").arg(lesson), {}, auth).status, 200);
  QCOMPARE(course().value(QLatin1String("can_complete")).toBool(), false);  // the quiz is still open
  // Completing before the quiz is passed is refused with 400.
  QCOMPARE(site.postJson(kNs + QStringLiteral("/courses/112/complete"), {}, auth).status, 400);

  const int attempt = site.postJson(kNs + QStringLiteral("/quizzes/11205/start"), {}, auth)
                          .json().value(QLatin1String("attempt")).toObject().value(QLatin1String("id")).toInt();
  const QJsonObject result = site.postJson(kNs + QStringLiteral("/quiz-attempts/%1/submit").arg(attempt),
                                           {{QStringLiteral("answers"), answersFor(quizContent(11205), true, false)}}, auth)
                                 .json().value(QLatin1String("result")).toObject();
  QCOMPARE(result.value(QLatin1String("passed")), QJsonValue(true));
  const QJsonObject ready = course();
  QCOMPARE(ready.value(QLatin1String("can_complete")).toBool(), true);
  // Passing the quiz brings progress to 100 percent.
  QCOMPARE(ready.value(QLatin1String("progress")).toObject().value(QLatin1String("percent")).toInt(), 100);

  QCOMPARE(site.postJson(kNs + QStringLiteral("/courses/112/complete"), {}, auth).status, 200);
  const QJsonObject done = course();
  // can_complete drops back to false once the course is completed.
  QCOMPARE(done.value(QLatin1String("can_complete")).toBool(), false);
  QCOMPARE(done.value(QLatin1String("progress")).toObject().value(QLatin1String("is_completed")).toBool(), true);
  const QString certificate = done.value(QLatin1String("certificate_url")).toString();
  // The certificate link is absolute on this site's own address and must load.
  QVERIFY(certificate.startsWith(site.base()));
  QCOMPARE(site.get(certificate).status, 200);
}

void TestDemoSite::registration() {
  // A captcha key given on the command line is published through /config, and registration then
  // asks for a captcha.
  DemoSite site({QStringLiteral("--captcha-key"), QStringLiteral("site-key-123")});
  QVERIFY(site.ok());
  QCOMPARE(site.get(kNs + QStringLiteral("/config")).json().value(QLatin1String("signup_captcha_key")).toString(),
           QStringLiteral("site-key-123"));
  auto form = [](const QString &user, const QString &email) {
    return QJsonObject{{QStringLiteral("first_name"), QStringLiteral("Sara")}, {QStringLiteral("last_name"), QStringLiteral("Ali")},
                       {QStringLiteral("username"), user}, {QStringLiteral("email"), email},
                       {QStringLiteral("password"), QStringLiteral("long enough")}, {QStringLiteral("accept_terms"), true},
                       {QStringLiteral("device"), QStringLiteral("iOS 17")}, {QStringLiteral("form_seconds"), 40},
                       {QStringLiteral("captcha"), QStringLiteral("token")}};
  };
  // One form that breaks four rules at once: a taken username, a bad email, terms not accepted and
  // no captcha; each must be reported under data.fields.
  QJsonObject bad = form(QStringLiteral("demo"), QStringLiteral("not-an-address"));
  bad.remove(QStringLiteral("captcha"));
  bad.insert(QStringLiteral("accept_terms"), false);
  const HttpAnswer refused = site.postJson(kNs + QStringLiteral("/auth/register"), bad);
  QCOMPARE(refused.status, 400);
  const QJsonObject fields = refused.json().value(QLatin1String("data")).toObject().value(QLatin1String("fields")).toObject();
  const QStringList keys = fields.keys();
  // Exact set: the password "long enough" must raise no error, and no other field may be flagged.
  QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
           (QSet<QString>{"username", "email", "accept_terms", "captcha"}));

  const QJsonObject created = site.postJson(kNs + QStringLiteral("/auth/register"), form(QStringLiteral("sara"), QStringLiteral("sara@example.com"))).json();
  QVERIFY(!created.value(QLatin1String("token")).toString().isEmpty());
  QCOMPARE(created.value(QLatin1String("user")).toObject().value(QLatin1String("username")).toString(), QStringLiteral("sara"));

  // The username verify.me makes the site ask for verification, with no token issued and sign-in
  // refused until then.
  const QJsonObject pending = site.postJson(kNs + QStringLiteral("/auth/register"), form(QStringLiteral("verify.me"), QStringLiteral("v@example.com"))).json();
  QCOMPARE(pending.value(QLatin1String("verification_required")).toBool(), true);
  QVERIFY(!pending.contains(QLatin1String("token")));
  QVERIFY(site.signIn(QStringLiteral("verify.me"), QStringLiteral("long enough")).isEmpty());

  // A second site started without the key runs on its own free port and leaves signup_captcha_key
  // out entirely.
  DemoSite plain;
  QVERIFY(plain.ok());
  QVERIFY(!plain.get(kNs + QStringLiteral("/config")).json().contains(QLatin1String("signup_captcha_key")));
}

void TestDemoSite::webSessionSignsTheBrowserInOnce() {
  DemoSite site;
  QVERIFY(site.ok());
  const auto auth = DemoSite::bearer(site.signIn());
  const QString target = site.base() + QStringLiteral("/en-about/");
  const QString url = site.postJson(kNs + QStringLiteral("/auth/web-session"), {{QStringLiteral("redirect"), target}}, auth)
                          .json().value(QLatin1String("url")).toString();
  QVERIFY(url.startsWith(site.base()));
  // follow off keeps the 302, so its Location and cookie can be checked.
  const HttpAnswer first = site.get(url, {}, false);
  QCOMPARE(first.status, 302);
  QCOMPARE(QString::fromUtf8(first.header("Location")), target);
  QVERIFY(first.header("Set-Cookie").startsWith("wordpress_logged_in_"));
  // A second visit to the same link is refused.
  QCOMPARE(site.get(url, {}, false).status, 403);  // one use only
  // Without a token no link is issued.
  QCOMPARE(site.postJson(kNs + QStringLiteral("/auth/web-session"), {{QStringLiteral("redirect"), target}}).status, 401);
}

void TestDemoSite::certificateCheckNeedsTheNonce() {
  DemoSite site;
  QVERIFY(site.ok());
  // The page fetched here carries the same nonce twice, in an inline script object and in a hidden
  // form field; both are scraped and must agree.
  const QString page = QString::fromUtf8(site.get(QStringLiteral("/%d8%a7%d9%84%d8%aa%d8%ad%d9%82%d9%82-%d9%85%d9%86-%d8%a7%d9%84%d8%b4%d9%87%d8%a7%d8%af%d8%a7%d8%aa-2/")).body);
  const auto inline_ = QRegularExpression(QString::fromLatin1(R"re(cvAjax\s*=\s*\{[^}]*"nonce"\s*:\s*"([A-Za-z0-9]+)")re")).match(page);
  const auto field = QRegularExpression(QString::fromLatin1(R"re(name="cv_nonce"\s+value="([A-Za-z0-9]+)")re")).match(page);
  QVERIFY(inline_.hasMatch() && field.hasMatch());
  QCOMPARE(inline_.captured(1), field.captured(1));
  const QString nonce = inline_.captured(1);
  // Posts an urlencoded form, as a browser would, to the admin ajax endpoint.
  auto check = [&](const QString &number, const QString &n) {
    return site.postForm(QStringLiteral("/wp-admin/admin-ajax.php"),
                         QUrlQuery{{QStringLiteral("action"), QStringLiteral("verify_certificate")},
                                   {QStringLiteral("certificate_number"), number},
                                   {QStringLiteral("nonce"), n}});
  };
  const HttpAnswer found = check(QStringLiteral("TVL-2024-0153"), nonce);
  QCOMPARE(found.status, 200);
  QCOMPARE(found.json().value(QLatin1String("success")).toBool(), true);
  const QJsonObject data = found.json().value(QLatin1String("data")).toObject();
  QCOMPARE(data.value(QLatin1String("certificate_number")).toString(), QStringLiteral("TVL-2024-0153"));
  for (const char *k : {"name_ar", "name_en", "specialization", "statement"}) QVERIFY(data.value(QLatin1String(k)).isString());

  // An unknown number still answers, with success false and a message to show.
  const HttpAnswer missing = check(QStringLiteral("TVL-0000-0000"), nonce);
  QCOMPARE(missing.json().value(QLatin1String("success")).toBool(), false);
  QVERIFY(!missing.json().value(QLatin1String("data")).toObject().value(QLatin1String("message")).toString().isEmpty());

  // A made-up nonce gets 403 and no certificate data.
  const HttpAnswer forged = check(QStringLiteral("TVL-2024-0153"), QStringLiteral("abc123"));
  QCOMPARE(forged.status, 403);
  QCOMPARE(forged.json().value(QLatin1String("success")).toBool(), false);
  QVERIFY(!forged.json().value(QLatin1String("data")).toObject().contains(QLatin1String("certificate_number")));
}

void TestDemoSite::everySitePageAnswersInBothLanguages() {
  DemoSite site;
  QVERIFY(site.ok());
  // Pages come in pairs of their two language forms where both exist, plus single-form pages and a
  // few query variants.
  const QStringList paths = {
      "/", "/en/",
      "/%d8%a7%d9%84%d9%85%d8%af%d8%b1%d8%a8%d9%88%d9%86/", "/en-instructors/",
      "/%d8%a2%d8%b1%d8%a7%d8%a1-%d8%a7%d9%84%d8%af%d8%a7%d8%b1%d8%b3%d9%8a%d9%86/", "/en-testimonials/",
      "/%d8%a3%d9%84%d8%a8%d9%88%d9%85-%d8%a7%d9%84%d8%b5%d9%88%d8%b1/", "/en-gallery/",
      "/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/", "/en-library/",
      "/%d8%a7%d9%84%d8%aa%d8%ad%d9%82%d9%82-%d9%85%d9%86-%d8%a7%d9%84%d8%b4%d9%87%d8%a7%d8%af%d8%a7%d8%aa-2/", "/en-verify/",
      "/%d9%85%d9%86-%d9%86%d8%ad%d9%86/", "/en-about/",
      "/%d9%85%d8%ac%d9%84%d8%b3-%d8%a7%d9%84%d8%a5%d8%af%d8%a7%d8%b1%d8%a9/", "/en-board/",
      "/partnership/", "/en-partnership/",
      "/%d8%ae%d8%af%d9%85%d8%a7%d8%aa%d9%86%d8%a7/", "/en-services/",
      "/%d8%aa%d9%88%d8%a7%d8%b5%d9%84-%d9%85%d8%b9%d9%86%d8%a7/", "/en-contact/",
      "/privacy-policy-tavelin/", "/refund-policy/", "/wp-login.php?action=lostpassword", "/instructor-registration-2/",
      "/courses/", "/en-courses/", "/courses/?tutor-course-filter-category=12", "/login/", "/login/?tab=register"};
  for (const QString &path : paths) {
    const HttpAnswer a = site.get(path);
    QVERIFY2(a.status == 200, qPrintable(path));
    QVERIFY2(a.body.contains("<main"), qPrintable(path));
    // A page must contain a main element and no leftover template braces.
    QVERIFY2(!a.body.contains("{{"), qPrintable(path));  // nothing left unrendered
  }
  // English pages are in English, the Arabic ones right to left.
  QVERIFY(site.get(QStringLiteral("/en-about/")).body.contains("lang=\"en\" dir=\"ltr\""));
  QVERIFY(site.get(QStringLiteral("/%d9%85%d9%86-%d9%86%d8%ad%d9%86/")).body.contains("lang=\"ar\" dir=\"rtl\""));
  // Every course answers at its public link; the library's books are PDF files.
  for (const QJsonValue &c : site.get(kNs + QStringLiteral("/courses")).json().value(QLatin1String("courses")).toArray())
    QVERIFY(site.get(c.toObject().value(QLatin1String("link")).toString()).status == 200);
  const QString library = QString::fromUtf8(site.get(QStringLiteral("/en-library/")).body);
  // The first .pdf link is fetched as found: an absolute href is used as given, a path is appended
  // to the base.
  const auto pdf = QRegularExpression(QString::fromLatin1(R"re(href="([^"]+\.pdf)")re")).match(library);
  QVERIFY(pdf.hasMatch());
  const HttpAnswer book = site.get(pdf.captured(1));
  QCOMPARE(book.status, 200);
  // A PDF begins with %PDF- and ends with %%EOF, trailing whitespace aside.
  QVERIFY(book.body.startsWith("%PDF-") && book.body.trimmed().endsWith("%%EOF"));
  // Unknown paths must give 404, not a default page.
  QCOMPARE(site.get(QStringLiteral("/no-such-page/")).status, 404);
}

void TestDemoSite::homeCarriesEverySectionKind() {
  DemoSite site;
  QVERIFY(site.ok());
  for (const QString &path : {QStringLiteral("/"), QStringLiteral("/en/")}) {
    const QString html = QString::fromUtf8(site.get(path).body);
    // Only the part between <main and </main> is searched, so header and footer markup cannot
    // satisfy the markers.
    const qsizetype main = html.indexOf(QLatin1String("<main"));
    const QString body = html.mid(main, html.indexOf(QLatin1String("</main>")) - main);
    // The markers of the ten kinds, in page order.
    qsizetype at = 0;
    for (const char *marker : {"class=\"hero\"", "class=\"stats\"", "course-card__media", "class=\"cat-card\"", "feature-card",
                               "class=\"album-band\"", "library-door", "class=\"inst-card\"", "tst__slide", "cta\""}) {
      // Each marker is searched from where the previous one was found, so they must appear in this
      // order; one not found gives -1 and fails.
      const qsizetype next = body.indexOf(QLatin1String(marker), at);
      QVERIFY2(next >= 0, marker);
      at = next;
    }
    // The stats counter and a link into the filtered course list must both be on the page.
    QVERIFY(body.contains(QLatin1String("data-count=\"12500\" data-suffix=\"+\"")));
    QVERIFY(body.contains(QLatin1String("tutor-course-filter-category=")));
  }
}

void TestDemoSite::postsHonourPerPageAndEmbed() {
  DemoSite site;
  QVERIFY(site.ok());
  const HttpAnswer three = site.get(QStringLiteral("/wp-json/wp/v2/posts?per_page=3"));
  QCOMPARE(three.status, 200);
  // The posts route returns a bare JSON array, so the body is parsed directly rather than through
  // json(), which only reads objects.
  const QJsonArray plain = QJsonDocument::fromJson(three.body).array();
  QCOMPARE(plain.size(), 3);
  // Without _embed, no _embedded member is added.
  QVERIFY(!plain[0].toObject().contains(QLatin1String("_embedded")));

  const QJsonArray all = QJsonDocument::fromJson(site.get(QStringLiteral("/wp-json/wp/v2/posts?per_page=30&_embed=wp:featuredmedia")).body).array();
  QVERIFY(all.size() > 3);
  // Each post with media counts under the best size it has: medium_large, else large, else just
  // source_url; at least one of each, and one without media, must exist.
  int withMediumLarge = 0, largeOnly = 0, sourceOnly = 0, without = 0;
  for (const QJsonValue &pv : all) {
    const QJsonObject p = pv.toObject();
    QVERIFY(hasType(p.value(QLatin1String("id")), T::integer));
    QVERIFY(p.value(QLatin1String("title")).toObject().value(QLatin1String("rendered")).isString());
    QVERIFY(p.value(QLatin1String("content")).toObject().value(QLatin1String("rendered")).isString());
    QVERIFY(p.value(QLatin1String("date")).toString().size() >= 10);
    // Every post must load at its own link.
    QCOMPARE(site.get(p.value(QLatin1String("link")).toString()).status, 200);
    const QJsonArray media = p.value(QLatin1String("_embedded")).toObject().value(QLatin1String("wp:featuredmedia")).toArray();
    if (media.isEmpty()) {
      ++without;
      continue;
    }
    const QJsonObject m = media[0].toObject();
    const QJsonObject sizes = m.value(QLatin1String("media_details")).toObject().value(QLatin1String("sizes")).toObject();
    if (sizes.contains(QLatin1String("medium_large"))) ++withMediumLarge;
    else if (sizes.contains(QLatin1String("large"))) ++largeOnly;
    else if (m.contains(QLatin1String("source_url"))) ++sourceOnly;
  }
  QVERIFY(withMediumLarge && largeOnly && sourceOnly && without);
  // per_page=500 is refused with 400, while 30 above is accepted.
  QCOMPARE(site.get(QStringLiteral("/wp-json/wp/v2/posts?per_page=500")).status, 400);
}

void TestDemoSite::assistantAnswersInTheAskedLanguage() {
  DemoSite site;
  QVERIFY(site.ok());
  // Sends the fixed page fields with each question; only the question, intent and language change
  // between calls.
  auto ask = [&](const QString &q, const QString &intent, const QString &lang) {
    return site.postJson(QStringLiteral("/wp-json/tn-chat/v1/ask"),
                         {{QStringLiteral("q"), q}, {QStringLiteral("intent"), intent}, {QStringLiteral("lang"), lang},
                          {QStringLiteral("history"), QJsonArray()}, {QStringLiteral("page_url"), site.base() + QStringLiteral("/?source=ios-app")},
                          {QStringLiteral("page_title"), QStringLiteral("iOS app")}, {QStringLiteral("course_id"), 0},
                          {QStringLiteral("hp"), QString()}})
        .json();
  };
  // An empty question with intent courses must still answer in English with cards and chips.
  const QJsonObject en = ask(QString(), QStringLiteral("courses"), QStringLiteral("en"));
  QVERIFY(en.value(QLatin1String("text")).toString().contains(QLatin1String("courses")));
  QVERIFY(!en.value(QLatin1String("cards")).toArray().isEmpty());
  QVERIFY(!en.value(QLatin1String("chips")).toArray().isEmpty());
  QSet<QString> kinds;
  for (const QJsonValue &l : en.value(QLatin1String("links")).toArray()) {
    for (const char *k : {"label", "url", "kind"}) QVERIFY(l.toObject().value(QLatin1String(k)).isString());
    kinds.insert(l.toObject().value(QLatin1String("kind")).toString());
  }
  // The link kinds must include "primary" and also an empty kind.
  QVERIFY(kinds.contains(QStringLiteral("primary")) && kinds.contains(QString()));
  for (const QJsonValue &c : en.value(QLatin1String("cards")).toArray())
    for (const char *k : {"title", "url", "price", "meta", "buy"}) QVERIFY(c.toObject().value(QLatin1String(k)).isString());

  // A question in Arabic, with no intent and lang ar, must be answered in Arabic and offer a link
  // of the kind checked below.
  const QJsonObject ar = ask(QStringLiteral("عايز رقم الواتساب"), QString(), QStringLiteral("ar"));
  QVERIFY(ar.value(QLatin1String("text")).toString().contains(QStringLiteral("واتساب")));
  bool whatsapp = false;
  for (const QJsonValue &l : ar.value(QLatin1String("links")).toArray())
    whatsapp |= l.toObject().value(QLatin1String("kind")).toString() == QLatin1String("whatsapp");
  QVERIFY(whatsapp);
  const QJsonArray cards = ask(QStringLiteral("Tell me about goalkeeper coaching"), QString(), QStringLiteral("en"))
                               .value(QLatin1String("cards")).toArray();
  QVERIFY(!cards.isEmpty());
  // A free-text question is matched to the goalkeeper course, whose card must come first.
  QVERIFY(cards[0].toObject().value(QLatin1String("url")).toString().contains(QLatin1String("/courses/goalkeeper-coaching/")));
}

void TestDemoSite::faultModes_data() {
  QTest::addColumn<QString>("mode");
  QTest::newRow("500") << "500";
  // The route after the colon limits the 500s to paths under it.
  QTest::newRow("500 on one route") << "500:/wp-json/wp/v2/";
  QTest::newRow("no-route") << "no-route";
  QTest::newRow("drop") << "drop";
  QTest::newRow("truncate") << "truncate";
  QTest::newRow("tokens-invalid") << "tokens-invalid";
}

void TestDemoSite::faultModes() {
  QFETCH(QString, mode);
  DemoSite site({QStringLiteral("--fault"), mode});
  QVERIFY(site.ok());
  const HttpAnswer courses = site.get(kNs + QStringLiteral("/courses"));
  // The same /courses request is judged differently in each mode.
  if (mode == QLatin1String("500")) {
    QCOMPARE(courses.status, 500);
    QVERIFY(courses.body.contains("<html"));
    // In mode 500 even site pages fail, not just the REST namespace.
    QCOMPARE(site.get(QStringLiteral("/en/")).status, 500);
  } else if (mode.startsWith(QLatin1String("500:"))) {
    QCOMPARE(site.get(QStringLiteral("/wp-json/wp/v2/posts")).status, 500);
    // Limited to wp/v2, so the app namespace still answers.
    QCOMPARE(courses.status, 200);
  } else if (mode == QLatin1String("no-route")) {
    QCOMPARE(courses.status, 404);
    QCOMPARE(courses.json().value(QLatin1String("code")).toString(), QStringLiteral("rest_no_route"));
    // no-route affects only the REST namespace; site pages still load.
    QCOMPARE(site.get(QStringLiteral("/en/")).status, 200);
  } else if (mode == QLatin1String("drop")) {
    QVERIFY(courses.error != QNetworkReply::NoError);
    // A dropped connection sets an error and leaves status 0, as no HTTP answer came back.
    QCOMPARE(courses.status, 0);
  } else if (mode == QLatin1String("truncate")) {
    // A cut-short body shows as a network error or as fewer bytes than Content-Length; a missing
    // header reads as 0, so shortBody is then false. Either way the body must not parse as JSON.
    const bool shortBody = courses.body.size() < courses.header("Content-Length").toLongLong();
    QVERIFY(courses.error != QNetworkReply::NoError || shortBody);
    QVERIFY(QJsonDocument::fromJson(courses.body).isNull());
  } else if (mode == QLatin1String("tokens-invalid")) {
    // Sign-in still hands out a token in this mode; only using it fails.
    const QString token = site.signIn();
    QVERIFY(!token.isEmpty());
    const HttpAnswer mine = site.get(kNs + QStringLiteral("/my/courses"), DemoSite::bearer(token));
    QCOMPARE(mine.status, 401);
    QCOMPARE(mine.json().value(QLatin1String("code")).toString(), QStringLiteral("tn_app_token_invalid"));
    QCOMPARE(courses.status, 200);  // without a token all is well
  }
}

// A site restarted on the port of the one before it, in the same or another
// mode, listens at once: `./run` and the tests restart it that way after
// taking it down.
void TestDemoSite::restartOnTheSamePort_data() {
  QTest::addColumn<QStringList>("first");
  QTest::addColumn<QStringList>("second");
  const QStringList drop{QStringLiteral("--fault"), QStringLiteral("drop")};
  QTest::newRow("drop, then the normal site") << drop << QStringList();
  QTest::newRow("drop, then drop again") << drop << drop;
  QTest::newRow("the normal site, then drop") << QStringList() << drop;
  QTest::newRow("the normal site, then itself") << QStringList() << QStringList();
}

void TestDemoSite::restartOnTheSamePort() {
  QFETCH(QStringList, first);
  QFETCH(QStringList, second);
  QString port;
  {
    // The first site lives in its own block, so its destructor kills it before the second starts
    // on the same port.
    DemoSite site(first);
    QVERIFY(site.ok());
    port = QString::number(QUrl(site.base()).port());
    // Connections made and ended (dropped, or answered) before the restart.
    for (int i = 0; i < 3; ++i) site.get(QStringLiteral("/en/"));
  }
  // This --port comes after DemoSite's own --port 0 and must be the one used, as the port
  // comparison below checks.
  DemoSite again(second + QStringList{QStringLiteral("--port"), port});
  QVERIFY2(again.ok(), qPrintable(QStringLiteral("port ") + port + QStringLiteral(" still taken")));
  QCOMPARE(QUrl(again.base()).port(), port.toInt());
  const HttpAnswer home = again.get(QStringLiteral("/en/"));
  if (second.isEmpty())
    QCOMPARE(home.status, 200);
  else
    QVERIFY(home.error != QNetworkReply::NoError);
}

void TestDemoSite::catalogueAtScale() {
  // Asks for 400 courses, more than the standard catalogue, so copies fill the rest.
  DemoSite site({QStringLiteral("--catalogue-size"), QStringLiteral("400")});
  QVERIFY(site.ok());
  const QJsonArray courses = site.get(kNs + QStringLiteral("/courses")).json().value(QLatin1String("courses")).toArray();
  QCOMPARE(courses.size(), 400);
  QSet<int> ids;
  for (const QJsonValue &c : courses) ids.insert(c.toObject().value(QLatin1String("id")).toInt());
  // All 400 ids must be distinct.
  QCOMPARE(ids.size(), 400);
  // A copy opens as its original.
  const QJsonObject last = courses.last().toObject();
  const int id = last.value(QLatin1String("id")).toInt();
  QVERIFY(id > 1000);
  const HttpAnswer one = site.get(kNs + QStringLiteral("/courses/") + QString::number(id));
  QCOMPARE(one.status, 200);
  // A copy's id modulo 1000 is the id of the course it copies, so 1103 opens as course 103.
  QCOMPARE(one.json().value(QLatin1String("course")).toObject().value(QLatin1String("id")).toInt(), id % 1000);
}

// Runs with a core application object only, which is enough for QProcess and the network event
// loops.
QTEST_GUILESS_MAIN(TestDemoSite)
#include "tst_demo_site.moc"
