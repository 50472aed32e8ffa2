/*
 * Backs the courses tab. Two LoadStates fetch the course list and the categories, and each Ready
 * result is passed to setCourses or setCategories. setCourses builds one CourseItem and one
 * lower-cased title and excerpt pair per course. refilter then picks the indexes that pass the
 * category and the query, and hands the matching items to syncRows, which brings m_rows to them by
 * course id. The query and category setters also end in refilter. A pill tap goes to the router
 * when one is set, and to setCategory otherwise.
 */
#include "courses/CatalogueModel.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "common/Trim.h"
#include "router/Router.h"

#include <QLocale>

namespace tavelin::app {

namespace {

// True only when the course has a category list and one entry has this id. A course with no list
// matches no category.
bool inCategory(const Course &course, qint64 category)
{
    if (!course.categories)
        return false;
    for (const Category &c : *course.categories) {
        if (c.id == category)
            return true;
    }
    return false;
}

// Keeps the count line's fixed words plain text inside the styled string that countLine builds.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

CatalogueModel::CatalogueModel(QObject *parent)
    : KeyedRows(parent), m_load(new LoadState(this)), m_categoriesLoad(new LoadState(this))
{
    // The load captures a QPointer, not this, so a fetch that runs after the model is gone sees
    // null and returns an error instead of reaching into it.
    m_categoriesLoad->setLoad([self = QPointer<CatalogueModel>(this)] { return fetchCategories(self); });
    // Only Ready carries a value. Other statuses leave the current categories as they are.
    connect(m_categoriesLoad, &LoadState::statusChanged, this, [this] {
        if (m_categoriesLoad->status() == LoadState::Ready)
            setCategories(m_categoriesLoad->value().value<QList<Category>>());
    });
    m_load->setLoad([self = QPointer<CatalogueModel>(this)] { return fetchCourses(self); });
    // Same pattern for courses: only Ready replaces the list, so a failed or running load keeps
    // the shown cards.
    connect(m_load, &LoadState::statusChanged, this, [this] {
        if (m_load->status() == LoadState::Ready)
            setCourses(m_load->value().value<QList<Course>>());
    });
}

CatalogueModel::~CatalogueModel() = default;

// The result is index-aligned with courses. A missing excerpt folds to an empty string, which no
// non-empty query can match.
QList<CatalogueModel::Folded> CatalogueModel::folded(const QList<Course> &courses)
{
    const QLocale locale(L::storedLang());
    QList<Folded> out;
    out.reserve(courses.size());
    for (const Course &course : courses)
        out.append({locale.toLower(course.title), locale.toLower(course.excerpt.value_or(QString()))});
    return out;
}

// Folds the courses on every call. The model keeps m_folded and calls the other overload instead.
QList<int> CatalogueModel::filter(const QList<Course> &courses, std::optional<qint64> category, const QString &query)
{
    return filter(courses, folded(courses), category, query);
}

// Precondition: folded[i] belongs to courses[i], and folded has at least as many entries.
QList<int> CatalogueModel::filter(const QList<Course> &courses, const QList<Folded> &folded,
                                  std::optional<qint64> category, const QString &query)
{
    // Only spaces and tabs: a pasted line break is part of what was typed.
    const QString q = QLocale(L::storedLang()).toLower(trimSpacesAndTabs(query));
    QList<int> shown;
    shown.reserve(courses.size());
    for (int i = 0; i < courses.size(); ++i) {
        if (category && !inCategory(courses[i], *category))
            continue;
        // Example: the query " Web\t" becomes "web". A course titled "Web Design" passes, and one
        // with "web" in neither title nor excerpt is skipped. An empty query after trimming keeps
        // every course of the category.
        if (!q.isEmpty() && !folded[i].title.contains(q) && !folded[i].excerpt.contains(q))
            continue;
        shown.append(i);
    }
    return shown;
}

QList<FilterPill> CatalogueModel::pillsFor(qsizetype total, const QList<Category> &categories,
                                           std::optional<qint64> selected)
{
    QList<FilterPill> pills;
    // The all-courses pill has no id, counts the loaded total and is active exactly when nothing
    // is selected.
    pills.append(FilterPill{L::pick(u"كل الدورات"_qs, u"All courses"_qs), total, !selected, std::nullopt});
    // The server's count, not a recount of the loaded list: the site knows
    // courses this user may not be shown.
    for (const Category &c : categories)
        pills.append(FilterPill{c.name, c.count.value_or(0), selected == c.id, c.id});
    return pills;
}

// A null pill, or a tap on the pill already selected, clears the selection; any other pill becomes
// it. Example: selected 5 and tap 5 gives none; selected 5 and tap 7 gives 7.
std::optional<qint64> CatalogueModel::toggled(std::optional<qint64> selected, std::optional<qint64> pill)
{
    if (!pill || selected == pill)
        return std::nullopt;
    return pill;
}

// The numbers are separate pieces so countLine can style them apart. Example: shown 3 and total 10
// put "3" at index 1 and "10" at index 3.
QStringList CatalogueModel::countLinePieces(int shown, int total)
{
    const QString s = QString::number(shown);
    const QString t = QString::number(total);
    if (L::lang() == Lang::en)
        return {u"Showing "_qs, s, u" of "_qs, t, u" courses"_qs};
    return {u"عرض "_qs, s, u" من إجمالي "_qs, t, u" دورة"_qs};
}

// Joins the site address and a fixed path for the language. An empty address yields only the path.
QString CatalogueModel::contactPage(const QString &siteURL)
{
    return siteURL
           + (L::lang() == Lang::en ? u"/en-contact/"_qs : u"/%d8%aa%d9%88%d8%a7%d8%b5%d9%84-%d9%85%d8%b9%d9%86%d8%a7/"_qs);
}

// Setting the same app again does nothing. A null app leaves the course load following no session.
void CatalogueModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    // The records carry the student's enrolment and progress.
    m_load->followSession(app ? &app->session() : nullptr);
    Q_EMIT appChanged();
}

void CatalogueModel::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

// An unchanged query returns before refilter, so nothing moves.
void CatalogueModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    refilter();
}

