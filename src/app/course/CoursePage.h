#pragma once

#include "components/LoadState.h"
#include "components/PriceInfo.h"
#include "course/CourseAction.h"
#include "course/CurriculumModel.h"
#include "model/Course.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/AppModel.h"
#include "router/Router.h"

namespace tavelin::app {

// One key fact of the page's header: a value over its label.
class Fact
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
public:
    QString value;
    QString label;
    bool operator==(const Fact &) const = default;
};

// A line with an icon: an announcement (title and text) or a row of what the
// buy card says is included (icon and text).
class IconLine
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    QString icon;
    QString title;
    QString text;
    bool operator==(const IconLine &) const = default;
};

// One student review as its card shows it.
class ReviewEntry
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int stars MEMBER stars CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    int stars = 0;
    QString text;
    QString name;
    bool operator==(const ReviewEntry &) const = default;
};

// The course page: loads one course (again whenever the session changes),
// and gives the view every text and decision it draws, the curriculum list,
// the related courses, the main action and the page's alert.
class CoursePage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(tavelin::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(qint64 courseId READ courseId WRITE setCourseId NOTIFY courseIdChanged)
    Q_PROPERTY(tavelin::app::LoadState *load READ load CONSTANT)
    Q_PROPERTY(tavelin::app::CurriculumModel *curriculum READ curriculum CONSTANT)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)

    Q_PROPERTY(QString title READ title NOTIFY courseChanged)
    Q_PROPERTY(QString excerpt READ excerpt NOTIFY courseChanged)
    Q_PROPERTY(QString image READ image NOTIFY courseChanged)
    Q_PROPERTY(bool canShare READ canShare NOTIFY courseChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY courseChanged)
    Q_PROPERTY(QString discount READ discount NOTIFY courseChanged)
    Q_PROPERTY(QVariantList facts READ factValues NOTIFY courseChanged)
    Q_PROPERTY(bool hasIntro READ hasIntro NOTIFY courseChanged)
    Q_PROPERTY(bool introPlayable READ introPlayable NOTIFY courseChanged)
    Q_PROPERTY(QVariantMap introVideo READ introVideo NOTIFY courseChanged)
    Q_PROPERTY(QVariantList announcements READ announcementValues NOTIFY courseChanged)
    Q_PROPERTY(QStringList benefits READ benefits NOTIFY courseChanged)
    Q_PROPERTY(QString contentHtml READ contentHtml NOTIFY courseChanged)
    Q_PROPERTY(QStringList audience READ audience NOTIFY courseChanged)
    Q_PROPERTY(QVariantList reviews READ reviewValues NOTIFY courseChanged)
    Q_PROPERTY(QVariantList related READ relatedValues NOTIFY relatedChanged)

    Q_PROPERTY(bool enrolled READ enrolled NOTIFY courseChanged)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY courseChanged)
    Q_PROPERTY(int percent READ percent NOTIFY courseChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY courseChanged)
    Q_PROPERTY(tavelin::app::PriceInfo price READ price NOTIFY courseChanged)
    Q_PROPERTY(QString savings READ savings NOTIFY courseChanged)
    Q_PROPERTY(QVariantList included READ includedValues NOTIFY courseChanged)

    Q_PROPERTY(bool hasAction READ hasAction NOTIFY actionChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY actionChanged)
    Q_PROPERTY(QString actionIcon READ actionIcon NOTIFY actionChanged)
    Q_PROPERTY(bool showsWebsiteNote READ showsWebsiteNote NOTIFY actionChanged)
    // The main action is running: every surface that offers it (the buy card,
    // the sticky bar) shows it busy and ignores presses until it ends.
    Q_PROPERTY(bool actionBusy READ actionBusy NOTIFY actionBusyChanged)

