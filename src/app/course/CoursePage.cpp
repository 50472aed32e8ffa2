/*
 * Drives the course page: a LoadState runs fetch for the course id, and loadSettled moves each
 * settled value into the page's course and curriculum model, then emits courseChanged,
 * relatedChanged and actionChanged so the view reads again. The static rule functions (facts,
 * related courses, stars, savings, included rows) turn a Course into what the view shows, and the
 * getters wrap their lists as QVariantLists. The main action is worked out again from the course
 * and the session user on every read. runAction starts it once, and runTask clears the busy flag
 * when it ends; ActionRunner passes that flag on to each surface. Navigation goes through the
 * page's Router and is skipped while none is set.
 */
#include "course/CoursePage.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "components/CardRules.h"
#include "components/CourseItem.h"
#include "net/Session.h"
#include "router/Router.h"
#include "text/Format.h"
#include "web/VideoLinks.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace tavelin::app {

namespace {

// Wraps each element as a QVariant so QML can read lists of gadgets; an empty list gives an empty
// QVariantList.
template <class T> QVariantList variants(const QList<T> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const T &v : list)
        out.append(QVariant::fromValue(v));
    return out;
}

} // namespace

CoursePage::CoursePage(QObject *parent)
    : QObject(parent), m_load(new LoadState(this)), m_curriculum(new CurriculumModel(this))
{
    // The loader holds a guarded pointer, so a fetch that starts after the page is destroyed finds
    // it null rather than dangling.
    m_load->setLoad([self = QPointer<CoursePage>(this)] { return fetch(self); });
    connect(m_load, &LoadState::statusChanged, this, &CoursePage::loadSettled);
}

void CoursePage::loadSettled()
{
    if (m_load->status() == LoadState::Ready) {
        const Course course = m_load->value().value<Course>();
        if (m_course && *m_course == course)
            return; // the same page again: nothing on it moves
        setCourse(course);
        return;
    }
    // For any other status, a value the load still holds keeps the page as it is, and when nothing
    // is shown there is nothing to clear; only a load that dropped its value empties a shown
    // course.
    if (m_load->hasValue() || !m_course)
        return;
    // Loaded for another student (or before a sign-out): its enrolment,
    // progress and action go at once, whatever the reload brings.
    m_course.reset();
    m_curriculum->setCourse(Course{});
    Q_EMIT courseChanged();
    Q_EMIT relatedChanged();
    Q_EMIT actionChanged();
}

QList<Fact> CoursePage::factsFor(const Course &course)
{
    // Absent counts read as zero; for example, 10 lessons and 2 quizzes show as the fact "12".
    const qint64 lessons = course.counts ? course.counts->lessons.value_or(0) : 0;
    const qint64 quizzes = course.counts ? course.counts->quizzes.value_or(0) : 0;
    const qint64 students = course.studentsCount.value_or(0);
    const QList<Fact> all{
        {Format::hours(course.duration), L::pick(u"المدة"_qs, u"Duration"_qs)},
        {QString::number(lessons + quizzes), L::pick(u"درساً واختباراً"_qs, u"lessons & quizzes"_qs)},
        {QString::number(course.topicsCount.value_or(0)), L::pick(u"وحدة تدريبية"_qs, u"units"_qs)},
        {students >= 1 ? QString::number(students) : QString(), L::pick(u"دارس ملتحق"_qs, u"students"_qs)},
        {L::pick(u"شهادة دولية"_qs, u"International"_qs), L::pick(u"قابلة للتحقق"_qs, u"verifiable certificate"_qs)},
    };
    // Facts with an empty value are dropped, such as a student count of 0 or a duration that
    // Format::hours gives as empty text.
    QList<Fact> kept;
    for (const Fact &f : all) {
        if (!f.value.isEmpty())
            kept.append(f);
    }
    return kept;
}

QList<Course> CoursePage::relatedFor(const Course &course, const QList<Course> &known)
{
    QList<Course> related;
    if (!course.categories || course.categories->isEmpty())
        return related;
    // The track is only the course's first category; another course matches when any of its
    // categories has that id, and the course itself is skipped.
    const qint64 track = course.categories->first().id;
    for (const Course &other : known) {
        if (other.id == course.id || !other.categories)
            continue;
        const bool sameTrack = std::any_of(other.categories->begin(), other.categories->end(),
                                           [track](const Category &c) { return c.id == track; });
        if (!sameTrack)
            continue;
        related.append(other);
        // At most three are kept, in the order of `known`.
        if (related.size() == 3)
            break;
    }
    return related;
}

// For example, 3.5 gives 4 and 4.4 gives 4; NaN or infinity gives 0 stars.
int CoursePage::reviewStars(double rating)
{
    // std::lround rounds halves away from zero.
    return std::isfinite(rating) ? int(std::lround(rating)) : 0;
}

