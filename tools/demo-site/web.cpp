// The public website: pages, the certificate check, the posts endpoint, the
// chat service and the browser sign-in.
#include "mustache.h"
#include "site.h"

#include "HomePageGenerator.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <cctype>
#include <cmath>
#include <cstring>

namespace demo {

namespace {

// Name of the browser session cookie: cookieUser reads it from the Cookie header, and
// handleWpLogin sets it on sign-in and clears it on logout.
const char *kCookie = "wordpress_logged_in_tavelin";

// A missing key or a value of another type gives an empty string here, and num gives 0 in the same
// cases; callers such as the category filter and the checkout lookup treat 0 as "none".
QString str(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toString(); }
int num(const QJsonObject &o, const char *key) { return o.value(QLatin1String(key)).toInt(); }

// get_param_value yields an empty string for an absent parameter, so absence and an empty value
// look the same here; callers use has_param where presence itself matters.
QString param(const httplib::Request &req, const char *name) { return fromStd(req.get_param_value(name)); }

// Copies at most n leading elements and returns shorter arrays whole; with three instructors and n
// = 4, all three come back.
QJsonArray firstOf(const QJsonArray &a, int n) {
  QJsonArray out;
  for (int i = 0; i < a.size() && i < n; ++i) out.append(a[i]);
  return out;
}

// US-English grouping, with no decimals for whole numbers and two otherwise: 1250 gives "1,250"
// and 99.5 gives "99.50".
QString thousands(double v) {
  QLocale en(QLocale::English, QLocale::UnitedStates);
  return en.toString(v, 'f', v == std::floor(v) ? 0 : 2);
}

// Site addresses go out percent-encoded with lower-case hex, as WordPress
// writes its Arabic slugs.
QString encodePath(const QString &path) {
  // Works byte by byte over the UTF-8 form, so each byte of a multi-byte character gets its own
  // escape; a two-byte Arabic letter becomes two %xx groups.
  QString out;
  for (const char ch : path.toUtf8()) {
    const auto b = static_cast<unsigned char>(ch);
    // Letters, digits and the listed characters pass through unchanged. Because '%' is among them,
    // an already-encoded path is not encoded twice, and query separators survive. Any other byte
    // becomes two lower-case hex digits, so a space (32) becomes "%20".
    if (std::isalnum(b) || std::strchr("/-._~?=&:%+", b)) out += QLatin1Char(static_cast<char>(b));
    else out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0'));
  }
  return out;
}

}  // namespace

// Returns a copy of the account, so callers hold no pointer into accounts_. It reads cookies_ and
// accounts_, so it runs under mutex_ through the handlers that installWeb wraps.
std::optional<Account> Site::cookieUser(const Req &req) const {
  const std::string cookies = req.get_header_value("Cookie");
  const std::string key = std::string(kCookie) + "=";
  // Finds the first "name=" in the header. The value runs to the next ';' or to the end, so "a=1;
  // NAME=xyz; b=2" yields "xyz".
  const size_t at = cookies.find(key);
  if (at == std::string::npos) return std::nullopt;
  const size_t end = cookies.find(';', at);
  const QString value = fromStd(cookies.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size()));
  auto it = cookies_.find(value);
  // An unknown session id, or one whose user id no longer resolves to an account, counts as signed
  // out.
  if (it == cookies_.end()) return std::nullopt;
  if (const Account *a = account(*it)) return *a;
  return std::nullopt;
}

QString Site::priceText(const QJsonObject &price, Lang lang) const {
  // is_free wins over any amount. USD puts a dollar sign before the amount in English and a word
  // after it in Arabic; every other currency is shown as Egyptian pounds. A current price of 1500
  // USD reads "$1,500" in English.
  if (price.value(QLatin1String("is_free")).toBool()) return tr(lang, "مجاناً", "Free");
  const QString currency = str(price, "currency");
  const QString amount = thousands(price.value(QLatin1String("current")).toDouble());
  if (currency == QLatin1String("USD")) return lang == Lang::en ? QStringLiteral("$") + amount : amount + QStringLiteral(" دولار");
  return lang == Lang::en ? QStringLiteral("EGP ") + amount : amount + QStringLiteral(" ج.م");
}

QJsonObject Site::courseCard(const QJsonObject &c, Lang lang) const {
  const QJsonObject price = c.value(QLatin1String("price")).toObject();
  const QJsonObject dur = c.value(QLatin1String("duration")).toObject();
  // The English title and excerpt are used only when their _en keys exist; otherwise the Arabic
  // text is shown on English pages too. The rating average is copied unchanged, and the student
  // count goes through thousands.
  QJsonObject card{{QStringLiteral("id"), num(c, "id")},
                   {QStringLiteral("title"), lang == Lang::en && c.contains(QLatin1String("title_en")) ? str(c, "title_en") : str(c, "title")},
                   {QStringLiteral("excerpt"), lang == Lang::en && c.contains(QLatin1String("excerpt_en")) ? str(c, "excerpt_en") : str(c, "excerpt")},
                   {QStringLiteral("link"), str(c, "link")},
                   {QStringLiteral("image"), str(c, "image")},
                   {QStringLiteral("price"), priceText(price, lang)},
                   {QStringLiteral("hours"), num(dur, "hours")},
                   {QStringLiteral("students"), thousands(num(c, "students_count"))},
                   {QStringLiteral("rating"), c.value(QLatin1String("rating")).toObject().value(QLatin1String("average"))},
                   {QStringLiteral("buy_url"), str(price, "buy_url")}};
  // The struck-through regular price is added only when the price carries a "sale" key, whatever
  // that key's value is.
  if (price.contains(QLatin1String("sale")))
    card.insert(QStringLiteral("old_price"), thousands(price.value(QLatin1String("regular")).toDouble()));
  const QJsonArray cats = c.value(QLatin1String("categories")).toArray();
  // Only the course's first category id labels the card; courses without categories get no label.
  if (!cats.isEmpty())
    card.insert(QStringLiteral("category"), localised(c_.category(cats[0].toInt()).value(QLatin1String("name")), lang));
  return card;
}

