/*
 * Builds the More tab's rows in the language of the moment and turns a tapped row's id into an
 * action. table() holds the rows as plain structs, and sections() flattens them into QVariant maps
 * for QML. actionFor() maps an id through pushRows, then webRows, then a fixed list of ids, and
 * activate() carries the result out on the router or through AppContext::openLink. setApp() ties
 * the profile card's properties to the model's session, and activate() does nothing until both the
 * app model and the router are set.
 */
#include "more/MoreMenu.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/Session.h"
#include "router/Contact.h"
#include "router/Router.h"
#include "site/SitePage.h"
#include "theme/Theme.h"

#include <QCoreApplication>

namespace tavelin::app {

namespace {

// Wraps the two char16_t literals as QStrings for L::pick, so every caller reads the current
// language rather than taking one as an argument.
QString pick(const char16_t *arabic, const char16_t *english)
{
    return L::pick(QString::fromUtf16(arabic), QString::fromUtf16(english));
}

// The site page and the web view's title of each row that opens one.
struct WebRow {
    // Must equal a Row::id in table(); actionFor compares the row id against it.
    const char16_t *id;
    SitePage page;
    const char16_t *titleAr;
    const char16_t *titleEn;
};

// Searched after pushRows, so an id listed in both would always push; the first matching entry
// wins.
constexpr WebRow webRows[] = {
    {u"becomeInstructor", SitePage::becomeInstructor, u"انضم كمحاضر", u"Join as a lecturer"},
    {u"about", SitePage::about, u"من نحن", u"About us"},
    {u"board", SitePage::board, u"مجلس الإدارة", u"Board of directors"},
    // The page title is shorter than the row's.
    {u"partnership", SitePage::partnership, u"الشراكات", u"Partnerships"},
    {u"services", SitePage::services, u"خدماتنا", u"Our services"},
    {u"privacy", SitePage::privacy, u"سياسة الخصوصية", u"Privacy policy"},
    {u"refund", SitePage::refund, u"سياسة الاسترداد", u"Refund policy"},
};

struct PushRow {
    const char16_t *id;
    Route::Kind kind;
};

// Each of these ids pushes Route::plain of its kind, with no id or payload.
constexpr PushRow pushRows[] = {
    {u"verify", Route::Kind::verify},           {u"library", Route::Kind::library},
    {u"articles", Route::Kind::articles},       {u"instructors", Route::Kind::instructors},
    {u"testimonials", Route::Kind::testimonials}, {u"gallery", Route::Kind::gallery},
    {u"login", Route::Kind::login},             {u"register", Route::Kind::registration},
};

// Follows the current language through pick, not the lang passed to actionFor, which only chooses
// the web rows' titles.
QString whatsappGreeting()
{
    return pick(u"السلام عليكم، أريد الاستفسار عن دورات المعهد.", u"Hello, I'd like to ask about the institute's courses.");
}

} // namespace

MoreMenu::MoreMenu(QObject *parent) : QObject(parent) {}

// Passing the model already set returns early, so signals fire only on a real change.
void MoreMenu::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Drops every connection from the previous session, so its userChanged no longer refreshes
    // this card.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_app = app;
    m_session = app ? &app->session() : nullptr;
    if (m_session)
        connect(m_session, &Session::userChanged, this, &MoreMenu::profileChanged);
    Q_EMIT appChanged();
    // Emitted even when the new model has no session, so QML rereads name, email and avatar as
    // empty.
    Q_EMIT profileChanged();
}

void MoreMenu::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

