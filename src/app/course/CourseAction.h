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

// Where a curriculum item opens: its native screen, or its page on the site,
// signed in, for kinds without one.
Route routeFor(const CurriculumItem &item);

// The main action for `course` and `user` (absent when signed out); none
// when nothing applies (enrolled with nothing to open, or a paid course not
// yet bought).
std::optional<CourseAction> action(const Course &course, const std::optional<User> &user);

// Runs an action: pushes its route, or sends its request (which moves the
// session's change counter on success, reloading the page).
QCoro::Task<Result<Done>> run(CourseAction action, QPointer<AppModel> model, QPointer<Router> router);

// The WhatsApp link for a question about the course titled `title`.
QUrl askURL(const QString &title);

} // namespace tavelin::app