// Renders in two passes. The page template is rendered first, and its HTML is inserted as
// "content" so the layout can wrap it. Both passes see the same data: site settings, base,
// language, direction and the localised path table.
void Site::sendPage(const Req &req, Res &res, const QString &templateName, QJsonObject data, Lang lang,
                    const QString &arPath, const QString &enPath, int status) {
  const QJsonObject site = localised(c_.site, lang).toObject();
  data.insert(QStringLiteral("site"), site);
  data.insert(QStringLiteral("base"), fromStd(baseOf(req)));
  data.insert(QStringLiteral("lang"), langCode(lang));
  data.insert(QStringLiteral("dir"), lang == Lang::en ? QStringLiteral("ltr") : QStringLiteral("rtl"));
  data.insert(QStringLiteral("is_en"), lang == Lang::en);
  data.insert(QStringLiteral("home_path"), lang == Lang::en ? QStringLiteral("/en/") : QStringLiteral("/"));
  data.insert(QStringLiteral("courses_path"), lang == Lang::en ? QStringLiteral("/en-courses/") : QStringLiteral("/courses/"));
  // The language switcher targets the same page in the other language: English pages link to
  // arPath and Arabic pages to enPath.
  data.insert(QStringLiteral("other_lang_path"), encodePath(lang == Lang::en ? arPath : enPath));
  QJsonObject paths;
  // Builds the path map "p", from page key to its encoded address in the current language, so
  // templates link by key and not by address.
  for (const QJsonValue &v : c_.site.value(QLatin1String("pages")).toArray()) {
    const QJsonObject page = v.toObject();
    paths.insert(str(page, "key"), encodePath(str(page, lang == Lang::en ? "en" : "ar")));
  }
  // Inserted after the loop, so it replaces any page-table entry with the lostPassword key.
  paths.insert(QStringLiteral("lostPassword"), QStringLiteral("/wp-login.php?action=lostpassword"));
  data.insert(QStringLiteral("p"), paths);
  data.insert(QStringLiteral("year"), QDate::currentDate().year());
  QJsonArray cats;
  for (const QJsonValue &v : c_.categories) {
    const QJsonObject cat = v.toObject();
    cats.append(QJsonObject{{QStringLiteral("id"), num(cat, "id")},
                            {QStringLiteral("name"), localised(cat.value(QLatin1String("name")), lang)}});
  }
  data.insert(QStringLiteral("menu_categories"), cats);
  // A signed-in visitor is exposed to templates only by display name; without a valid cookie
  // "user" is absent.
  if (auto user = cookieUser(req))
    data.insert(QStringLiteral("user"), QJsonObject{{QStringLiteral("name"), user->displayName}});
  // Pages that set their own body_class keep it; every other page uses the template name.
  if (!data.contains(QLatin1String("body_class"))) data.insert(QStringLiteral("body_class"), templateName);
  // Partials resolve by name plus ".html" from the same template store as the pages.
  auto partials = [this](const QString &name) { return c_.tmpl(name + QStringLiteral(".html")); };
  const QString body = renderTemplate(c_.tmpl(templateName + QStringLiteral(".html")), data, partials);
  data.insert(QStringLiteral("content"), body);
  QString html = renderTemplate(c_.tmpl(QStringLiteral("layout.html")), data, partials);
  // Any literal {{base}} still present in the rendered HTML, for example inside content text that
  // was inserted as a value, becomes the request's scheme and host.
  html.replace(QLatin1String("{{base}}"), fromStd(baseOf(req)));
  res.status = status;
  res.set_content(html.toStdString(), "text/html; charset=UTF-8");
}

