#pragma once

#include "common/OffThread.h"
#include "common/Result.h"
#include "model/Account.h"
#include "model/Course.h"
#include "model/Learning.h"
#include "net/Http.h"

#include <QList>
#include <QMap>

#include <qcoro/qcorotask.h>

namespace tavelin {

// The client of the site's app namespace ("/wp-json/tn-app/v1"). Each
// operation builds a path, sends it through the shared HTTP client and decodes
// one record. A small value holding its own copy of the client.
class AppApi
{
public:
    static constexpr auto namespacePath = "/wp-json/tn-app/v1";

    AppApi() = default;
    explicit AppApi(Http http) : m_http(std::move(http)) {}

    const Http &http() const { return m_http; }
    // The absolute URL of a path in the namespace.
    QString url(const QString &path) const;

    // Catalogue reads; all sent with the app token when one is stored.
    QCoro::Task<Result<QList<Course>>> courses() const;
    QCoro::Task<Result<QList<Course>>> myCourses() const;
    QCoro::Task<Result<QList<Category>>> categories() const;
    QCoro::Task<Result<Course>> course(qint64 id) const;

    // Account. A successful sign-in (or a registration that signs in) stores
    // the token and the user through the session.

    // The login is sent with spaces and tabs trimmed, the password as typed.
    QCoro::Task<Result<User>> login(QString login, QString password) const;
    // The registration endpoint ("register" itself is a C++ keyword). The
    // body carries `captcha` only when an answer is given.
    QCoro::Task<Result<SignUpOutcome>> registerAccount(QString firstName, QString lastName, QString username,
                                                       QString email, QString password, bool acceptTerms,
                                                       std::optional<QString> captcha, qint64 formSeconds) const;
    // Signs out locally, then tells the site with the token the session
    // held, whatever the site answers (or when it cannot be reached). Never
    // fails; whether the device still holds the token is the session's
    // `removalPending`.
    QCoro::Task<> logout() const;
    // The captcha site key registration needs; none when the site has no
    // usable key.
    QCoro::Task<Result<std::optional<QString>>> signupCaptchaKey() const;
    // A URL that signs the web view in and then shows `redirect`.
    QCoro::Task<Result<QString>> webSession(QString redirect) const;

    // The text sent as `device` with sign-in and registration.
    static QString device();

    // Learning. Every call sends the token. The state-changing ones (enroll,
    // completeCourse, completeLesson, submitQuiz) move the session's change
    // counter once each time they succeed, never when they fail; the reads
    // never move it.

    QCoro::Task<Result<Done>> enroll(qint64 courseId) const;
    QCoro::Task<Result<Done>> completeCourse(qint64 courseId) const;
    QCoro::Task<Result<Done>> completeLesson(qint64 lessonId) const;
    QCoro::Task<Result<Lesson>> lesson(qint64 id) const;
    QCoro::Task<Result<QuizInfo>> quiz(qint64 id) const;
    QCoro::Task<Result<Attempt>> startQuiz(qint64 quizId) const;
    // `questionIds`: every question of the attempt, in attempt order;
    // `answers`: only the answered ones.
    QCoro::Task<Result<QuizResult>> submitQuiz(qint64 attempt, QList<qint64> questionIds,
                                               QMap<qint64, QuizAnswer> answers) const;

    // The body of a quiz submission.
    static json::Object submissionBody(const QList<qint64> &questionIds, const QMap<qint64, QuizAnswer> &answers);

    // Http::decode and Http::decodeMember on a worker thread, so a big reply
    // never holds up the screens; the failure ("bad_reply") is made here, in
    // the language of the moment.
    template <class T> static QCoro::Task<Result<T>> decoded(QByteArray bytes)
    {
        auto work = [bytes = std::move(bytes)] { return json::decode<T>(bytes); };
        std::optional<T> value = co_await offThread(std::move(work));
        if (!value)
            co_return ApiError::badReply();
        co_return std::move(*value);
    }
    template <class T> static QCoro::Task<Result<T>> decodedMember(QByteArray bytes, std::string_view member)
    {
        auto work = [bytes = std::move(bytes), member] { return json::decodeMember<T>(bytes, member); };
        std::optional<T> value = co_await offThread(std::move(work));
        if (!value)
            co_return ApiError::badReply();
        co_return std::move(*value);
    }

private:
    // GET `path` with the token, then the value of `member` of the reply.
    template <class T> static QCoro::Task<Result<T>> read(AppApi self, QString path, std::string_view member)
    {
        Result<QByteArray> bytes = co_await self.m_http.get(self.url(path), true);
        if (!bytes)
            co_return bytes.error();
        co_return co_await decodedMember<T>(std::move(*bytes), member);
    }

    Http m_http;
};

} // namespace tavelin