QString CoursePage::savingsFor(const std::optional<Price> &price)
{
    // Savings appear only when both prices exist and the sale is strictly lower: a regular price
    // of 100 and a sale of 80 give "Save " with 20 formatted in the price's currency, while equal
    // prices give an empty string.
    if (!price || !price->sale || !price->regular || !(*price->sale < *price->regular))
        return {};
    return L::pick(u"وفّر "_qs, u"Save "_qs) + Format::money(*price->regular - *price->sale, price->currency);
}

QList<IconLine> CoursePage::includedFor(const Course &course)
{
    const qint64 lessons = course.counts ? course.counts->lessons.value_or(0) : 0;
    QList<IconLine> rows;
    // The lessons row is always present, even at 0 lessons; the hours row appears only when the
    // duration formats to text.
    rows.append({u"play.fill"_qs, {}, QString::number(lessons) + L::pick(u" دروس"_qs, u" lessons"_qs)});
    const QString hours = Format::hours(course.duration);
    if (!hours.isEmpty())
        rows.append({u"clock"_qs, {}, hours});
    rows.append({u"rosette"_qs, {}, L::pick(u"شهادة معتمدة قابلة للتحقق"_qs, u"Accredited, verifiable certificate"_qs)});
    rows.append({u"ipad.and.iphone"_qs, {}, L::pick(u"وصول من أي جهاز"_qs, u"Access from any device"_qs)});
    return rows;
}

void CoursePage::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // The connections to the previous app are dropped first, so its signals no longer reach this
    // page.
    disconnect(m_userConnection);
    disconnect(m_knownConnection);
    m_app = app;
    // With no app, the load state follows no session.
    m_load->followSession(app ? &app->session() : nullptr);
    if (app) {
        // A sign-in or sign-out changes the action before the reload lands.
        m_userConnection = connect(&app->session(), &Session::userChanged, this, &CoursePage::actionChanged);
        m_knownConnection = connect(app, &AppModel::knownCoursesChanged, this, &CoursePage::relatedChanged);
    }
    // Both the action and the related list read from the app, so both are announced again on every
    // change of app.
    Q_EMIT appChanged();
    Q_EMIT actionChanged();
    Q_EMIT relatedChanged();
}

void CoursePage::setRouter(Router *router)
{
    if (m_router == router)
        return;
    m_router = router;
    Q_EMIT routerChanged();
}

void CoursePage::setCourseId(qint64 id)
{
    if (m_courseId == id)
        return;
    m_courseId = id;
    Q_EMIT courseIdChanged();
}

void CoursePage::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void CoursePage::setCourse(Course course)
{
    m_course = std::move(course);
    // The model gets the course before fillOpen, because fillOpen works out the initially open
    // topics from the model's copy.
    m_curriculum->setCourse(*m_course);
    m_curriculum->fillOpen();
    Q_EMIT courseChanged();
    Q_EMIT relatedChanged();
    Q_EMIT actionChanged();
}

std::optional<CourseAction> CoursePage::currentAction() const
{
    if (!m_course)
        return std::nullopt;
    // Having no app is treated the same as being signed out: no user is passed.
    return action(*m_course, m_app ? m_app->session().user() : std::nullopt);
}

bool CoursePage::introPlayable() const
{
    // hasIntro guarantees that both the course and its video exist before the dereference.
    return hasIntro() && VideoLinks::playable(*m_course->introVideo);
}