// Routes by path in a fixed order, and the first match answers: benchmark home, site-map pages,
// catalogue, course or course item, certificate, login, checkout, articles, then 404. A site-map
// page therefore shadows any later route at the same address.
void Site::handlePage(const Req &req, Res &res) {
  const QString path = pathDecode(req.path);
  if (o_.benchHome && (path == QLatin1String("/") || path == QLatin1String("/en/"))) {
    // Generated once; its links point at this site rather than the real one.
    static const QByteArray page = tavelin::bench::generateHomePage();
    QByteArray body = page;
    // Absolute links to the live host are rewritten per request to this server's base, so a copy
    // is edited and the cached page stays unchanged.
    body.replace("https://tavelininstitute.com", QByteArray::fromStdString(baseOf(req)));
    res.set_content(body.toStdString(), "text/html; charset=UTF-8");
    return;
  }
  // Only "lang=en" selects English, and any other value means Arabic. This matters only where the
  // address itself does not fix the language.
  const Lang asked = param(req, "lang") == QLatin1String("en") ? Lang::en : Lang::ar;

  // The pages of the site map, each at its Arabic and English address.
  for (const QJsonValue &v : c_.site.value(QLatin1String("pages")).toArray()) {
    const QJsonObject page = v.toObject();
    const QString ar = str(page, "ar"), en = str(page, "en");
    if (path != ar && path != en) continue;
    // A page whose Arabic and English addresses are the same takes the language from the query.
    // Otherwise the matched address decides: with "/x/" and "/en-x/", "/en-x/" is English whatever
    // ?lang says.
    const Lang lang = ar == en ? asked : (path == en ? Lang::en : Lang::ar);
    const QString key = str(page, "key");
    QJsonObject data = localised(page.value(QLatin1String("data")), lang).toObject();
    data.insert(QStringLiteral("title"), localised(page.value(QLatin1String("title")), lang));
    data.insert(QStringLiteral("body_class"), QStringLiteral("page-") + key);
    if (key == QLatin1String("home")) {
      QJsonObject home = localised(c_.home, lang).toObject();
      QJsonArray courses;
      // Featured ids that match no course are skipped silently.
      for (const QJsonValue &id : c_.home.value(QLatin1String("featured_courses")).toArray())
        if (const QJsonObject *c = c_.course(id.toInt())) courses.append(courseCard(*c, lang));
      home.insert(QStringLiteral("courses"), courses);
      QJsonArray tracks;
      // Each track's count is the number of courses that list that category id anywhere in their
      // categories, so one course can count toward several tracks.
      for (const QJsonValue &cv : c_.categories) {
        const QJsonObject cat = cv.toObject();
        int count = 0;
        for (const QJsonValue &c : c_.courses)
          if (c.toObject().value(QLatin1String("categories")).toArray().contains(cat.value(QLatin1String("id")))) ++count;
        QJsonObject t = localised(cat, lang).toObject();
        t.insert(QStringLiteral("count"), count);
        tracks.append(t);
      }
      home.insert(QStringLiteral("tracks"), tracks);
      home.insert(QStringLiteral("instructors"), localised(firstOf(c_.instructors, 4), lang));
      home.insert(QStringLiteral("testimonials"), localised(firstOf(c_.testimonials, 4), lang));
      home.insert(QStringLiteral("photos"), localised(firstOf(c_.gallery, 6), lang));
      // Keys from the home content overwrite page data of the same name.
      for (auto it = home.begin(); it != home.end(); ++it) data.insert(it.key(), it.value());
    } else if (key == QLatin1String("instructors")) {
      data.insert(QStringLiteral("people"), localised(c_.instructors, lang));
    } else if (key == QLatin1String("board")) {
      data.insert(QStringLiteral("people"), localised(c_.board, lang));
    } else if (key == QLatin1String("testimonials")) {
      data.insert(QStringLiteral("reviews"), localised(c_.testimonials, lang));
    } else if (key == QLatin1String("gallery")) {
      data.insert(QStringLiteral("photos"), localised(c_.gallery, lang));
    } else if (key == QLatin1String("library")) {
      QJsonArray lead, rest;
      for (const QJsonValue &b : c_.books)
        (b.toObject().value(QLatin1String("featured")).toBool() ? lead : rest).append(localised(b, lang));
      data.insert(QStringLiteral("lead_books"), lead);
      data.insert(QStringLiteral("books"), rest);
    } else if (key == QLatin1String("verify")) {
      // Each view of the verification page mints a fresh nonce and records its language.
      // handleAjax refuses lookups whose nonce is not in this map, and it answers in the language
      // recorded here.
      const QString nonce = randomToken(5);
      nonces_.insert(nonce, lang);
      data.insert(QStringLiteral("nonce"), nonce);
    } else if (key == QLatin1String("lostPassword")) {
      // True when "checkemail" is present at all, whatever its value.
      data.insert(QStringLiteral("sent"), req.has_param("checkemail"));
    }
    sendPage(req, res, str(page, "template"), data, lang, ar, en);
    return;
  }

  // The course catalogue, all of it or one category.
  if (path == QLatin1String("/courses/") || path == QLatin1String("/en-courses/")) {
    // /en-courses/ always renders English; /courses/ follows ?lang.
    const Lang lang = path == QLatin1String("/en-courses/") ? Lang::en : asked;
    // A missing or non-numeric category gives 0, which disables the filter below.
    const int category = param(req, "tutor-course-filter-category").toInt();
    QJsonArray cards;
    for (const QJsonValue &v : c_.courses) {
      const QJsonObject c = v.toObject();
      if (category && !c.value(QLatin1String("categories")).toArray().contains(category)) continue;
      cards.append(courseCard(c, lang));
    }
    QJsonObject data{{QStringLiteral("courses"), cards}, {QStringLiteral("body_class"), QStringLiteral("post-type-archive-courses")}};
    // If the lookup gives an empty object, the page is titled as the whole catalogue; otherwise it
    // takes the category's localised name.
    const QJsonObject cat = c_.category(category);
    data.insert(QStringLiteral("title"), cat.isEmpty() ? tr(lang, "كل الدورات", "All courses")
                                                       : localised(cat.value(QLatin1String("name")), lang).toString());
    sendPage(req, res, QStringLiteral("courses"), data, lang, QStringLiteral("/courses/"), QStringLiteral("/en-courses/"));
    return;
  }

  // Group 1 is the course slug. The optional groups 2 and 3 are an item type and an item slug:
  // "/courses/intro/lesson/first-steps/" gives ("intro", "lesson", "first-steps"), and
  // "/courses/intro/" gives only "intro".
  static const QRegularExpression courseRe(QStringLiteral("^/courses/([^/]+)/(?:([a-z-]+)/([^/]+)/)?$"));
  if (const auto m = courseRe.match(path); m.hasMatch()) {
    // An unknown slug, or an item that matches nothing below, falls through to the later routes
    // and ends at the 404 page.
    if (const QJsonObject *c = c_.courseBySlug(m.captured(1))) {
      const Lang lang = asked;
      QJsonObject card = courseCard(*c, lang);
      QJsonObject data{{QStringLiteral("course"), card}, {QStringLiteral("title"), card.value(QLatin1String("title"))}};
      const QString self = QStringLiteral("/courses/") + m.captured(1) + QLatin1Char('/');
      if (m.captured(2).isEmpty()) {
        data.insert(QStringLiteral("content_html"), str(*c, "content_html"));
        data.insert(QStringLiteral("curriculum"), c->value(QLatin1String("curriculum")));
        data.insert(QStringLiteral("body_class"), QStringLiteral("single-courses"));
        // The Arabic address is the bare course path and the English one adds ?lang=en, so the
        // switcher works on one shared address.
        sendPage(req, res, QStringLiteral("course"), data, lang, self, self + QStringLiteral("?lang=en"));
        return;
      }
      // Items are matched by the "/type/slug/" suffix of their link; the first match wins.
      for (const QJsonObject &it : c_.items(num(*c, "id"))) {
        if (!str(it, "link").endsWith(QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(3) + QLatin1Char('/')))
          continue;
        data.insert(QStringLiteral("item"), it);
        data.insert(QStringLiteral("title"), str(it, "title"));
        data.insert(QStringLiteral("body_class"), QStringLiteral("tutor-") + str(it, "type"));
        // Quiz data is attached when the item's id is also a quiz id.
        if (const QJsonObject *quiz = c_.quiz(num(it, "id"))) data.insert(QStringLiteral("quiz"), *quiz);
        // req.path carries no query, so the other-language link points back to this item's plain
        // address.
        sendPage(req, res, QStringLiteral("item"), data, lang, req.path.c_str(), req.path.c_str());
        return;
      }
    }
  }

  static const QRegularExpression certRe(QStringLiteral("^/certificate/([a-z0-9-]+)/$"));
  if (const auto m = certRe.match(path); m.hasMatch()) {
    // The number comes from the address, upper-cased and not looked up in any records:
    // "/certificate/abc-123/" shows "ABC-123".
    QJsonObject data{{QStringLiteral("number"), m.captured(1).toUpper()},
                     {QStringLiteral("title"), tr(asked, "شهادة إتمام", "Certificate of completion")}};
    sendPage(req, res, QStringLiteral("certificate"), data, asked, req.path.c_str(), req.path.c_str());
    return;
  }

  if (path == QLatin1String("/login/")) {
    // "tab=register" opens the register form, and any "failed" parameter shows the error that the
    // sign-in POST redirect asks for.
    QJsonObject data{{QStringLiteral("register"), param(req, "tab") == QLatin1String("register")},
                     {QStringLiteral("failed"), req.has_param("failed")},
                     {QStringLiteral("title"), tr(asked, "حسابي", "My account")}};
    sendPage(req, res, QStringLiteral("login"), data, asked, QStringLiteral("/login/"), QStringLiteral("/login/?lang=en"));
    return;
  }

  if (path == QLatin1String("/checkout/")) {
    QJsonObject data{{QStringLiteral("title"), tr(asked, "إتمام الشراء", "Checkout")}};
    // Every course whose product id equals add-to-cart overwrites "course", so the last match is
    // shown. A missing id gives 0, and the "&& product" test makes 0 match nothing.
    const int product = param(req, "add-to-cart").toInt();
    for (const QJsonValue &v : c_.courses)
      if (v.toObject().value(QLatin1String("price")).toObject().value(QLatin1String("product_id")).toInt() == product && product)
        data.insert(QStringLiteral("course"), courseCard(v.toObject(), asked));
    sendPage(req, res, QStringLiteral("checkout"), data, asked, QStringLiteral("/checkout/"), QStringLiteral("/checkout/?lang=en"));
    return;
  }

  // Articles live at the site root under their slug.
  for (const QJsonValue &v : c_.posts) {
    const QJsonObject post = v.toObject();
    if (path != QLatin1Char('/') + str(post, "slug") + QLatin1Char('/')) continue;
    // An article's language comes from its own lang field, not from the query.
    const Lang lang = str(post, "lang") == QLatin1String("en") ? Lang::en : Lang::ar;
    QJsonObject data{{QStringLiteral("post"), post}, {QStringLiteral("title"), str(post, "title")},
                     {QStringLiteral("body_class"), QStringLiteral("single-post")}};
    sendPage(req, res, QStringLiteral("post"), data, lang, req.path.c_str(), req.path.c_str());
    return;
  }

  QJsonObject data{{QStringLiteral("title"), tr(asked, "الصفحة مش موجودة", "Page not found")},
                   {QStringLiteral("body_class"), QStringLiteral("error404")}};
  // Unmatched paths get the 404 page in the asked language, with the language switch pointing to
  // the two home pages.
  sendPage(req, res, QStringLiteral("404"), data, asked, QStringLiteral("/"), QStringLiteral("/en/"), 404);
}

