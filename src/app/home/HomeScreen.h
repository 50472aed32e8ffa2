#pragma once

#include "app/AppModel.h"
#include "components/LoadState.h"
#include "home/HomeSectionItem.h"
#include "model/Course.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin::app {

// What the home tab shows: the home page's sections (the site's, or the
// built-in home when the site cannot be read), the course catalogue that
// fills the course grids, and the continue-learning card. HomeView binds to
// one of these; the list model is the section column.
class HomeScreen : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The app model; nothing loads before it is set.
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    // Runs every time the tab comes on screen; never fails (the built-in
    // home stands in for the site's).
    Q_PROPERTY(tavelin::app::LoadState *sectionsLoad READ sectionsLoad CONSTANT)
    // Keyed by the session's change counter, so it runs after every sign-in
    // and sign-out too.
    Q_PROPERTY(tavelin::app::LoadState *coursesLoad READ coursesLoad CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(int coursesRevision READ coursesRevision NOTIFY coursesChanged)
    Q_PROPERTY(QString coursesError READ coursesError NOTIFY coursesChanged)
    Q_PROPERTY(QVariant continueCourse READ continueCourseItem NOTIFY coursesChanged)

public:
    enum Role { KindRole = Qt::UserRole + 1, SectionRole, FollowsStatsRole };

    // Without a model (tests of the rules) nothing loads.
    explicit HomeScreen(QObject *parent = nullptr);
    HomeScreen(AppModel *model, QObject *parent);

    AppModel *app() const { return m_model; }
    void setApp(AppModel *app);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    LoadState *sectionsLoad() const { return m_sectionsLoad; }
    LoadState *coursesLoad() const { return m_coursesLoad; }
    bool loaded() const { return m_loaded; }
    int coursesRevision() const { return m_coursesRevision; }
    QString coursesError() const { return m_coursesError; }
    QVariant continueCourseItem() const;

    const QList<HomeSection> &sections() const { return m_sections; }
    void setSections(QList<HomeSection> sections);
    const QList<Course> &courses() const { return m_courses; }
    void setCourses(QList<Course> courses);

    // The course cards of one courses section (CourseItem values).
    Q_INVOKABLE QVariantList grid(const QStringList &links) const;

    // The courses a section's links name, in link order (a course named
    // twice shows twice); when none matches, the first nine of the catalogue.
    static QList<Course> gridCourses(const QList<Course> &courses, const QStringList &links);
    // A course page address as the grid compares it: before the first "?",
    // without slashes at either end, in lower case.
    static QString normalisedLink(const QString &link);
    // The first enrolled course with unfinished progress, for a signed-in
    // student.
    static std::optional<Course> continueCourse(const QList<Course> &courses, bool signedIn);

Q_SIGNALS:
    void appChanged();
    void loadedChanged();
    void coursesChanged();

private:
    void coursesSettled();

    QPointer<AppModel> m_model;
    LoadState *m_sectionsLoad;
    LoadState *m_coursesLoad;
    QList<HomeSection> m_sections;
    bool m_loaded = false;
    QList<Course> m_courses;
    QString m_coursesError;
    int m_coursesRevision = 0;
};

} // namespace tavelin::app