// pillsChanged fires as well, because each pill's active flag depends on the selected category.
void CatalogueModel::setCategory(std::optional<qint64> category)
{
    if (m_category == category)
        return;
    m_category = category;
    Q_EMIT categoryChanged();
    Q_EMIT pillsChanged();
    refilter();
}

// Any value that is invalid, null or not an integer clears the category. Example: QVariant(12)
// selects 12, and QVariant("abc") selects none.
void CatalogueModel::setCategoryValue(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    setCategory(value.isValid() && !value.isNull() && ok ? std::optional<qint64>(id) : std::nullopt);
}

void CatalogueModel::setCourses(QList<Course> courses)
{
    // The early return needs both an equal list and one item per course. Otherwise the items, the
    // folded texts and the rows are all rebuilt.
    if (courses == m_courses && m_items.size() == m_courses.size())
        return; // the same list again (every return to the tab): nothing moves
    // The all-courses pill shows the total, so pills change only when the total does.
    const bool sameTotal = courses.size() == m_courses.size();
    m_courses = std::move(courses);
    m_items.clear();
    m_items.reserve(m_courses.size());
    for (const Course &c : std::as_const(m_courses))
        m_items.append(CourseItem(c));
    m_folded = folded(m_courses);
    if (!sameTotal)
        Q_EMIT pillsChanged();
    // Passing true makes shownChanged fire even when the shown count is unchanged, since the total
    // or the cards may differ.
    refilter(true);
}

void CatalogueModel::setCategories(QList<Category> categories)
{
    if (m_categories == categories)
        return;
    m_categories = std::move(categories);
    Q_EMIT pillsChanged();
}

QVariantList CatalogueModel::pillValues() const
{
    QVariantList out;
    for (const FilterPill &p : pills())
        out.append(QVariant::fromValue(p));
    return out;
}

QString CatalogueModel::countLine(const QColor &accent) const
{
    const QStringList p = countLinePieces(shownCount(), totalCount());
    // Only pieces 0, 2 and 4 are escaped; 1 and 3 come from QString::number and are digits.
    // Example: 3 of 10 with accent #ff0000 gives the first words, a bold red 3, the middle words,
    // a bold 10, then the last words.
    return escaped(p[0]) + u"<b><font color=\""_qs + accent.name(QColor::HexRgb) + u"\">"_qs + p[1]
           + u"</font></b>"_qs + escaped(p[2]) + u"<b>"_qs + p[3] + u"</b>"_qs + escaped(p[4]);
}