// Dispatches on "action" for both GET and POST: app hand-off, logout, activation, then the form
// sign-in on POST, and the page table otherwise.
void Site::handleWpLogin(const Req &req, Res &res) {
  const QString action = param(req, "action");
  const QString base = fromStd(baseOf(req));
  const Lang lang = param(req, "lang") == QLatin1String("en") ? Lang::en : Lang::ar;
  if (action == QLatin1String("tn_app_session")) {
    // The one-time address handed to the app: sign the browser in, then go on.
    auto it = webKeys_.find(param(req, "key"));
    // Unknown and expired keys both get a 403 "link expired" page; an expired key is removed on
    // this visit.
    if (it == webKeys_.end() || it->expiresMs < QDateTime::currentMSecsSinceEpoch()) {
      if (it != webKeys_.end()) webKeys_.erase(it);
      QJsonObject data{{QStringLiteral("title"), tr(lang, "الرابط انتهى", "Link expired")},
                       {QStringLiteral("expired"), true}};
      sendPage(req, res, QStringLiteral("login"), data, lang, QStringLiteral("/login/"), QStringLiteral("/login/?lang=en"), 403);
      return;
    }
    // Copied before erase, which invalidates the iterator. Erasing first makes the key single-use,
    // so a second visit with the same key fails.
    const WebSessionKey key = *it;
    webKeys_.erase(it);
    // A new 20-byte session id maps to the key's user. The cookie has no Max-Age, so the browser
    // keeps it only for its session; the stored redirect is used as given.
    const QString sid = randomToken(20);
    cookies_.insert(sid, key.userId);
    res.set_header("Set-Cookie", std::string(kCookie) + "=" + sid.toStdString() + "; Path=/; HttpOnly; SameSite=Lax");
    res.set_redirect(key.redirect.toStdString(), 302);
    return;
  }
  if (action == QLatin1String("logout")) {
    // Max-Age=0 tells the browser to drop the cookie, then it is sent to the site root.
    res.set_header("Set-Cookie", std::string(kCookie) + "=deleted; Path=/; Max-Age=0");
    res.set_redirect((base + QStringLiteral("/")).toStdString(), 302);
    return;
  }
  if (action == QLatin1String("tn_activate")) {
    // Stands in for the link of the activation e-mail.
    if (Account *a = accountByLogin(param(req, "login"))) a->verified = true;
    res.set_redirect((base + QStringLiteral("/login/?activated=1")).toStdString(), 302);
    return;
  }
  if (req.method == "POST") {
    // The site's own sign-in form.
    Account *a = accountByLogin(param(req, "log").trimmed());
    // An unknown login, an unverified account and a wrong password all give the same redirect, so
    // the page cannot tell which one failed.
    if (!a || !a->verified || hashPassword(param(req, "pwd"), a->salt) != a->hash) {
      res.set_redirect((base + QStringLiteral("/login/?failed=1")).toStdString(), 302);
      return;
    }
    const QString sid = randomToken(20);
    cookies_.insert(sid, a->id);
    res.set_header("Set-Cookie", std::string(kCookie) + "=" + sid.toStdString() + "; Path=/; HttpOnly; SameSite=Lax");
    QString to = param(req, "redirect_to");
    // redirect_to is kept only if it begins with this site's base and a slash. With base B,
    // "B/courses/" is kept, while a bare "/courses/" or another host becomes "B/".
    if (!to.startsWith(base + QLatin1Char('/'))) to = base + QStringLiteral("/");
    res.set_redirect(to.toStdString(), 302);
    return;
  }
  handlePage(req, res);  // lost password and the rest: the page table
}