public:
    explicit CoursePage(QObject *parent = nullptr);

    // The rules, as pure functions.
    static QList<Fact> factsFor(const Course &course);
    static QList<Course> relatedFor(const Course &course, const QList<Course> &known);
    static int reviewStars(double rating);
    static QString savingsFor(const std::optional<Price> &price);
    static QList<IconLine> includedFor(const Course &course);

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    Router *router() const { return m_router; }
    void setRouter(Router *router);
    qint64 courseId() const { return m_courseId; }
    void setCourseId(qint64 id);
    LoadState *load() const { return m_load; }
    CurriculumModel *curriculum() const { return m_curriculum; }
    QString message() const { return m_message; }
    void setMessage(const QString &message);

    const std::optional<Course> &course() const { return m_course; }
    void setCourse(Course course);
    std::optional<CourseAction> currentAction() const;

    QString title() const { return m_course ? m_course->title : QString(); }
    QString excerpt() const { return m_course ? m_course->excerpt.value_or(QString()) : QString(); }
    QString image() const { return m_course ? m_course->image.value_or(QString()) : QString(); }
    bool canShare() const;
    QString categoryName() const;
    QString discount() const;
    QVariantList factValues() const;
    bool hasIntro() const { return m_course && m_course->introVideo; }
    bool introPlayable() const;
    QVariantMap introVideo() const;
    QVariantList announcementValues() const;
    QStringList benefits() const { return m_course ? m_course->benefits.value_or(QStringList{}) : QStringList{}; }
    QString contentHtml() const { return m_course ? m_course->contentHtml.value_or(QString()) : QString(); }
    QStringList audience() const { return m_course ? m_course->audience.value_or(QStringList{}) : QStringList{}; }
    QVariantList reviewValues() const;
    QVariantList relatedValues() const;

    bool enrolled() const { return m_course && m_course->isEnrolled.value_or(false); }
    bool showsProgress() const { return enrolled() && m_course->progress.has_value(); }
    int percent() const { return showsProgress() ? int(m_course->progress->percent) : 0; }
    bool completed() const { return showsProgress() && m_course->progress->isCompleted; }
    PriceInfo price() const { return PriceInfo::from(m_course ? m_course->price : std::nullopt); }
    QString savings() const { return m_course ? savingsFor(m_course->price) : QString(); }
    QVariantList includedValues() const;

    bool hasAction() const { return currentAction().has_value(); }
    QString actionLabel() const;
    QString actionIcon() const;
    bool showsWebsiteNote() const { return m_course && !hasAction() && !enrolled(); }
    bool actionBusy() const { return m_actionBusy; }

    // Runs the main action once: a press while it runs does nothing; a
    // failure raises the page's alert.
    Q_INVOKABLE void runAction();

    // A tap on a curriculum row.
    Q_INVOKABLE void openItem(int row);
    Q_INVOKABLE void goHome();
    // The catalogue, filtered by the course's first category when `filtered`.
    Q_INVOKABLE void showCourses(bool filtered);
    Q_INVOKABLE void openCourse(qint64 id);
    Q_INVOKABLE QUrl askURL() const;
    Q_INVOKABLE void copyLink() const;
    Q_INVOKABLE QUrl mailLink() const;

Q_SIGNALS:
    void appChanged();
    void routerChanged();
    void courseIdChanged();
    void messageChanged();
    void courseChanged();
    void relatedChanged();
    void actionChanged();
    void actionBusyChanged();

private:
    static QCoro::Task<Result<QVariant>> fetch(QPointer<CoursePage> self);
    static QCoro::Task<> runTask(QPointer<CoursePage> self, CourseAction action);
    void setActionBusy(bool busy);
    void loadSettled();

    QPointer<AppModel> m_app;
    QPointer<Router> m_router;
    QMetaObject::Connection m_userConnection;
    QMetaObject::Connection m_knownConnection;
    qint64 m_courseId = 0;
    LoadState *m_load;               // child
    CurriculumModel *m_curriculum;   // child
    QString m_message;
    std::optional<Course> m_course;
    bool m_actionBusy = false;
};

// The page's main action as one surface (the buy card or the sticky bar)
// offers it: the page's one busy state and the page's one run.
class ActionRunner : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelin::app::CoursePage *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    CoursePage *page() const { return m_page; }
    void setPage(CoursePage *page);
    bool busy() const { return m_page && m_page->actionBusy(); }

    Q_INVOKABLE void run();

Q_SIGNALS:
    void pageChanged();
    void busyChanged();

private:
    QPointer<CoursePage> m_page;
    QMetaObject::Connection m_busyConnection;
};

} // namespace tavelin::app