// Built anew on each call, so every title is picked in the language current at that moment; detail
// is empty ({}) where a row shows none.
QList<MoreMenu::Section> MoreMenu::table()
{
    return {
        {pick(u"خدمات", u"Services"),
         {
             {u"verify"_qs, u"checkmark.seal"_qs, pick(u"التحقق من الشهادات", u"Verify a certificate"), {}},
             {u"library"_qs, u"books.vertical"_qs, pick(u"المكتبة", u"Library"),
              pick(u"كتب ومراجع للتحميل", u"Books and references to download")},
             {u"articles"_qs, u"newspaper"_qs, pick(u"المقالات", u"Articles"), {}},
             {u"becomeInstructor"_qs, u"person.wave.2"_qs, pick(u"انضم كمحاضر", u"Join as a lecturer"), {}},
         }},
        {pick(u"عن المعهد", u"About the institute"),
         {
             {u"instructors"_qs, u"person.3"_qs, pick(u"المدربون والمحاضرون", u"Instructors"), {}},
             {u"testimonials"_qs, u"star.bubble"_qs, pick(u"آراء الدارسين", u"Testimonials"), {}},
             {u"gallery"_qs, u"photo.on.rectangle"_qs, pick(u"ألبوم الصور", u"Photo album"), {}},
             {u"about"_qs, u"info.circle"_qs, pick(u"من نحن", u"About us"), {}},
             {u"board"_qs, u"building.columns"_qs, pick(u"مجلس الإدارة", u"Board of directors"), {}},
             {u"partnership"_qs, u"hands.sparkles"_qs, pick(u"الشراكات والاعتمادات", u"Partnerships"), {}},
             {u"services"_qs, u"wrench.and.screwdriver"_qs, pick(u"خدماتنا", u"Our services"), {}},
         }},
        {pick(u"تواصل معنا", u"Contact us"),
         {
             {u"whatsapp"_qs, u"message"_qs, pick(u"واتساب", u"WhatsApp"), u"+"_qs + Contact::whatsappNumber()},
             {u"phone"_qs, u"phone"_qs, pick(u"اتصل بنا", u"Call us"), Contact::phone()},
             {u"email"_qs, u"envelope"_qs, pick(u"البريد الإلكتروني", u"Email"), Contact::email()},
             {u"facebook"_qs, u"globe"_qs, u"Facebook"_qs, {}},
             {u"messenger"_qs, u"bubble.left.and.bubble.right"_qs, u"Messenger"_qs, {}},
             {u"instagram"_qs, u"camera"_qs, u"Instagram"_qs, {}},
             {u"tiktok"_qs, u"music.note"_qs, u"TikTok"_qs, {}},
         }},
        {pick(u"الإعدادات", u"Settings"),
         {
             {u"language"_qs, u"globe"_qs, pick(u"اللغة", u"Language"), {}},
             {u"appearance"_qs, u"circle.lefthalf.filled"_qs, pick(u"المظهر", u"Appearance"), {}},
             {u"privacy"_qs, u"hand.raised"_qs, pick(u"سياسة الخصوصية", u"Privacy policy"), {}},
             {u"refund"_qs, u"arrow.uturn.backward.circle"_qs, pick(u"سياسة الاسترداد", u"Refund policy"), {}},
             {u"signOut"_qs, u"rectangle.portrait.and.arrow.right"_qs, pick(u"تسجيل الخروج", u"Sign out"), {}},
         }},
    };
}

// Returns std::nullopt for any id not matched, such as an empty string. For example, "privacy"
// with Lang::en gives a web action whose route is siteURL + path(SitePage::privacy, en), titled
// "Privacy policy".
std::optional<MoreMenu::Action> MoreMenu::actionFor(const QString &rowId, Lang lang, const QString &siteURL)
{
    for (const PushRow &row : pushRows) {
        if (rowId == row.id)
            return Action{Action::push, Route::plain(row.kind), {}};
    }
    for (const WebRow &row : webRows) {
        if (rowId == row.id) {
            const QString title = QString::fromUtf16(lang == Lang::ar ? row.titleAr : row.titleEn);
            return Action{Action::web, Route::web(siteURL + path(row.page, lang), title, false), {}};
        }
    }
    if (rowId == u"whatsapp")
        return Action{Action::open, {}, Contact::whatsapp(whatsappGreeting()).toString(QUrl::FullyEncoded)};
    if (rowId == u"phone")
        return Action{Action::open, {}, u"tel:"_qs + Contact::phone()};
    if (rowId == u"email")
        return Action{Action::open, {}, u"mailto:"_qs + Contact::email()};
    if (rowId == u"facebook")
        return Action{Action::open, {}, Contact::facebook()};
    if (rowId == u"messenger")
        return Action{Action::open, {}, Contact::messenger()};
    if (rowId == u"instagram")
        return Action{Action::open, {}, Contact::instagram()};
    if (rowId == u"tiktok")
        return Action{Action::open, {}, Contact::tiktok()};
    if (rowId == u"signOut")
        return Action{Action::signOut, {}, {}};
    if (rowId == u"language" || rowId == u"appearance")
        return Action{Action::menu, {}, {}};
    return std::nullopt;
}