void Site::handleAjax(const Req &req, Res &res) {
  const std::string base = baseOf(req);
  const QString action = param(req, "action");
  // Any action except certificate verification gets 400 with the body "0".
  if (action != QLatin1String("verify_certificate")) {
    res.status = 400;
    res.set_content("0", "text/html; charset=UTF-8");
    return;
  }
  auto nonce = nonces_.find(param(req, "nonce"));
  // A nonce not handed out by the verification page gets a 403. Its message is bilingual because
  // no language is known without the nonce. Matched nonces stay in the map and can be reused.
  if (nonce == nonces_.end()) {
    sendJson(res, 403,
             QJsonObject{{QStringLiteral("success"), false},
                         {QStringLiteral("data"),
                          QJsonObject{{QStringLiteral("message"),
                                       QStringLiteral("انتهت صلاحية الصفحة، حدّثها وحاول تاني. / The page has expired, "
                                                      "reload it and try again.")}}}},
             base);
    return;
  }
  // Replies use the language of the page that issued the nonce, not the request's.
  const Lang lang = *nonce;
  const QString number = param(req, "certificate_number").trimmed();
  for (const QJsonValue &v : c_.certificates) {
    const QJsonObject cert = v.toObject();
    // An empty number never matches; the comparison ignores case. Certificates from the content
    // are searched before earned ones.
    if (number.isEmpty() || str(cert, "certificate_number").compare(number, Qt::CaseInsensitive) != 0) continue;
    sendJson(res, 200, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), localised(cert, lang)}}, base);
    return;
  }
  // Certificates earned in the demo during this run are genuine too.
  for (auto u = enrolments_.begin(); u != enrolments_.end(); ++u) {
    for (auto e = u->begin(); e != u->end(); ++e) {
      if (number.isEmpty() || e->certificateNumber.compare(number, Qt::CaseInsensitive) != 0) continue;
      // A missing account or course leaves the matching fields empty instead of failing the
      // lookup.
      const Account *a = account(u.key());
      const QJsonObject *c = c_.course(e.key());
      QJsonObject data{{QStringLiteral("certificate_number"), e->certificateNumber},
                       {QStringLiteral("name_ar"), a ? a->displayName : QString()},
                       {QStringLiteral("name_en"), a ? a->firstName + QLatin1Char(' ') + a->lastName : QString()},
                       {QStringLiteral("specialization"), c ? str(*c, "title") : QString()}};
      sendJson(res, 200, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), data}}, base);
      return;
    }
  }
  // An unknown number is still HTTP 200, with success false and a localised message.
  sendJson(res, 200,
           QJsonObject{{QStringLiteral("success"), false},
                       {QStringLiteral("data"),
                        QJsonObject{{QStringLiteral("message"),
                                     tr(lang, "رقم الشهادة ده مش مسجل عندنا. راجع الرقم وحاول تاني.",
                                        "This certificate number is not in our records. Check it and try again.")}}}},
           base);
}

