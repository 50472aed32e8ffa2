// Signing in and out, and the signed-in user's learning reads.

#include "Command.h"

#include "api/AppApi.h"
#include "app/AppModel.h"
#include "common/Lang.h"
#include "json/Writer.h"
#include "model/Learning.h"
#include "net/Session.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace tavelin::cli {
namespace {

// Keeps the terminal from echoing what is typed while it lives; does nothing
// when standard input is not a terminal (a pipe or a file).
class NoEcho
{
public:
    NoEcho()
    {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &m_saved) != 0)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        m_active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho()
    {
        if (!m_active)
            return;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
        // The user's Enter was not echoed either.
        std::fputc('\n', stderr);
    }
    NoEcho(const NoEcho &) = delete;
    NoEcho &operator=(const NoEcho &) = delete;

    bool active() const { return m_active; }

private:
    termios m_saved{};
    bool m_active = false;
};

// One line of standard input without its line ending; none at end of input.
// The password lives only in this string and the request body: it is never
// printed or logged.
std::optional<QString> readPassword()
{
    std::string line;
    {
        NoEcho noEcho;
        if (noEcho.active()) {
            std::fputs(L::pick(u"كلمة المرور: "_qs, u"Password: "_qs).toUtf8().constData(), stderr);
            std::fflush(stderr);
        }
        if (!std::getline(std::cin, line))
            return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

ApiError secureStoreError()
{
    const QString text = L::pick(u"مقدرناش نحفظ تسجيل الدخول في المخزن الآمن للجهاز. اتأكد إن خدمة كلمات السر شغالة ومفتوحة وجرّب تاني."_qs,
                                 u"The sign-in could not be saved in the device's secure store. Make sure the password service is running and unlocked, then try again."_qs);
    return ApiError{u"secure_store"_qs, text, 0, {}};
}

const Command::Registrar login({u"login"_qs, u"login LOGIN  (password on standard input)"_qs, 1, 1,
                                [](Context &c) -> QCoro::Task<Outcome> {
                                    const std::optional<QString> password = readPassword();
                                    if (!password)
                                        co_return Outcome::fail(badArgument(u"اكتب كلمة المرور في سطر على الدخل القياسي."_qs,
                                                                            u"Give the password as one line on standard input."_qs));
                                    const AppApi api = c.model.api();
                                    const Result<User> user = co_await api.login(c.args.first(), *password);
                                    // The CLI lives for one command: a sign-in that the
                                    // secure store did not keep is lost as it exits, and the
                                    // next command would go out as a guest.
                                    if (user && !c.model.session().remembered()) {
                                        co_await c.model.session().signOut();
                                        co_return Outcome::fail(secureStoreError());
                                    }
                                    co_return outcome(user, [](const User &u) { return json::toJsonMember("user", u); });
                                },
                                true});

ApiError notRemovedError()
{
    const QString text = L::pick(u"مقدرناش نشيل تسجيل الدخول من على الجهاز ده: المخزن الآمن رفض يمسحه. اتأكد إن خدمة كلمات السر شغالة ومفتوحة وجرّب تاني."_qs,
                                 u"Couldn't remove the sign-in from this device: the secure store refused to delete it. Make sure the password service is running and unlocked, then try again."_qs);
    return ApiError{u"secure_store"_qs, text, 0, {}};
}

// Signed out here whatever happens; a token the store would not give up is
// still on the device, and that is an error.
const Command::Registrar logout({u"logout"_qs, u"logout"_qs, 0, 0, [](Context &c) -> QCoro::Task<Outcome> {
                                     const AppApi api = c.model.api();
                                     co_await api.logout();
                                     if (c.model.session().removalPending())
                                         co_return Outcome::fail(notRemovedError());
                                     co_return Outcome::ok("{}");
                                 },
                                 true});

const Command::Registrar myCourses({u"my-courses"_qs, u"my-courses"_qs, 0, 0, [](Context &c) -> QCoro::Task<Outcome> {
                                        const AppApi api = c.model.api();
                                        co_return outcome(co_await api.myCourses(),
                                                          [](const QList<Course> &list) { return json::toJsonMember("courses", list); });
                                    },
                                    true});

const Command::Registrar lesson({u"lesson"_qs, u"lesson ID"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                     const std::optional<qint64> id = idArgument(c.args.first());
                                     if (!id)
                                         co_return Outcome::fail(badArgument(u"رقم الدرس لازم يكون رقم."_qs,
                                                                             u"The lesson id must be a number."_qs));
                                     const AppApi api = c.model.api();
                                     co_return outcome(co_await api.lesson(*id),
                                                       [](const Lesson &l) { return json::toJsonMember("lesson", l); });
                                 },
                                 true});

const Command::Registrar quiz({u"quiz"_qs, u"quiz ID"_qs, 1, 1, [](Context &c) -> QCoro::Task<Outcome> {
                                   const std::optional<qint64> id = idArgument(c.args.first());
                                   if (!id)
                                       co_return Outcome::fail(badArgument(u"رقم الاختبار لازم يكون رقم."_qs,
                                                                           u"The quiz id must be a number."_qs));
                                   const AppApi api = c.model.api();
                                   co_return outcome(co_await api.quiz(*id),
                                                     [](const QuizInfo &q) { return json::toJsonMember("quiz", q); });
                               },
                               true});

} // namespace
} // namespace tavelin::cli
