// The learning endpoints: enrolment, completion, lessons and quizzes.

#include "api/AppApi.h"

#include "net/Session.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace tavelin {

namespace {

QString idPath(const char *prefix, qint64 id, const char *suffix = "")
{
    return QLatin1String(prefix) + QString::number(id) + QLatin1String(suffix);
}

// Screens keyed on the session's change counter reload the per-user course
// data when it moves, so it moves only once the site has accepted a change.
void noteChange(const AppApi &api)
{
    if (QPointer<Session> session = api.http().session())
        session->noteChange();
}

// A state-changing post: any 2xx answer is success, its body is not read.
QCoro::Task<Result<Done>> changeTask(AppApi api, QString path)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), QJsonObject{}, true);
    if (!bytes)
        co_return bytes.error();
    noteChange(api);
    co_return Done{};
}

template <class T> QCoro::Task<Result<T>> readTask(AppApi api, QString path, std::string_view member)
{
    const Result<QByteArray> bytes = co_await api.http().get(api.url(path), true);
    if (!bytes)
        co_return bytes.error();
    co_return Http::decodeMember<T>(*bytes, member);
}

QCoro::Task<Result<Attempt>> startTask(AppApi api, QString path)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), QJsonObject{}, true);
    if (!bytes)
        co_return bytes.error();
    co_return Http::decodeMember<Attempt>(*bytes, "attempt");
}

QCoro::Task<Result<QuizResult>> submitTask(AppApi api, QString path, QJsonObject body)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), std::move(body), true);
    if (!bytes)
        co_return bytes.error();
    Result<QuizResult> result = Http::decode<QuizResult>(*bytes);
    if (result)
        noteChange(api);
    co_return result;
}

} // namespace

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
    return readTask<Lesson>(*this, idPath("/lessons/", id), "lesson");
}

QCoro::Task<Result<QuizInfo>> AppApi::quiz(qint64 id) const
{
    return readTask<QuizInfo>(*this, idPath("/quizzes/", id), "quiz");
}

QCoro::Task<Result<Attempt>> AppApi::startQuiz(qint64 quizId) const
{
    return startTask(*this, idPath("/quizzes/", quizId, "/start"));
}

QJsonObject AppApi::submissionBody(const QList<qint64> &questionIds, const QMap<qint64, QuizAnswer> &answers)
{
    QJsonArray ids;
    for (qint64 id : questionIds)
        ids.append(id);
    QJsonObject byQuestion;
    for (auto it = answers.begin(); it != answers.end(); ++it)
        byQuestion.insert(QString::number(it.key()), it.value().toJsonValue());
    return QJsonObject{{u"question_ids"_qs, ids}, {u"answers"_qs, byQuestion}};
}

QCoro::Task<Result<QuizResult>> AppApi::submitQuiz(qint64 attempt, QList<qint64> questionIds,
                                                   QMap<qint64, QuizAnswer> answers) const
{
    return submitTask(*this, idPath("/quiz-attempts/", attempt, "/submit"), submissionBody(questionIds, answers));
}

} // namespace tavelin