void Site::handlePosts(const Req &req, Res &res) {
  const std::string base = baseOf(req);
  // Defaults are 10 per page and page 1. A non-numeric value becomes 0 and is rejected below, and
  // the error text names per_page even when page is at fault.
  int perPage = 10, page = 1;
  if (req.has_param("per_page")) perPage = param(req, "per_page").toInt();
  if (req.has_param("page")) page = param(req, "page").toInt();
  if (perPage < 1 || perPage > 100 || page < 1) {
    sendJson(res, 400,
             QJsonObject{{QStringLiteral("code"), QStringLiteral("rest_invalid_param")},
                         {QStringLiteral("message"), QStringLiteral("Invalid parameter(s): per_page")},
                         {QStringLiteral("data"),
                          QJsonObject{{QStringLiteral("status"), 400},
                                      {QStringLiteral("params"),
                                       QJsonObject{{QStringLiteral("per_page"),
                                                    QStringLiteral("per_page must be between 1 (inclusive) and 100 (inclusive)")}}}}}},
             base);
    return;
  }
  // _embed alone (or "1") embeds everything; otherwise a list of relations.
  const bool embed = req.has_param("_embed");
  // "_embed" alone or "_embed=1" embeds every relation, and "_embed=author" embeds only the
  // author; without "_embed", embedded() is false for all.
  const QStringList wanted = param(req, "_embed").split(QLatin1Char(','), Qt::SkipEmptyParts);
  auto embedded = [&](const char *rel) {
    return embed && (wanted.isEmpty() || wanted.contains(QLatin1String("1")) || wanted.contains(QLatin1String(rel)));
  };
  const int total = static_cast<int>(c_.posts.size());
  auto postObject = [&](const QJsonObject &p) {
    // Post addresses are written with a {{base}} placeholder, and sendJson is handed the request's
    // base with the body.
    const QString link = QStringLiteral("{{base}}/") + str(p, "slug") + QLatin1Char('/');
    const QJsonObject media = p.value(QLatin1String("featured_media")).toObject();
    // date, date_gmt and modified all repeat the post's single date; author is fixed at 1 and
    // categories at [1].
    QJsonObject o{{QStringLiteral("id"), num(p, "id")},
                  {QStringLiteral("date"), str(p, "date")},
                  {QStringLiteral("date_gmt"), str(p, "date")},
                  {QStringLiteral("guid"), QJsonObject{{QStringLiteral("rendered"), QStringLiteral("{{base}}/?p=%1").arg(num(p, "id"))}}},
                  {QStringLiteral("modified"), str(p, "date")},
                  {QStringLiteral("slug"), str(p, "slug")},
                  {QStringLiteral("status"), QStringLiteral("publish")},
                  {QStringLiteral("type"), QStringLiteral("post")},
                  {QStringLiteral("link"), link},
                  {QStringLiteral("title"), QJsonObject{{QStringLiteral("rendered"), str(p, "title")}}},
                  {QStringLiteral("content"), QJsonObject{{QStringLiteral("rendered"), str(p, "content")}, {QStringLiteral("protected"), false}}},
                  {QStringLiteral("excerpt"), QJsonObject{{QStringLiteral("rendered"), str(p, "excerpt")}, {QStringLiteral("protected"), false}}},
                  {QStringLiteral("author"), 1},
                  {QStringLiteral("featured_media"), media.isEmpty() ? 0 : num(media, "id")},
                  {QStringLiteral("comment_status"), QStringLiteral("closed")},
                  {QStringLiteral("categories"), QJsonArray{1}},
                  {QStringLiteral("tags"), QJsonArray()}};
    if (embed) {
      QJsonObject e;
      if (embedded("author"))
        e.insert(QStringLiteral("author"),
                 QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                        {QStringLiteral("name"), localised(c_.site.value(QLatin1String("name")), Lang::ar)},
                                        {QStringLiteral("link"), QStringLiteral("{{base}}/author/admin/")}}});
      if (embedded("wp:featuredmedia") && !media.isEmpty()) {
        QJsonObject m = media;
        // m is a copy, so removing the id leaves the post's own featured_media untouched.
        if (m.contains(QLatin1String("code"))) m.remove(QStringLiteral("id"));  // a media item the visitor may not see
        e.insert(QStringLiteral("wp:featuredmedia"), QJsonArray{m});
      }
      o.insert(QStringLiteral("_embedded"), e);
    }
    return o;
  };
  // One post by its id (/wp-json/wp/v2/posts/ID), whatever its page.
  if (req.matches.size() > 1 && req.matches[1].matched) {
    const int id = QString::fromStdString(req.matches[1].str()).toInt();
    for (const QJsonValue &each : c_.posts) {
      if (num(each.toObject(), "id") == id) {
        sendJson(res, 200, postObject(each.toObject()), base);
        return;
      }
    }
    sendError(res, 404, QStringLiteral("rest_post_invalid_id"), QStringLiteral("Invalid post ID."), base);
    return;
  }
  // Page 1 is always allowed, so zero posts give an empty list. With 25 posts and 10 per page,
  // page 3 starts at 20 and is served; page 4 would start at 30 and is refused.
  if (page > 1 && (page - 1) * perPage >= total) {
    sendError(res, 400, QStringLiteral("rest_post_invalid_page_number"),
              QStringLiteral("The page number requested is larger than the number of pages available."), base);
    return;
  }
  QJsonArray out;
  // Slices the range [(page-1)*perPage, page*perPage), clipped to total.
  for (int i = (page - 1) * perPage; i < total && i < page * perPage; ++i)
    out.append(postObject(c_.posts[i].toObject()));
  res.set_header("X-WP-Total", std::to_string(total));
  // Ceiling division: 25 posts at 10 per page gives 3 pages, and zero posts gives 0.
  res.set_header("X-WP-TotalPages", std::to_string((total + perPage - 1) / perPage));
  sendJson(res, 200, out, base);
}

