/*
 * Keeps the student's courses as CourseItem rows for a grid. Once an AppModel is set, a LoadState
 * fetches them, keyed by the session's change counter; loaded() orders each result and merges it
 * into the rows through syncRows, or clears the rows when the load holds no value. rowCount, data
 * and roleNames expose each row as course and courseId, and tallestCard builds a filled-out course
 * whose bottom row depends on the current rows.
 */
#include "learning/MyCourses.h"

#include "components/CourseItem.h"
#include "net/Session.h"

#include <algorithm>

namespace tavelin::app {

namespace {

// Wraps the fetched list in a QVariant for LoadState; an API failure passes through as the error.
QCoro::Task<Result<QVariant>> fetchMine(AppApi api)
{
    Result<QList<Course>> courses = co_await api.myCourses();
    if (!courses)
        co_return courses.error();
    co_return QVariant::fromValue(std::move(courses).value());
}

// The load's result when the list or its model is gone: a network error with an empty message.
QCoro::Task<Result<QVariant>> noModel()
{
    co_return ApiError::network(QString());
}

bool finished(const Course &course)
{
    // Finished only when progress is present and says completed.
    return course.progress && course.progress->isCompleted;
}

} // namespace

MyCourses::MyCourses(QObject *parent) : KeyedRows(parent), m_load(new LoadState(this))
{
    // The QPointer lets a load that runs after destruction or without a model fail with noModel's
    // error.
    m_load->setLoad([self = QPointer<MyCourses>(this)]() {
        if (!self || !self->m_app)
            return noModel();
        return fetchMine(self->m_app->api());
    });
    connect(m_load, &LoadState::statusChanged, this, &MyCourses::loaded);
}

void MyCourses::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Drops the old session's connections first, so its counter no longer drives this list.
    if (m_app)
        disconnect(&m_app->session(), nullptr, this, nullptr);
    m_app = app;
    if (m_app) {
        Session *session = &m_app->session();
        // Each move of the counter becomes the new key; the key is also set at once so the current
        // counter applies without waiting for a change.
        connect(session, &Session::changesChanged, this, [this, session] { m_load->setKey(session->changes()); });
        m_load->setKey(session->changes());
        m_load->followSession(session);
    }
    Q_EMIT appChanged();
}

QList<Course> MyCourses::ordered(QList<Course> courses)
{
    // stable_partition keeps each group's relative order: [A finished, B, C finished, D] becomes
    // [B, D, A, C].
    std::stable_partition(courses.begin(), courses.end(), [](const Course &c) { return !finished(c); });
    return courses;
}

QVariant MyCourses::tallestCard() const
{
    // Two-line title and excerpt, every meta item, and the taller of the two
    // bottom rows the list's cards show (the progress bar, or the price row
    // of an enrolled course the site sent no progress for).
    Course c;
    // W is a wide glyph, so 120 and 240 of them fill the title's and excerpt's lines.
    c.title = QString(120, u'W');
    c.excerpt = QString(240, u'W');
    c.categories = QList<Category>{{1, u"W"_qs, std::nullopt}};
    c.duration = Duration{99, 59};
    c.rating = Rating{4.5, 999};
    c.isEnrolled = true;
    // all_of is true for an empty list, so with no courses the card carries a progress bar.
    const bool allProgress = std::all_of(m_courses.begin(), m_courses.end(),
                                         [](const CourseItem &course) { return course.showsProgress(); });
    if (allProgress) {
        c.progress = Progress{};
    } else {
        // Every price field is set with many digits, so this row is at least as wide as any real
        // price row.
        Price price;
        price.isFree = false;
        price.current = 99999.99;
        price.regular = 199999.99;
        price.sale = 99999.99;
        price.intl = 9999.99;
        c.price = price;
    }
    return QVariant::fromValue(CourseItem(c));
}

QList<Course> MyCourses::courses() const
{
    QList<Course> out;
    out.reserve(m_courses.size());
    for (const CourseItem &c : m_courses)
        out.append(c.course());
    return out;
}

void MyCourses::loaded()
{
    // Comparing the size before and after makes countChanged fire only when the row count differs.
    const qsizetype before = m_courses.size();
    if (m_load->status() == LoadState::Ready) {
        QList<CourseItem> next;
        for (Course &c : ordered(m_load->value().value<QList<Course>>()))
            next.append(CourseItem(std::move(c)));
        // Rows are matched by course id and compared with ==, so only rows that differ change.
        syncRows(m_courses, std::move(next), [](const CourseItem &c) { return c.id(); },
                 [](const CourseItem &a, const CourseItem &b) { return a == b; });
    } else if (!m_load->hasValue() && !m_courses.isEmpty()) {
        // Another student's list (or a signed-out visitor's): gone at once.
        beginRemoveRows({}, 0, int(m_courses.size()) - 1);
        m_courses.clear();
        endRemoveRows();
    }
    if (before != m_courses.size())
        Q_EMIT countChanged();
}

int MyCourses::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_courses.size());
}

QVariant MyCourses::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row past the end reads as an empty QVariant, as does any role but the
    // two below.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CourseItem &course = m_courses.at(index.row());
    switch (role) {
    case CourseRole:
        return QVariant::fromValue(course);
    case IdRole:
        return course.id();
    }
    return {};
}

QHash<int, QByteArray> MyCourses::roleNames() const
{
    // These are the names QML delegates read as course and courseId.
    return {{CourseRole, "course"}, {IdRole, "courseId"}};
}

} // namespace tavelin::app
