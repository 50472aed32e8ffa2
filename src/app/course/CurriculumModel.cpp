/*
 * Presents a course's curriculum to QML as a flat list: each topic gives a header row, followed by
 * its item rows only while its id is in the open set. setCourse copies the topics and rebuilds the
 * rows; fillOpen then opens the initial topics once, toggle inserts or removes one topic's item
 * rows in place, and toggleAll rebuilds everything. Each Row keeps its topic index, its item index
 * (-1 for a header) and a copy of its topic, which data() reads per role. Static helpers give the
 * icons, marks, tags, the count line and what a tap on an item does.
 */
#include "course/CurriculumModel.h"

#include "common/Lang.h"
#include "course/CourseAction.h"
#include "text/Format.h"

namespace tavelin::app {

CurriculumModel::CurriculumModel(QObject *parent) : KeyedRows(parent) {}

// Opens the first topic and the topic that holds the course's next item; for example, a next item
// in the third topic gives the first and third topic ids. An empty curriculum gives an empty set.
QSet<qint64> CurriculumModel::initiallyOpen(const Course &course)
{
    QSet<qint64> open;
    if (!course.curriculum || course.curriculum->isEmpty())
        return open;
    open.insert(course.curriculum->first().id);
    if (const auto next = course.nextItem()) {
        for (const Topic &topic : *course.curriculum) {
            for (const CurriculumItem &item : topic.items) {
                if (item.id == next->id) {
                    open.insert(topic.id);
                    // The break leaves only the inner loop, so later topics are still scanned.
                    break;
                }
            }
        }
    }
    return open;
}

QString CurriculumModel::icon(const QString &type)
{
    if (type == u"lesson")
        return u"play.fill"_qs;
    if (type == u"quiz")
        return u"questionmark"_qs;
    if (type == u"assignment")
        return u"doc.text"_qs;
    if (type == u"live")
        return u"video"_qs;
    // Any other or unknown type falls back to the book icon.
    return u"book"_qs;
}

CurriculumModel::Mark CurriculumModel::mark(const CurriculumItem &item, bool enrolled)
{
    // The order of checks sets precedence: a completed item shows as completed even if it is also
    // locked, and preview shows only to someone not enrolled.
    if (item.completed())
        return Mark::completed;
    if (item.locked())
        return Mark::locked;
    if (item.isPreview.value_or(false) && !enrolled)
        return Mark::preview;
    return Mark::none;
}

QString CurriculumModel::markName(Mark mark)
{
    switch (mark) {
    case Mark::completed:
        return u"completed"_qs;
    case Mark::locked:
        return u"locked"_qs;
    case Mark::preview:
        return u"preview"_qs;
    case Mark::none:
        break;
    }
    // Mark::none maps to an empty name, meaning no mark is shown.
    return {};
}

QString CurriculumModel::middleTag(const CurriculumItem &item)
{
    if (item.type == u"quiz")
        return L::pick(u"اختبار"_qs, u"Quiz"_qs);
    // A quiz always shows its tag; other items show a clock time only for a duration of at least
    // one second.
    if (item.durationSeconds && *item.durationSeconds >= 1)
        return Format::clock(*item.durationSeconds);
    return {};
}

QString CurriculumModel::countLineFor(const Course &course)
{
    const qsizetype topics = course.curriculum ? course.curriculum->size() : 0;
    qsizetype lessons = 0;
    // Only items of type lesson are counted; for example, 2 topics holding 5 lessons and 1 quiz
    // give "2 units · 5 lessons".
    for (const CurriculumItem &item : course.items())
        lessons += item.type == u"lesson" ? 1 : 0;
    return QString::number(topics) + L::pick(u" وحدة · "_qs, u" units · "_qs) + QString::number(lessons)
           + L::pick(u" دروس"_qs, u" lessons"_qs);
}

CurriculumModel::Tap CurriculumModel::tap(const CurriculumItem &item)
{
    // Locking is the server's decision: nothing else is consulted.
    if (item.locked())
        return Tap{std::nullopt, L::pick(u"اشترك في الدورة علشان تفتح المحتوى ده."_qs, u"Enroll in the course to open this."_qs)};
    return Tap{routeFor(item), QString()};
}

void CurriculumModel::setCourse(const Course &course)
{
    const bool enrolled = course.isEnrolled.value_or(false);
    // Marks depend on enrolment, so when enrolment flips every row must be treated as changed.
    const bool marksChange = enrolled != m_enrolled;
    m_course = course;
    m_topics = course.curriculum.value_or(QList<Topic>{});
    m_enrolled = enrolled;
    // The predicate passed to rebuild reports no row as equal when marks change; otherwise equal
    // rows count as unchanged.
    rebuild([marksChange](const Row &a, const Row &b) { return !marksChange && a == b; });
    Q_EMIT courseChanged();
    Q_EMIT openChanged();
}

bool CurriculumModel::allOpen() const
{
    for (const Topic &topic : m_topics) {
        if (!m_open.contains(topic.id))
            return false;
    }
    return true;
}

QString CurriculumModel::expandLabel() const
{
    return allOpen() ? L::pick(u"اقفل الكل"_qs, u"Collapse all"_qs) : L::pick(u"افتح الكل"_qs, u"Expand all"_qs);
}

std::optional<CurriculumItem> CurriculumModel::itemAt(int row) const
{
    // Header rows (item < 0) and out-of-range rows give nothing, so openItem ignores taps on them.
    if (row < 0 || row >= m_rows.size() || m_rows[row].item < 0)
        return std::nullopt;
    return m_rows[row].data.items[m_rows[row].item];
}

void CurriculumModel::fillOpen()
{
    // The set is filled only when nothing is open yet; setCourse keeps m_open, so reloading the
    // course keeps the student's expansions.
    if (!m_open.isEmpty())
        return;
    const QSet<qint64> open = initiallyOpen(m_course);
    if (open.isEmpty())
        return;
    m_open = open;
    rebuild();
    Q_EMIT openChanged();
}

void CurriculumModel::toggle(qint64 topicId)
{
    for (int t = 0; t < m_topics.size(); ++t) {
        if (m_topics[t].id != topicId)
            continue;
        // The header row is found by topic index because rows above it shift with other topics'
        // open state; for example, a header at row 4 with 3 items removes or inserts rows 5 to 7.
        const int header = headerRow(t);
        const int count = int(m_topics[t].items.size());
        const QModelIndex headerIndex = index(header);
        if (m_open.contains(topicId)) {
            m_open.remove(topicId);
            if (count > 0) {
                beginRemoveRows({}, header + 1, header + count);
                m_rows.remove(header + 1, count);
                endRemoveRows();
            }
        } else {
            m_open.insert(topicId);
            if (count > 0) {
                beginInsertRows({}, header + 1, header + count);
                for (int i = 0; i < count; ++i)
                    m_rows.insert(header + 1 + i, Row{t, i, m_topics[t]});
                endInsertRows();
            }
        }
        // The header row itself stays in place; only its OpenRole changes, for the chevron.
        Q_EMIT dataChanged(headerIndex, headerIndex, {OpenRole});
        Q_EMIT openChanged();
        return;
    }
}

void CurriculumModel::toggleAll()
{
    if (allOpen()) {
        m_open.clear();
    } else {
        for (const Topic &topic : std::as_const(m_topics))
            m_open.insert(topic.id);
    }
    rebuild();
    // Every header turned its chevron.
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].item < 0)
            Q_EMIT dataChanged(index(r), index(r), {OpenRole});
    }
    Q_EMIT openChanged();
}

int CurriculumModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CurriculumModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    const Topic &topic = row.data;
    const bool isTopic = row.item < 0;
    switch (role) {
    case IsTopicRole:
        return isTopic;
    case TopicIdRole:
        return topic.id;
    case PositionRole:
        // The position is 1-based for display.
        return row.topic + 1;
    case ItemCountRole:
        return int(topic.items.size());
    case OpenRole:
        return m_open.contains(topic.id);
    case LastInTopicRole:
        // For example, in a topic of 3 items, only item index 2 is last.
        return !isTopic && row.item == topic.items.size() - 1;
    }
    // Headers answer only the title and display roles; item roles are null for them.
    if (isTopic)
        return role == TitleRole || role == Qt::DisplayRole ? QVariant(topic.title) : QVariant();
    const CurriculumItem &item = topic.items[row.item];
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return item.title;
    case IconRole:
        return icon(item.type);
    case TagRole:
        return middleTag(item);
    case TagIsQuizRole:
        return item.type == u"quiz";
    case MarkRole:
        return markName(mark(item, m_enrolled));
    }
    return {};
}

QHash<int, QByteArray> CurriculumModel::roleNames() const
{
    return {{IsTopicRole, "isTopic"},     {TopicIdRole, "topicId"},   {PositionRole, "position"},
            {TitleRole, "title"},         {ItemCountRole, "itemCount"}, {OpenRole, "open"},
            {IconRole, "icon"},           {TagRole, "tag"},           {TagIsQuizRole, "tagIsQuiz"},
            {MarkRole, "mark"},           {LastInTopicRole, "lastInTopic"}};
}

QList<CurriculumModel::Row> CurriculumModel::rowsFor(const QList<Topic> &topics, const QSet<qint64> &open)
{
    QList<Row> rows;
    for (int t = 0; t < topics.size(); ++t) {
        // Every topic gets a header, open or not, so the rows hold one header for each topic.
        rows.append(Row{t, -1, topics[t]});
        if (!open.contains(topics[t].id))
            continue;
        for (int i = 0; i < topics[t].items.size(); ++i)
            rows.append(Row{t, i, topics[t]});
    }
    return rows;
}

void CurriculumModel::rebuild()
{
    rebuild([](const Row &a, const Row &b) { return a == b; });
}

int CurriculumModel::headerRow(int topic) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].topic == topic && m_rows[r].item < 0)
            return r;
    }
    // Returns -1 when no header has that topic index.
    return -1;
}

} // namespace tavelin::app