void Site::handleChat(const Req &req, Res &res) {
  const std::string base = baseOf(req);
  QJsonObject body;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body));
  // Anything other than a JSON object, including an empty body, is refused with 400.
  if (!doc.isObject()) {
    sendError(res, 400, QStringLiteral("rest_invalid_json"), QStringLiteral("Invalid JSON body passed."), base);
    return;
  }
  body = doc.object();
  const Lang lang = body.value(QLatin1String("lang")).toString() == QLatin1String("en") ? Lang::en : Lang::ar;
  // A filled honeypot gets an ordinary 200 reply with empty text.
  if (!body.value(QLatin1String("hp")).toString().isEmpty()) {  // the honeypot field: a robot
    sendJson(res, 200, QJsonObject{{QStringLiteral("text"), QString()}}, base);
    return;
  }
  const QString q = body.value(QLatin1String("q")).toString().trimmed();
  const QString lower = q.toLower();
  // A client-supplied intent skips both keyword searches below.
  QString intent = body.value(QLatin1String("intent")).toString();
  const QJsonObject intents = c_.chat.value(QLatin1String("intents")).toObject();

  // Courses named in the question: every course whose keywords appear in it.
  QJsonArray cards;
  // Each card reuses courseCard for the localised title, link and price, then adds a localised
  // hours line and the buy link.
  auto addCard = [&](const QJsonObject &c) {
    const QJsonObject card = courseCard(c, lang);
    const QJsonObject price = c.value(QLatin1String("price")).toObject();
    const QString meta = tr(lang, "%1 ساعة · أونلاين · شهادة معتمدة", "%1 hours · online · certified").arg(card.value(QLatin1String("hours")).toInt());
    cards.append(QJsonObject{{QStringLiteral("title"), card.value(QLatin1String("title"))},
                             {QStringLiteral("url"), card.value(QLatin1String("link"))},
                             {QStringLiteral("price"), card.value(QLatin1String("price"))},
                             {QStringLiteral("meta"), meta},
                             {QStringLiteral("buy"), str(price, "buy_url")}});
  };
  if (intent.isEmpty() && !q.isEmpty()) {
    // Keywords match as case-insensitive substrings of the question. A course is added once, at
    // its first matching keyword, in catalogue order.
    for (const QJsonValue &v : c_.courses) {
      const QJsonObject c = v.toObject();
      for (const QJsonValue &k : c.value(QLatin1String("keywords")).toArray())
        if (lower.contains(k.toString().toLower())) {
          addCard(c);
          break;
        }
      // Checked after each course, so at most three cards are collected.
      if (cards.size() >= 3) break;
    }
    if (!cards.isEmpty()) intent = QStringLiteral("course");
  }
  if (intent.isEmpty()) {
    // Intents are tried in the JSON object's key order, which is sorted by key, and the first
    // intent with a matching keyword wins.
    for (auto it = intents.begin(); it != intents.end() && intent.isEmpty(); ++it)
      for (const QJsonValue &k : it->toObject().value(QLatin1String("keywords")).toArray())
        if (!lower.isEmpty() && lower.contains(k.toString().toLower())) {
          intent = it.key();
          break;
        }
  }
  // An unknown intent, whether sent by the client or left empty, falls back to "fallback";
  // "course" reads the rule stored under "courses".
  if (!intents.contains(intent) && intent != QLatin1String("course")) intent = QStringLiteral("fallback");
  const QJsonObject rule =
      localised(intents.value(intent == QLatin1String("course") ? QStringLiteral("courses") : intent), lang).toObject();
  // The rule's own cards are used only when keyword matching found none.
  if (cards.isEmpty()) {
    for (const QJsonValue &id : rule.value(QLatin1String("cards")).toArray())
      if (const QJsonObject *c = c_.course(id.toInt())) addCard(*c);
  }
  QJsonArray links;
  for (const QJsonValue &l : rule.value(QLatin1String("links")).toArray()) {
    QJsonObject link = l.toObject();
    QString url = str(link, "url");
    // Site-relative links become encoded paths behind the {{base}} placeholder, while absolute
    // links pass unchanged.
    if (url.startsWith(QLatin1Char('/'))) url = QStringLiteral("{{base}}") + encodePath(url);
    link.insert(QStringLiteral("url"), url);
    links.append(link);
  }
  QJsonArray chips = rule.value(QLatin1String("chips")).toArray();
  // A rule without chips gets the default chips in the reply's language.
  if (chips.isEmpty()) chips = localised(c_.chat.value(QLatin1String("default_chips")), lang).toArray();
  QString text = str(rule, "text");
  // Course matches replace the rule's text with a fixed lead-in.
  if (intent == QLatin1String("course"))
    text = tr(lang, "لقيتلك الدورات دي عن سؤالك:", "Here is what I found for your question:");
  sendJson(res, 200,
           QJsonObject{{QStringLiteral("text"), text},
                       {QStringLiteral("links"), links},
                       {QStringLiteral("cards"), cards},
                       {QStringLiteral("chips"), chips}},
           base);
}

