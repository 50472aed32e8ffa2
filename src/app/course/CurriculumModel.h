#pragma once

#include "components/KeyedRows.h"
#include "model/Course.h"
#include "router/Route.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin::app {

// A course's curriculum as one list: a header row per topic, followed, while
// the topic is open, by one row per item. Which topics are open is the
// section's own state; it survives reloads of the course. A reload changes
// only the rows that differ, so the page keeps its place.
class CurriculumModel : public tavelin::app::KeyedRows
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the course page")
    Q_PROPERTY(bool allOpen READ allOpen NOTIFY openChanged)
    Q_PROPERTY(QString expandLabel READ expandLabel NOTIFY openChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY courseChanged)
    Q_PROPERTY(int topicCount READ topicCount NOTIFY courseChanged)

public:
    enum Role {
        IsTopicRole = Qt::UserRole + 1,
        TopicIdRole,
        PositionRole, // the topic's 1-based place
        TitleRole,
        ItemCountRole,
        OpenRole,
        IconRole,
        TagRole,
        TagIsQuizRole,
        MarkRole,
        LastInTopicRole,
    };

    // What an item row shows at its trailing end.
    enum class Mark { none, completed, locked, preview };

    // What a tap on an item does: a route to push, or the locked message.
    struct Tap {
        std::optional<Route> route;
        QString message;
        bool operator==(const Tap &) const = default;
    };

    explicit CurriculumModel(QObject *parent = nullptr);

    // The rules, as pure functions.
    // The first topic and every topic holding the next item.
    static QSet<qint64> initiallyOpen(const Course &course);
    static QString icon(const QString &type);
    static Mark mark(const CurriculumItem &item, bool enrolled);
    static QString markName(Mark mark);
    // "Quiz" for a quiz, else the item's length as a clock, else empty.
    static QString middleTag(const CurriculumItem &item);
    // "4 units · 12 lessons" (only items of type "lesson" count).
    static QString countLineFor(const Course &course);
    static Tap tap(const CurriculumItem &item);

    void setCourse(const Course &course);
    const QSet<qint64> &open() const { return m_open; }
    bool allOpen() const;
    QString expandLabel() const;
    QString countLine() const { return countLineFor(m_course); }
    int topicCount() const { return int(m_topics.size()); }
    // The item of an item row; none for a topic row.
    std::optional<CurriculumItem> itemAt(int row) const;

    // When the curriculum comes into view with nothing open.
    Q_INVOKABLE void fillOpen();
    Q_INVOKABLE void toggle(qint64 topicId);
    Q_INVOKABLE void toggleAll();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void openChanged();
    void courseChanged();

private:
    // Each row holds its own topic, so a row stays readable while a reload
    // brings the list from the old topics to the new ones.
    struct Row {
        int topic;
        int item; // -1: the topic's header
        Topic data;
        bool operator==(const Row &) const = default;
    };
    static QList<Row> rowsFor(const QList<Topic> &topics, const QSet<qint64> &open);
    // Brings the rows to the topics and the open set; `same` tells whether a
    // kept row still shows the same.
    template <class Same>
    void rebuild(Same same)
    {
        syncRows(m_rows, rowsFor(m_topics, m_open),
                 [](const Row &r) { return std::pair<qint64, qint64>(r.data.id, r.item < 0 ? -1 : r.data.items[r.item].id); },
                 same);
    }
    void rebuild();
    int headerRow(int topic) const;

    Course m_course;
    QList<Topic> m_topics;
    bool m_enrolled = false;
    QSet<qint64> m_open;
    QList<Row> m_rows;
};

} // namespace tavelin::app
