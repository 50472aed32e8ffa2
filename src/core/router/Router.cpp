#include "router/Router.h"

#include "app/AppModel.h"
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
    QPointer<AppModel> model = m_model;
    if (!model)
        return;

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
            if (ok) {
                showCourses(n);
                return;
            }
            break; // only the first such item counts
        }

        if (path == u"/courses/" || path == u"/en-courses/") {
            showCourses(std::nullopt);
            return;
        }
        if (path == u"/login/") {
            const bool wantsRegister = std::any_of(items.begin(), items.end(), [](const auto &item) {
                return item.first == u"tab" && item.second == u"register";
            });
            push(Route::plain(wantsRegister ? Route::Kind::registration : Route::Kind::login));
            return;
        }
        for (const NativePage &native : nativePages) {
            const SitePaths p = tavelin::paths(native.page);
            if (path == p.ar.toLower() || path == p.en.toLower()) {
                push(Route::plain(native.route));
                return;
            }
        }
        if (const auto id = model->courseId(u))
            push(Route::course(*id));
        else
            push(Route::web(u, label, false));
        return;
    }
    // Outside the site, or not a URL at all (then there is nothing to open).
    if (url.isValid() && !url.scheme().isEmpty() && m_openExternal)
        m_openExternal(url);
}

} // namespace tavelin
