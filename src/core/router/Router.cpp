#include "router/Router.h"

#include "app/AppModel.h"
#include "router/ExternalLink.h"
#include "common/Lang.h"
#include "site/SitePage.h"

#include <QUrlQuery>

namespace tavelin {

Router::Router(QObject *parent) : QObject(parent)
{
    for (Tab tab : allTabs)
        m_paths.insert(tab, {});
}

// Out of line: the model is only forward-declared in the header.
Router::~Router() = default;

void Router::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT tabChanged();
}

void Router::changeStack(Tab tab, Stack stack)
{
    if (m_paths.contains(tab) && m_paths.value(tab) == stack)
        return;
    m_paths.insert(tab, std::move(stack));
    Q_EMIT pathsChanged(tab);
}

void Router::setStack(Tab tab, Stack stack)
{
    changeStack(tab, std::move(stack));
}

void Router::push(Route route)
{
    Stack stack = m_paths.value(m_tab);
    stack.append(std::move(route));
    changeStack(m_tab, std::move(stack));
}

void Router::back()
{
    Stack stack = m_paths.value(m_tab);
    if (stack.isEmpty())
        return;
    stack.removeLast();
    changeStack(m_tab, std::move(stack));
}

void Router::afterSignIn()
{
    // The sign-in screen was pushed on top of where the user asked to sign
    // in; dropping it returns them there.
    Stack stack = m_paths.value(m_tab);
    if (!stack.isEmpty())
        stack.removeLast();
    changeStack(m_tab, std::move(stack));
}

void Router::showCourses(std::optional<qint64> category)
{
    if (m_coursesCategory != category) {
        m_coursesCategory = category;
        Q_EMIT coursesCategoryChanged();
    }
    setTab(Tab::courses);
    changeStack(Tab::courses, {});
}

namespace {

QString trimSlashes(QString text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u'/')
        ++start;
    while (end > start && text[end - 1] == u'/')
        --end;
    return text.mid(start, end - start);
}

// The site pages that have a native screen, in the order they are tried.
struct NativePage {
    SitePage page;
    Route::Kind route;
};
constexpr std::array nativePages{
    NativePage{SitePage::instructors, Route::Kind::instructors},
    NativePage{SitePage::testimonials, Route::Kind::testimonials},
    NativePage{SitePage::gallery, Route::Kind::gallery},
    NativePage{SitePage::library, Route::Kind::library},
    NativePage{SitePage::verify, Route::Kind::verify},
};

} // namespace

void Router::site(const QString &link, const QString &label)
{
    apply(mapSite(link, label));
}

void Router::apply(const LinkAction &action)
{
    switch (action.kind) {
    case LinkAction::Kind::none:
        return;
    case LinkAction::Kind::catalogue:
        showCourses(action.category);
        return;
    case LinkAction::Kind::push:
        push(action.route);
        return;
    case LinkAction::Kind::external:
        // Through the app's one way out: it may refuse the address.
        if (ExternalLink::open(action.url, m_openExternal) == ExternalLink::Decision::refused)
            Q_EMIT externalRefused(action.url);
        return;
    }
}

