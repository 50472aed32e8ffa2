/*
 * Translates QML's plain values into calls on the core Router and forwards its change signals.
 * Every tab index goes through tabAt, so one outside the range of allTabs is dropped instead of
 * being cast to a Tab. pathsChanged is emitted again with the tab as an int, the form QML uses.
 */
#include "RouterAdapter.h"

#include "app/AppModel.h"

namespace tavelin::app {

RouterAdapter::RouterAdapter(Router &router, QObject *parent) : QObject(parent), m_router(router)
{
    connect(&m_router, &Router::tabChanged, this, &RouterAdapter::tabChanged);
    connect(&m_router, &Router::coursesCategoryChanged, this, &RouterAdapter::coursesCategoryChanged);
    connect(&m_router, &Router::pathsChanged, this, [this](Tab tab) { Q_EMIT pathsChanged(int(tab)); });
}

std::optional<Tab> RouterAdapter::tabAt(int index)
{
    // Valid indices run from 0 to allTabs.size() - 1, each cast directly to the Tab of that value.
    if (index < 0 || index >= int(allTabs.size()))
        return std::nullopt;
    return Tab(index);
}

void RouterAdapter::setTab(int index)
{
    if (const auto tab = tabAt(index))
        m_router.setTab(*tab);
}

QVariant RouterAdapter::coursesCategory() const
{
    const auto category = m_router.coursesCategory();
    return category ? QVariant(*category) : QVariant();
}

QVariantList RouterAdapter::stackOf(int index) const
{
    QVariantList out;
    if (const auto tab = tabAt(index)) {
        for (const Route &route : m_router.stack(*tab))
            out.append(QVariant::fromValue(route));
    }
    return out;
}

void RouterAdapter::pushKind(const QString &kind, qint64 id)
{
    const auto k = Route::kindFromName(kind);
    // A web route needs an address and a title, which only pushWeb supplies.
    if (!k || *k == Route::Kind::web)
        return;
    m_router.push(Route::of(*k, id));
}

void RouterAdapter::pushWeb(const QString &url, const QString &title, bool signedIn)
{
    m_router.push(Route::web(url, title, signedIn));
}

void RouterAdapter::truncate(int index, int depth)
{
    const auto tab = tabAt(index);
    if (!tab || depth < 0)
        return;
    Router::Stack stack = m_router.stack(*tab);
    // Example: with 3 routes, depth 3 or 5 leaves the stack alone, depth 1 keeps only the first
    // route, and depth 0 empties it.
    if (depth >= stack.size())
        return;
    stack.resize(depth);
    m_router.setStack(*tab, std::move(stack));
}

void RouterAdapter::showCategory(const QVariant &category)
{
    bool ok = false;
    const qint64 id = category.toLongLong(&ok);
    // A null, undefined or non-numeric value shows every category; 12 or "12" shows category 12.
    m_router.showCourses(category.isValid() && !category.isNull() && ok ? std::optional<qint64>(id) : std::nullopt);
}

void RouterAdapter::back()
{
    m_router.back();
}

void RouterAdapter::afterSignIn()
{
    m_router.afterSignIn();
}

void RouterAdapter::site(const QString &link, const QString &label)
{
    m_router.site(link, label);
}

} // namespace tavelin::app
