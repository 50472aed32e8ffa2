// The learning endpoints: enrolment, completion, lessons and quizzes.

#include "api/AppApi.h"

#include "net/Session.h"

#include <QPointer>

namespace tavelin {

namespace {

// Joins prefix, the id in decimal and the suffix: ("/lessons/", 42, "/complete") gives
// "/lessons/42/complete", and ("/quizzes/", 7) gives "/quizzes/7".
QString idPath(const char *prefix, qint64 id, const char *suffix = "")
{
    return QLatin1String(prefix) + QString::number(id) + QLatin1String(suffix);
}

// Screens keyed on the session's change counter reload the per-user course
// data when it moves, so it moves only once the site has accepted a change.
void noteChange(const AppApi &api)
{
    // A null QPointer from the client means there is no session to tell, and the notice is
    // skipped.
    if (QPointer<Session> session = api.http().session())
        session->noteChange();
}

// A state-changing post: any 2xx answer is success, its body is not read.
QCoro::Task<Result<Done>> changeTask(AppApi api, QString path)
{
    // Posts an empty JSON object. A failed request hands its error back and notes no change.
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), json::Object(), true);
    if (!bytes)
        co_return bytes.error();
    // Noted only after the site accepted the post, so a refused enrolment or completion does not
    // make screens reload.
    noteChange(api);
    co_return Done{};
}

// Starting an attempt notes no change. The Attempt comes from the reply's "attempt" member, and a
// reply without a decodable one fails there.
QCoro::Task<Result<Attempt>> startTask(AppApi api, QString path)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), json::Object(), true);
    if (!bytes)
        co_return bytes.error();
    co_return co_await AppApi::decodedMember<Attempt>(*bytes, "attempt");
}

QCoro::Task<Result<QuizResult>> submitTask(AppApi api, QString path, json::Object body)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), std::move(body), true);
    if (!bytes)
        co_return bytes.error();
    // The change is noted only when the reply decodes into a QuizResult. A 2xx reply that does not
    // decode returns its error and leaves the counter where it was.
    Result<QuizResult> result = co_await AppApi::decoded<QuizResult>(*bytes);
    if (result)
        noteChange(api);
    co_return result;
}

} // namespace

// Enrolling and both completions share changeTask and differ only in the path they post to.
QCoro::Task<Result<Done>> AppApi::enroll(qint64 courseId) const
{
    return changeTask(*this, idPath("/courses/", courseId, "/enroll"));
}

QCoro::Task<Result<Done>> AppApi::completeCourse(qint64 courseId) const
{
    return changeTask(*this, idPath("/courses/", courseId, "/complete"));
}

QCoro::Task<Result<Done>> AppApi::completeLesson(qint64 lessonId) const
{
    return changeTask(*this, idPath("/lessons/", lessonId, "/complete"));
}

QCoro::Task<Result<Lesson>> AppApi::lesson(qint64 id) const
{
    return read<Lesson>(*this, idPath("/lessons/", id), "lesson");
}

QCoro::Task<Result<QuizInfo>> AppApi::quiz(qint64 id) const
{
    return read<QuizInfo>(*this, idPath("/quizzes/", id), "quiz");
}

QCoro::Task<Result<Attempt>> AppApi::startQuiz(qint64 quizId) const
{
    return startTask(*this, idPath("/quizzes/", quizId, "/start"));
}

// JSON object keys are strings, so each answer goes under its question id in decimal: the answer
// to question 12 sits under "12". The id list and the answer map are sent as given and are not
// checked against each other.
json::Object AppApi::submissionBody(const QList<qint64> &questionIds, const QMap<qint64, QuizAnswer> &answers)
{
    json::Object byQuestion;
    for (auto it = answers.begin(); it != answers.end(); ++it)
        byQuestion.set(QString::number(it.key()).toStdString(), it.value());
    return std::move(json::Object().set("question_ids", questionIds)).set("answers", byQuestion);
}

QCoro::Task<Result<QuizResult>> AppApi::submitQuiz(qint64 attempt, QList<qint64> questionIds,
                                                   QMap<qint64, QuizAnswer> answers) const
{
    // The body is built here and moved into submitTask, so the coroutine owns its own object while
    // it waits on the reply.
    return submitTask(*this, idPath("/quiz-attempts/", attempt, "/submit"), submissionBody(questionIds, answers));
}

} // namespace tavelin