bool CoursePage::canShare() const
{
    if (!m_course)
        return false;
    // Strict parsing, plus a required scheme and host, rejects relative or malformed links before
    // they are offered for sharing.
    const QUrl url(m_course->link, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

QString CoursePage::categoryName() const
{
    if (!m_course || !m_course->categories || m_course->categories->isEmpty())
        return {};
    return m_course->categories->first().name;
}

QString CoursePage::discount() const
{
    return m_course ? CardRules::discountBadge(m_course->price) : QString();
}

QVariantList CoursePage::factValues() const
{
    return m_course ? variants(factsFor(*m_course)) : QVariantList{};
}

QVariantMap CoursePage::introVideo() const
{
    if (!hasIntro())
        return {};
    const Video &v = *m_course->introVideo;
    return {{u"kind"_qs, v.kind},
            {u"url"_qs, v.url.value_or(QString())},
            {u"html"_qs, v.html.value_or(QString())},
            {u"poster"_qs, v.poster.value_or(QString())}};
}

QVariantList CoursePage::announcementValues() const
{
    QList<IconLine> out;
    if (m_course && m_course->announcements) {
        for (const Announcement &a : *m_course->announcements)
            out.append({u"megaphone"_qs, a.title, a.text});
    }
    return variants(out);
}

QVariantList CoursePage::reviewValues() const
{
    QList<ReviewEntry> out;
    if (m_course && m_course->reviews) {
        for (const CourseReview &r : *m_course->reviews)
            out.append({reviewStars(r.rating), r.text, r.name});
    }
    return variants(out);
}

QVariantList CoursePage::relatedValues() const
{
    QList<CourseItem> out;
    if (m_course && m_app) {
        for (const Course &c : relatedFor(*m_course, m_app->knownCourses()))
            out.append(CourseItem(c));
    }
    return variants(out);
}

QVariantList CoursePage::includedValues() const
{
    return m_course ? variants(includedFor(*m_course)) : QVariantList{};
}

QString CoursePage::actionLabel() const
{
    const auto a = currentAction();
    return a ? a->label : QString();
}

QString CoursePage::actionIcon() const
{
    const auto a = currentAction();
    return a ? a->icon.value_or(QString()) : QString();
}

void CoursePage::openItem(int row)
{
    const auto item = m_curriculum->itemAt(row);
    if (!item)
        return;
    const CurriculumModel::Tap tap = CurriculumModel::tap(*item);
    // A row without a route (a locked item) raises the tap's message as the page alert instead of
    // navigating.
    if (tap.route) {
        if (m_router)
            pushOnce(*m_router, *tap.route);
    } else {
        setMessage(tap.message);
    }
}

void CoursePage::goHome()
{
    if (m_router)
        m_router->setTab(Tab::home);
}

void CoursePage::showCourses(bool filtered)
{
    if (!m_router)
        return;
    std::optional<qint64> category;
    // The filter uses the course's first category, as relatedFor does; without one, the catalogue
    // opens unfiltered.
    if (filtered && m_course && m_course->categories && !m_course->categories->isEmpty())
        category = m_course->categories->first().id;
    m_router->showCourses(category);
}

void CoursePage::openCourse(qint64 id)
{
    if (m_router)
        m_router->push(Route::course(id));
}

QUrl CoursePage::askURL() const
{
    return app::askURL(title());
}

void CoursePage::copyLink() const
{
    if (m_course && QGuiApplication::clipboard())
        QGuiApplication::clipboard()->setText(m_course->link);
}

QUrl CoursePage::mailLink() const
{
    // The platform's share sheet stands in as an e-mail: the title as the
    // subject, the link as the body.
    return QUrl::fromEncoded("mailto:?subject=" + QUrl::toPercentEncoding(title()) + "&body="
                             + QUrl::toPercentEncoding(m_course ? m_course->link : QString()));
}

QCoro::Task<Result<QVariant>> CoursePage::fetch(QPointer<CoursePage> self)
{
    // A destroyed page or a missing app fails as a network error with empty text.
    if (!self || !self->m_app)
        co_return ApiError::network(QString());
    const AppApi api = self->m_app->api();
    // The id is read before the await, so the request always asks for the course that was current
    // when it started.
    const qint64 id = self->m_courseId;
    Result<Course> result = co_await api.course(id);
    if (!result)
        co_return result.error();
    co_return QVariant::fromValue(std::move(result).value());
}

void CoursePage::setActionBusy(bool busy)
{
    if (m_actionBusy == busy)
        return;
    m_actionBusy = busy;
    Q_EMIT actionBusyChanged();
}

void CoursePage::runAction()
{
    // The busy flag turns a second press, from any surface, into a no-op until runTask ends.
    if (m_actionBusy)
        return;
    const auto action = currentAction();
    if (!action)
        return;
    setActionBusy(true);
    // The task is started and not awaited; it handles its own result.
    runTask(QPointer<CoursePage>(this), *action);
}

QCoro::Task<> CoursePage::runTask(QPointer<CoursePage> self, CourseAction action)
{
    // self is dereferenced before any check; runAction is the only caller and passes the live
    // page.
    const Result<Done> result = co_await app::run(std::move(action), self->m_app, self->m_router);
    // The page may be gone after the await, so nothing of it is touched then.
    if (!self)
        co_return;
    if (!result)
        self->setMessage(ApiError::describe(result.error()));
    // The busy flag clears on success and failure alike.
    self->setActionBusy(false);
}

void ActionRunner::setPage(CoursePage *page)
{
    if (m_page == page)
        return;
    // Busy is captured before the switch, so moving from a busy page to an idle one, or to none,
    // still emits busyChanged.
    const bool wasBusy = busy();
    disconnect(m_busyConnection);
    m_page = page;
    if (page)
        m_busyConnection = connect(page, &CoursePage::actionBusyChanged, this, &ActionRunner::busyChanged);
    Q_EMIT pageChanged();
    if (wasBusy != busy())
        Q_EMIT busyChanged();
}

void ActionRunner::run()
{
    if (m_page)
        m_page->runAction();
}

} // namespace tavelin::app