void Site::installWeb(httplib::Server &s) {
  // Wraps a member handler so it runs while holding mutex_. Every handler that touches the
  // in-memory state is registered through it, so requests see that state one at a time.
  auto locked = [this](void (Site::*m)(const Req &, Res &)) {
    return [this, m](const Req &req, Res &res) {
      std::lock_guard lock(mutex_);
      (this->*m)(req, res);
    };
  };
  s.Post("/wp-json/tn-chat/v1/ask", locked(&Site::handleChat));
  // The optional group captures a post id, which handlePosts reads from req.matches[1].
  s.Get(R"(/wp-json/wp/v2/posts(?:/(\d+))?)", locked(&Site::handlePosts));
  s.Post("/wp-admin/admin-ajax.php", locked(&Site::handleAjax));
  // Verification is accepted by GET and POST; its parameters come from the query or the form body.
  s.Get("/wp-admin/admin-ajax.php", locked(&Site::handleAjax));
  s.Get("/wp-login.php", locked(&Site::handleWpLogin));
  s.Post("/wp-login.php", locked(&Site::handleWpLogin));
  s.Get(R"(/wp-content/uploads/tn-art/([A-Za-z0-9_-]+)\.svg)", locked(&Site::handleArt));
  s.Get(R"(/wp-content/uploads/books/([A-Za-z0-9_-]+)\.pdf)", locked(&Site::handlePdf));
  // Files under this prefix are served straight from the media directory, and .webm gets its video
  // type.
  s.set_mount_point("/wp-content/uploads/tn-media", o_.mediaDir.toStdString());
  s.set_file_extension_and_mimetype_mapping("webm", "video/webm");
  // Not wrapped in the lock, because it reads no site state. It answers any API path that the
  // earlier routes did not claim.
  auto noRoute = [](const Req &req, Res &res) {
    sendError(res, 404, QStringLiteral("rest_no_route"), QStringLiteral("No route was found matching the URL and request method."),
              baseOf(req));
  };
  s.Get("/wp-json/.*", noRoute);
  s.Post("/wp-json/.*", noRoute);
  // Registered last as the catch-all for GET, so every earlier pattern gets its chance before the
  // page table.
  s.Get(".*", locked(&Site::handlePage));
}

}  // namespace demo
