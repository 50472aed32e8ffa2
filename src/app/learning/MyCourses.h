#pragma once

#include "app/AppModel.h"
#include "components/CourseItem.h"
#include "components/KeyedRows.h"
#include "components/LoadState.h"
#include "model/Course.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The signed-in student's courses, unfinished ones first, as the learning
// tab lists them. Loads again whenever the session's change counter moves
// (an enrolment, a completion, a submitted quiz, a sign-in); a load changes
// only the rows that differ, so the grid keeps its place. What was loaded for
// one student is dropped as soon as another (or nobody) is signed in.
class MyCourses : public tavelin::app::KeyedRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(tavelin::app::LoadState *load READ load CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // A card at least as tall as any of the list's, to size the grid's cells.
    Q_PROPERTY(QVariant tallestCard READ tallestCard NOTIFY countChanged)

public:
    enum Role { CourseRole = Qt::UserRole + 1, IdRole };

    explicit MyCourses(QObject *parent = nullptr);

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    LoadState *load() const { return m_load; }
    int count() const { return int(m_courses.size()); }
    QList<Course> courses() const;

    // Unfinished courses first, finished ones after; each group keeps the
    // site's order. A course without progress is unfinished.
    static QList<Course> ordered(QList<Course> courses);
    QVariant tallestCard() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void appChanged();
    void countChanged();

private:
    void loaded();

    QPointer<AppModel> m_app;
    LoadState *m_load;
    QList<CourseItem> m_courses;
};

} // namespace tavelin::app
