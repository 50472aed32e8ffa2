/*
 * Chooses the one action a course screen offers and carries it out. action decides by sign-in,
 * enrolment, completion, progress and price; run either pushes the action's route or calls the app
 * API to enrol or to finish. routeFor, pushOnce and askURL help with routes and the contact link.
 */
#include "course/CourseAction.h"

#include "app/AppModel.h"
#include "common/Lang.h"
#include "router/Contact.h"
#include "router/Router.h"

namespace tavelin::app {

namespace {

bool isFree(const Course &course)
{
    // Free when there is no price, the price is marked free, or it has no current amount.
    return !course.price || course.price->isFree.value_or(false) || !course.price->current;
}

} // namespace

// Lessons and quizzes open in the app; any other type opens its link as a web page.
Route routeFor(qint64 id, const QString &type, const QString &link, const QString &title)
{
    if (type == u"lesson")
        return Route::lesson(id);
    if (type == u"quiz")
        return Route::quiz(id);
    return Route::web(link, title, true);
}

// Example: enrolled, not completed, canComplete and 100 percent give finish; the same course at 99
// percent falls through to learn when it has a next item.
std::optional<CourseAction> action(const Course &course, const std::optional<User> &user)
{
    // The user first: a record's enrolment and progress are its reader's, and
    // nobody is reading when signed out.
    if (!user)
        return CourseAction{CourseAction::Kind::signIn, L::pick(u"سجّل الدخول"_qs, u"Sign in"_qs), std::nullopt,
                            course.id, Route::plain(Route::Kind::login)};
    const bool enrolled = course.isEnrolled.value_or(false);
    if (enrolled) {
        const auto &progress = course.progress;
        if (progress && progress->isCompleted) {
            const QString title = L::pick(u"شهادتي"_qs, u"My certificate"_qs);
            // Without a certificate address the course's own link is opened.
            return CourseAction{CourseAction::Kind::certificate, title, u"rosette"_qs, course.id,
                                Route::web(course.certificateUrl.value_or(course.link), title, true)};
        }
        if (course.canComplete.value_or(false) && progress && progress->percent > 99)
            return CourseAction{CourseAction::Kind::finish, L::pick(u"إنهاء الدورة"_qs, u"Finish course"_qs),
                                u"checkmark.seal"_qs, course.id, std::nullopt};
        if (const auto next = course.nextItem()) {
            // "Start" only when there is no progress record or it is at 0 percent; any progress at
            // all reads "Continue".
            const bool fresh = !progress || progress->percent == 0;
            return CourseAction{CourseAction::Kind::learn,
                                fresh ? L::pick(u"ابدأ التعلّم"_qs, u"Start learning"_qs)
                                      : L::pick(u"كمّل التعلّم"_qs, u"Continue learning"_qs),
                                u"play.fill"_qs, course.id, routeFor(*next)};
        }
        // Enrolled, not completed, not ready to finish and nothing next: no action.
        return std::nullopt;
    }
    if (isFree(course))
        return CourseAction{CourseAction::Kind::enroll, L::pick(u"سجّل في الدورة مجاناً"_qs, u"Enroll for free"_qs),
                            std::nullopt, course.id, std::nullopt};
    // A paid course is bought on the website; the page says so.
    return std::nullopt;
}

// Compares with the top of the current tab's stack, so a second tap does not stack the same route
// twice; returns whether it pushed.
bool pushOnce(Router &router, const Route &route)
{
    const Router::Stack stack = router.stack(router.tab());
    if (!stack.isEmpty() && stack.last() == route)
        return false;
    router.push(route);
    return true;
}

QCoro::Task<Result<Done>> run(CourseAction action, QPointer<AppModel> model, QPointer<Router> router)
{
    // A routed action needs no request and reports Done even when the router is already gone.
    if (action.route) {
        if (router)
            pushOnce(*router, *action.route);
        co_return Done{};
    }
    if (!model)
        co_return ApiError::network(QString());
    // A copy: the request outlives nothing it points into.
    const AppApi api = model->api();
    // Only finish and enroll carry no route, so the remaining case is enrolment.
    if (action.kind == CourseAction::Kind::finish)
        co_return co_await api.completeCourse(action.courseId);
    co_return co_await api.enroll(action.courseId);
}

// The chat link carries a greeting in the current language followed by the course title.
QUrl askURL(const QString &title)
{
    return Contact::whatsapp(L::pick(u"السلام عليكم، أرغب في الاستفسار عن: "_qs, u"Hello, I'd like to ask about: "_qs)
                             + title);
}

} // namespace tavelin::app