Router::LinkAction Router::mapSite(const QString &link, const QString &label) const
{
    LinkAction action;
    QPointer<AppModel> model = m_model;
    if (!model)
        return action;
    auto catalogue = [&](std::optional<qint64> category) {
        action.kind = LinkAction::Kind::catalogue;
        action.category = category;
        return action;
    };
    auto pushed = [&](Route route) {
        action.kind = LinkAction::Kind::push;
        action.route = std::move(route);
        return action;
    };

    const QString base = model->http().siteURL();
    const QString u = link.startsWith(u'/') ? base + link : link;

    const QUrl url(u, QUrl::StrictMode);
    // The prefix must end at the host's end: "https://site.com.evil.example/"
    // starts with "https://site.com" too, and must not open in the in-app
    // web view as if it were the institute's page.
    const bool inside = u.startsWith(base)
                        && (u.size() == base.size() || u[base.size()] == u'/' || u[base.size()] == u'?'
                            || u[base.size()] == u'#');
    if (inside && url.isValid()) {
        const QString trimmed = trimSlashes(url.path(QUrl::FullyEncoded).toLower());
        const QString path = trimmed.isEmpty() ? u"/"_qs : u'/' + trimmed + u'/';
        const QUrlQuery query(url);
        const auto items = query.queryItems(QUrl::FullyDecoded);

        for (const auto &item : items) {
            if (item.first != u"tutor-course-filter-category")
                continue;
            bool ok = false;
            const qint64 n = item.second.toLongLong(&ok, 10);
            if (ok)
                return catalogue(n);
            break; // only the first such item counts
        }

        if (path == u"/courses/" || path == u"/en-courses/")
            return catalogue(std::nullopt);
        if (path == u"/login/") {
            const bool wantsRegister = std::any_of(items.begin(), items.end(), [](const auto &item) {
                return item.first == u"tab" && item.second == u"register";
            });
            return pushed(Route::plain(wantsRegister ? Route::Kind::registration : Route::Kind::login));
        }
        for (const NativePage &native : nativePages) {
            const SitePaths p = tavelin::paths(native.page);
            if (path == p.ar.toLower() || path == p.en.toLower())
                return pushed(Route::plain(native.route));
        }
        if (const auto id = model->courseId(u))
            return pushed(Route::course(*id));
        return pushed(Route::web(u, label, false));
    }
    // Outside the site, or not a URL at all (then there is nothing to open).
    if (url.isValid() && !url.scheme().isEmpty()) {
        action.kind = LinkAction::Kind::external;
        action.url = url;
    }
    return action;
}

Router::LinkAction Router::mapAppLink(const QString &link)
{
    LinkAction action;
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(appScheme, Qt::CaseInsensitive) != 0)
        return action;
    // "tavelin://course/12" has the kind as its host; "tavelin:course/12"
    // has it in the path. Both read "course/12".
    const QStringList parts =
        (url.host(QUrl::FullyDecoded) + u'/' + url.path(QUrl::FullyDecoded)).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return action;
    const QString kind = parts.first().toLower();
    if (kind == u"courses" && parts.size() == 1) {
        std::optional<qint64> category;
        const QUrlQuery query(url);
        if (query.hasQueryItem(u"category"_qs)) {
            bool ok = false;
            const qint64 n = query.queryItemValue(u"category"_qs).toLongLong(&ok, 10);
            if (!ok || n <= 0)
                return action; // a category that names none opens nothing
            category = n;
        }
        action.kind = LinkAction::Kind::catalogue;
        action.category = category;
        return action;
    }
    if (parts.size() != 2)
        return action;
    // Digits only: no sign, no spaces, no leading "+".
    const QString &idText = parts[1];
    if (idText.isEmpty() || idText.size() > 18
        || !std::all_of(idText.begin(), idText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return action;
    const qint64 id = idText.toLongLong();
    if (id <= 0)
        return action;
    static const QHash<QString, Route::Kind> kinds{{u"course"_qs, Route::Kind::course},
                                                   {u"lesson"_qs, Route::Kind::lesson},
                                                   {u"quiz"_qs, Route::Kind::quiz},
                                                   {u"article"_qs, Route::Kind::article}};
    const auto it = kinds.find(kind);
    if (it == kinds.end())
        return action;
    action.kind = LinkAction::Kind::push;
    action.route = Route::of(*it, id);
    return action;
}

QCoro::Task<bool> Router::open(QString link)
{
    link = link.trimmed();
    LinkAction action = mapAppLink(link);
    if (action.kind == LinkAction::Kind::none) {
        // Only a whole address: a bare "/path" from outside names no site.
        if (QUrl(link).scheme().isEmpty())
            co_return false;
        // A page opened from outside has no link text to title it.
        const QString title = L::pick(u"موقع المعهد"_qs, u"The institute's site"_qs);
        action = mapSite(link, title);
        // A course page is known only once the catalogue is loaded: load it
        // and ask again, so a shared course link opens the native page.
        const bool web = action.kind == LinkAction::Kind::push && action.route.kind() == Route::Kind::web;
        if (QPointer<AppModel> model = m_model; web && model && model->knownCourses().isEmpty()) {
            co_await model->courses(); // a failure leaves the web page
            action = mapSite(link, title);
        }
    }
    if (action.kind == LinkAction::Kind::none || action.kind == LinkAction::Kind::external)
        co_return false;
    apply(action);
    co_return true;
}

} // namespace tavelin
