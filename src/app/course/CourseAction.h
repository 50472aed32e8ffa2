#pragma once

#include "common/Result.h"
#include "model/Course.h"
#include "model/User.h"
#include "router/Route.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavelin {
class AppModel;
class Router;
} // namespace tavelin

namespace tavelin::app {

// The one main action a course page offers, chosen from the course and the
// signed-in user. What it does is data (a route to push or a request to
// send), so the choice can be compared in tests and run later.
struct CourseAction {
    enum class Kind {
        certificate, // push the certificate page
        finish,      // mark the course complete
        learn,       // open the next curriculum item
        enroll,      // enrol in a free course
        signIn,      // push the sign-in screen
    };

    Kind kind = Kind::signIn;
    QString label; // in the current language
    std::optional<QString> icon;
    qint64 courseId = 0;
    std::optional<Route> route; // for the kinds that navigate

    bool operator==(const CourseAction &) const = default;
};

// Where an item of a course opens, by its type: its native screen (lesson,
// quiz), or its page on the site, signed in, for kinds without one. The one
// rule for curriculum rows, the main action and a lesson's previous/next.
Route routeFor(qint64 id, const QString &type, const QString &link, const QString &title);
inline Route routeFor(const CurriculumItem &item) { return routeFor(item.id, item.type, item.link, item.title); }

// The main action for `course` and `user` (absent when signed out); none
// when nothing applies (enrolled with nothing to open, or a paid course not
// yet bought). A signed-out visitor is offered "Sign in" whatever the record
// says of an enrolment: such a record was loaded for someone else.
std::optional<CourseAction> action(const Course &course, const std::optional<User> &user);

// Pushes `route` on the current tab unless it is already the top screen
// there: a second press on the same row or button opens nothing more.
// Returns whether it pushed.
bool pushOnce(Router &router, const Route &route);

// Runs an action: pushes its route, or sends its request (which moves the
// session's change counter on success, reloading the page).
QCoro::Task<Result<Done>> run(CourseAction action, QPointer<AppModel> model, QPointer<Router> router);

// The WhatsApp link for a question about the course titled `title`.
QUrl askURL(const QString &title);

} // namespace tavelin::app