QString MoreMenu::languageDetail(const QString &lang)
{
    // Any value other than "ar", including an empty one, shows English.
    return lang == u"ar" ? u"العربية"_qs : u"English"_qs;
}

QString MoreMenu::appearanceDetail(const QString &theme)
{
    // Anything but "dark" or "light", such as "system" or an empty string, reads as following the
    // system.
    if (theme == u"dark")
        return pick(u"داكن", u"Dark");
    if (theme == u"light")
        return pick(u"فاتح", u"Light");
    return pick(u"حسب الموبايل", u"Follow system");
}

QVariantList MoreMenu::languageChoices()
{
    // In each language's own words, whatever the current language.
    return {QVariantMap{{u"label"_qs, u"العربية"_qs}, {u"value"_qs, u"ar"_qs}},
            QVariantMap{{u"label"_qs, u"English"_qs}, {u"value"_qs, u"en"_qs}}};
}

QVariantList MoreMenu::appearanceChoices()
{
    // The values here are the ones appearanceDetail tells apart, with "system" falling to its last
    // case.
    return {QVariantMap{{u"label"_qs, pick(u"داكن (زي الموقع)", u"Dark (like the website)")}, {u"value"_qs, u"dark"_qs}},
            QVariantMap{{u"label"_qs, pick(u"فاتح", u"Light")}, {u"value"_qs, u"light"_qs}},
            QVariantMap{{u"label"_qs, pick(u"حسب الموبايل", u"Follow system")}, {u"value"_qs, u"system"_qs}}};
}

QString MoreMenu::versionLine(const QString &version)
{
    return pick(u"المعهد التافليني الدولي لعلوم الرياضة · الإصدار ", u"International Tavelin Institute · version ")
           + version;
}

QVariantList MoreMenu::sections() const
{
    // The property is CONSTANT, so this runs once per MoreMenu; a new language reaches it only
    // when the screen and this object are rebuilt.
    QVariantList out;
    for (const Section &section : table()) {
        QVariantList rows;
        for (const Row &row : section.rows)
            rows.append(QVariantMap{{u"id"_qs, row.id}, {u"icon"_qs, row.icon}, {u"title"_qs, row.title},
                                    {u"detail"_qs, row.detail}});
        out.append(QVariantMap{{u"title"_qs, section.title}, {u"rows"_qs, rows}});
    }
    return out;
}

bool MoreMenu::signedIn() const
{
    // With no session each profile getter reports signed out or an empty string.
    return m_session && m_session->signedIn();
}

QString MoreMenu::name() const
{
    return m_session ? m_session->userName() : QString();
}

QString MoreMenu::email() const
{
    return m_session ? m_session->userEmail() : QString();
}

QString MoreMenu::avatar() const
{
    // Empty when there is no user or the user has no avatar.
    return m_session && m_session->user() ? m_session->user()->avatar.value_or(QString()) : QString();
}

QString MoreMenu::version() const
{
    return versionLine(QCoreApplication::applicationVersion());
}

void MoreMenu::activate(const QString &rowId)
{
    // Rows are inert until QML has set both properties.
    if (!m_app || !m_router)
        return;
    // The site address is read at tap time, from the model's HTTP client.
    const std::optional<Action> action = actionFor(rowId, L::lang(), m_app->http().siteURL());
    if (!action)
        return;
    switch (action->kind) {
    case Action::push:
    // Web routes go on the same stack as native screens; the route itself marks them as web pages.
    case Action::web:
        m_router->push(action->route);
        break;
    case Action::open:
        AppContext::openLink(action->link);
        break;
    case Action::signOut:
        signOut();
        break;
    case Action::menu:
        break; // the screen opens the menu
    }
}

void MoreMenu::choose(Theme *theme, const QString &key, const QString &value)
{
    // Guarded twice: the theme may be gone before the call is queued or by the time the event loop
    // runs it.
    QPointer<Theme> target(theme);
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target,
        [target, key, value] {
            if (!target)
                return;
            // Any key other than "lang" or "theme" is ignored.
            if (key == u"lang")
                target->setLang(value);
            else if (key == u"theme")
                target->setTheme(value);
        },
        Qt::QueuedConnection);
}

void MoreMenu::signOut()
{
    // Nothing is emitted here; the card updates when the session's userChanged reaches the
    // connection made in setApp.
    if (m_app)
        m_app->api().logout();
}

} // namespace tavelin::app