// Converts id the way setCategoryValue does, then toggles it against the current selection. A tap
// that would leave the selection unchanged returns at once.
void CatalogueModel::choosePill(const QVariant &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    const std::optional<qint64> pill = id.isValid() && !id.isNull() && ok ? std::optional<qint64>(value) : std::nullopt;
    const std::optional<qint64> next = toggled(m_category, pill);
    if (next == m_category)
        return;
    // The router owns the selection; the catalogue is the courses tab's root
    // and on screen, so showing it again changes nothing else.
    if (m_router)
        m_router->showCourses(next);
    else
        setCategory(next);
}

void CatalogueModel::refreshCategories()
{
    // Without an app nothing is fetched. An active load is reloaded; otherwise it is switched on.
    if (!m_app)
        return;
    if (m_categoriesLoad->active())
        m_categoriesLoad->reload();
    else
        m_categoriesLoad->setActive(true);
}

void CatalogueModel::cancelCategories()
{
    m_categoriesLoad->setActive(false);
}

QString CatalogueModel::contactPageURL() const
{
    return contactPage(m_app ? m_app->http().siteURL() : QString());
}

QVariant CatalogueModel::tallestCard() const
{
    // A throwaway course with 120- and 240-character runs of W, a category, duration, rating and
    // large sale prices. It is never added to the rows.
    Course c;
    c.title = QString(120, u'W');
    c.excerpt = QString(240, u'W');
    c.categories = QList<Category>{{1, u"W"_qs, std::nullopt}};
    c.duration = Duration{99, 59};
    c.rating = Rating{4.5, 999};
    Price price;
    price.isFree = false;
    price.current = 99999.99;
    price.regular = 199999.99;
    price.sale = 99999.99;
    price.intl = 9999.99;
    price.currency = u"EGP"_qs;
    c.price = price;
    return QVariant::fromValue(CourseItem(c));
}

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid and child indexes before m_rows is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CourseItem &item = m_rows[index.row()];
    switch (role) {
    case CourseRole:
        return QVariant::fromValue(item);
    case IdRole:
        return item.id();
    case Qt::DisplayRole:
        return item.title();
    }
    return {};
}

QHash<int, QByteArray> CatalogueModel::roleNames() const
{
    return {{CourseRole, "course"}, {IdRole, "courseId"}, {Qt::DisplayRole, "display"}};
}

void CatalogueModel::refilter(bool coursesChanged)
{
    // The indexes point into m_courses and map to m_items, because setCourses builds both in the
    // same order.
    const QList<int> shown = filter(m_courses, m_folded, m_category, m_query);
    QList<CourseItem> next;
    next.reserve(shown.size());
    for (int i : shown)
        next.append(m_items[i]);
    const qsizetype before = m_rows.size();
    // Only the cards that differ change: the grid keeps its delegates, its
    // scroll position and the focused card.
    syncRows(m_rows, std::move(next), [](const CourseItem &c) { return c.id(); },
             [](const CourseItem &a, const CourseItem &b) { return a == b; });
    // The signal fires on a new load or a change of shown count. A refilter that swaps cards but
    // keeps their number leaves shownCount and totalCount as they were, so it emits nothing.
    if (coursesChanged || before != m_rows.size())
        Q_EMIT shownChanged();
}

QCoro::Task<Result<QVariant>> CatalogueModel::fetchCourses(QPointer<CatalogueModel> self)
{
    // The app is taken from the QPointer before the await. A missing model or app gives a network
    // error with an empty message, and a failed fetch passes its error on.
    QPointer<AppModel> app = self ? self->m_app : nullptr;
    if (!app)
        co_return ApiError::network(QString());
    Result<QList<Course>> result = co_await app->courses();
    if (!result)
        co_return result.error();
    co_return QVariant::fromValue(std::move(result).value());
}

QCoro::Task<Result<QVariant>> CatalogueModel::fetchCategories(QPointer<CatalogueModel> self)
{
    if (!self || !self->m_app)
        co_return ApiError::network(QString());
    // Holds its own api value across the await instead of reading self again after it.
    const AppApi api = self->m_app->api();
    Result<QList<Category>> result = co_await api.categories();
    // A failure is silent: the row then holds only "All courses".
    co_return QVariant::fromValue(result ? std::move(result).value() : QList<Category>{});
}

} // namespace tavelin::app
