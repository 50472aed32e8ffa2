#pragma once

#include "components/CourseItem.h"
#include "components/KeyedRows.h"
#include "components/LoadState.h"
#include "model/Course.h"

#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "app/AppModel.h"
#include "router/Router.h"

namespace tavelin::app {

// One category chip of the catalogue's filter row. `id` is absent for
// "All courses".
class FilterPill
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(qint64 count MEMBER count CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)
    Q_PROPERTY(QVariant id READ idValue CONSTANT)

public:
    QString label;
    qint64 count = 0;
    bool active = false;
    std::optional<qint64> id;

    QVariant idValue() const { return id ? QVariant(*id) : QVariant(); }
    bool operator==(const FilterPill &) const = default;
};

// The course catalogue as the courses tab shows it: the loaded list, the
// search text and the selected category (which lives in the router, so other
// screens can open the catalogue pre-filtered) give the shown courses, the
// filter pills and the count line. Rows are the shown courses, in catalogue
// order, each as a CourseItem. A new search, filter or load changes only the
// rows that differ, so the grid keeps its place and its cards.
class CatalogueModel : public tavelin::app::KeyedRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(tavelin::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QVariant category READ categoryValue WRITE setCategoryValue NOTIFY categoryChanged)
    Q_PROPERTY(tavelin::app::LoadState *load READ load CONSTANT)
    Q_PROPERTY(QVariantList pills READ pillValues NOTIFY pillsChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY shownChanged)

public:
    enum Role { CourseRole = Qt::UserRole + 1, IdRole };

    explicit CatalogueModel(QObject *parent = nullptr);
    ~CatalogueModel() override;

    // The rules, as pure functions of their inputs.

    // Indexes into `courses` of the shown ones, in catalogue order. `query`
    // is trimmed of spaces and tabs; matching is case-insensitive under the
    // language's rules, on the title and the excerpt.
    static QList<int> filter(const QList<Course> &courses, std::optional<qint64> category, const QString &query);
    // A course's title and excerpt as the search compares them.
    struct Folded {
        QString title;
        QString excerpt;
    };
    static QList<Folded> folded(const QList<Course> &courses);
    static QList<int> filter(const QList<Course> &courses, const QList<Folded> &folded,
                             std::optional<qint64> category, const QString &query);
    // "All courses" first, then one pill per category in server order.
    static QList<FilterPill> pillsFor(qsizetype total, const QList<Category> &categories,
                                      std::optional<qint64> selected);
    // The selection after a tap on a pill (none: "All courses").
    static std::optional<qint64> toggled(std::optional<qint64> selected, std::optional<qint64> pill);
    // The five pieces of the count line; the second and fourth are the numbers.
    static QStringList countLinePieces(int shown, int total);
    // The site's contact page in the current language.
    static QString contactPage(const QString &siteURL);

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    Router *router() const { return m_router; }
    void setRouter(Router *router);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    std::optional<qint64> category() const { return m_category; }
    void setCategory(std::optional<qint64> category);
    QVariant categoryValue() const { return m_category ? QVariant(*m_category) : QVariant(); }
    void setCategoryValue(const QVariant &value);
    LoadState *load() const { return m_load; }

    const QList<Course> &courses() const { return m_courses; }
    void setCourses(QList<Course> courses);
    const QList<Category> &categories() const { return m_categories; }
    void setCategories(QList<Category> categories);
    QList<FilterPill> pills() const { return pillsFor(m_courses.size(), m_categories, m_category); }
    QVariantList pillValues() const;
    int shownCount() const { return int(m_rows.size()); }
    int totalCount() const { return int(m_courses.size()); }
    LoadState *categoriesLoad() const { return m_categoriesLoad; }

    // The count line as styled text, the shown number in `accent`.
    Q_INVOKABLE QString countLine(const QColor &accent) const;
    // A tap on a pill: `id` null for "All courses".
    Q_INVOKABLE void choosePill(const QVariant &id);
    // Fetches the categories again (each time the screen is shown);
    // `cancelCategories` drops the request in flight when it goes away.
    Q_INVOKABLE void refreshCategories();
    Q_INVOKABLE void cancelCategories();
    Q_INVOKABLE QString contactPageURL() const;
    // A card tall enough for any course at a given width: the longest texts
    // and the widest price. The grid measures its cells with it.
    Q_INVOKABLE QVariant tallestCard() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void appChanged();
    void routerChanged();
    void queryChanged();
    void categoryChanged();
    void pillsChanged();
    void shownChanged();

private:
    void refilter(bool coursesChanged = false);
    static QCoro::Task<Result<QVariant>> fetchCourses(QPointer<CatalogueModel> self);
    static QCoro::Task<Result<QVariant>> fetchCategories(QPointer<CatalogueModel> self);

    QPointer<AppModel> m_app;
    QPointer<Router> m_router;
    LoadState *m_load;           // child: the course list
    LoadState *m_categoriesLoad; // child: the pills' categories
    QString m_query;
    std::optional<qint64> m_category;
    QList<Course> m_courses;
    QList<CourseItem> m_items; // one per course, made once per load
    QList<Folded> m_folded;    // one per course, made once per load
    QList<Category> m_categories;
    QList<CourseItem> m_rows; // the shown ones
};

} // namespace tavelin::app
