// Catalogue reads and the signed-in user.

#include "Command.h"

#include "api/AppApi.h"
#include "app/AppModel.h"
#include "json/Writer.h"
#include "net/Session.h"

namespace tavelin::cli {
namespace {

// The catalogue is read through the app model rather than straight from the API and written under
// the key "courses". The final true sets needsSession, so this command runs with the session's
// store and token.
const Command::Registrar catalogue({u"catalogue"_qs, u"catalogue"_qs, 0, 0, [](Context &c) -> QCoro::Task<Outcome> {
                                        co_return outcome(co_await c.model.courses(),
                                                          [](const QList<Course> &list) { return json::toJsonMember("courses", list); });
                                    },
                                    true});

// It takes no arguments (minimum and maximum 0). The generic lambda takes whatever list type the
// API's categories result holds.
const Command::Registrar categories({u"categories"_qs, u"categories"_qs, 0, 0, [](Context &c) -> QCoro::Task<Outcome> {
                                         co_return outcome(co_await c.model.api().categories(),
                                                           [](const auto &list) { return json::toJsonMember("categories", list); });
                                     },
                                     true});

// It takes exactly one argument. Text that is not a decimal number, such as "12a", fails
// idArgument and returns a bad_argument error before any request goes out.
const Command::Registrar course({u"course"_qs, u"course ID"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                     const std::optional<qint64> id = idArgument(c.args.first());
                                     if (!id)
                                         co_return Outcome::fail(badArgument(u"رقم الدورة لازم يكون رقم."_qs,
                                                                             u"The course id must be a number."_qs));
                                     // The JSON is written by hand rather than with toJsonMember
                                     // so that the object can carry a second key: {"course": …,
                                     // "nextItem": …}. The nextItem key is left out when the
                                     // course has no next item.
                                     co_return outcome(co_await c.model.api().course(*id), [](const Course &course) {
                                         json::Writer w;
                                         w.beginObject();
                                         w.key("course");
                                         json::writeValue(w, course);
                                         if (const auto next = course.nextItem()) {
                                             w.key("nextItem");
                                             json::writeValue(w, *next);
                                         }
                                         w.endObject();
                                         return w.bytes();
                                     });
                                 },
                                 true});

// No request is made: it prints the user the session already holds. A guest gets the empty object
// {} with exit code 0, not an error.
const Command::Registrar whoami({u"whoami"_qs, u"whoami"_qs, 0, 0, [](Context &c) -> QCoro::Task<Outcome> {
                                     json::Writer w;
                                     w.beginObject();
                                     if (const auto &user = c.model.session().user()) {
                                         w.key("user");
                                         json::writeValue(w, *user);
                                     }
                                     w.endObject();
                                     co_return Outcome::ok(w.bytes());
                                 },
                                 true});

} // namespace
} // namespace tavelin::cli
