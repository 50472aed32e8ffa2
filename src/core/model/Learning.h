#pragma once

// The learning records: a lesson with its neighbours, a quiz as the student
// sees it before starting, a started attempt with its questions, the answers
// given, and the graded result. Decoded from replies by the one decoder;
// only `QuizAnswer` is ever sent.

#include "json/Fields.h"
#include "model/Course.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tavelin {

namespace json {
class Writer;
}

using json::field;

struct Attachment {
    QString title;
    QString url;
    std::optional<QString> size; // display text, as sent
    std::optional<QString> ext;

    bool operator==(const Attachment &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("title", &Attachment::title), field("url", &Attachment::url),
                          field("size", &Attachment::size), field("ext", &Attachment::ext)};
    }
};

// A neighbouring curriculum item of a lesson.
struct ItemRef {
    qint64 id = 0;
    QString type; // the kinds of CurriculumItem::type
    QString title;
    QString link;

    bool operator==(const ItemRef &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &ItemRef::id), field("type", &ItemRef::type), field("title", &ItemRef::title),
                          field("link", &ItemRef::link)};
    }
};

struct Lesson {
    qint64 id = 0;
    qint64 courseId = 0;
    QString title;
    std::optional<QString> contentHtml;
    std::optional<Video> video;
    std::optional<QList<Attachment>> attachments;
    std::optional<bool> isCompleted;
    QString link;
    std::optional<ItemRef> previous;
    std::optional<ItemRef> next;

    bool operator==(const Lesson &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Lesson::id),
                          field("courseId", &Lesson::courseId),
                          field("title", &Lesson::title),
                          field("contentHtml", &Lesson::contentHtml),
                          field("video", &Lesson::video),
                          field("attachments", &Lesson::attachments),
                          field("isCompleted", &Lesson::isCompleted),
                          field("link", &Lesson::link),
                          field("previous", &Lesson::previous),
                          field("next", &Lesson::next)};
    }
};

struct AttemptSummary {
    qint64 id = 0;
    QString status; // the site's own status text, e.g. "attempt_started"
    std::optional<QString> startedAt;
    double earnedMarks = 0;
    double totalMarks = 0;
    double percent = 0;
    std::optional<bool> passed; // missing while the grade awaits review

    bool operator==(const AttemptSummary &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &AttemptSummary::id),
                          field("status", &AttemptSummary::status),
                          field("startedAt", &AttemptSummary::startedAt),
                          field("earnedMarks", &AttemptSummary::earnedMarks),
                          field("totalMarks", &AttemptSummary::totalMarks),
                          field("percent", &AttemptSummary::percent),
                          field("passed", &AttemptSummary::passed)};
    }
};

struct QuizInfo {
    qint64 id = 0;
    qint64 courseId = 0;
    QString title;
    std::optional<QString> descriptionHtml;
    qint64 timeLimitSeconds = 0; // below 1: no limit
    qint64 attemptsAllowed = 0;  // below 1: unlimited
    qint64 attemptsUsed = 0;
    double passingGrade = 0;
    qint64 questionsCount = 0;
    std::optional<QString> feedbackMode;
    std::optional<bool> native; // false: taken on the quiz's web page
    std::optional<qint64> openAttemptId;
    QList<AttemptSummary> attempts; // required, may be empty
    QString link;

    bool operator==(const QuizInfo &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &QuizInfo::id),
                          field("courseId", &QuizInfo::courseId),
                          field("title", &QuizInfo::title),
                          field("descriptionHtml", &QuizInfo::descriptionHtml),
                          field("timeLimitSeconds", &QuizInfo::timeLimitSeconds),
                          field("attemptsAllowed", &QuizInfo::attemptsAllowed),
                          field("attemptsUsed", &QuizInfo::attemptsUsed),
                          field("passingGrade", &QuizInfo::passingGrade),
                          field("questionsCount", &QuizInfo::questionsCount),
                          field("feedbackMode", &QuizInfo::feedbackMode),
                          field("native", &QuizInfo::native),
                          field("openAttemptId", &QuizInfo::openAttemptId),
                          field("attempts", &QuizInfo::attempts),
                          field("link", &QuizInfo::link)};
    }
};

struct AnswerOption {
    qint64 id = 0;
    QString title;
    std::optional<QString> image;

    bool operator==(const AnswerOption &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &AnswerOption::id), field("title", &AnswerOption::title),
                          field("image", &AnswerOption::image)};
    }
};

struct Question {
    qint64 id = 0;
    QString type; // "single_choice", "true_false", "multiple_choice", "fill_in_the_blank", "open_ended", or others
    QString title;
    std::optional<QString> descriptionHtml;
    std::optional<double> mark;
    std::optional<bool> required;
    QList<AnswerOption> answers; // required, may be empty
    std::optional<QString> blankText;
    std::optional<qint64> blanks;

    bool operator==(const Question &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Question::id),
                          field("type", &Question::type),
                          field("title", &Question::title),
                          field("descriptionHtml", &Question::descriptionHtml),
                          field("mark", &Question::mark),
                          field("required", &Question::required),
                          field("answers", &Question::answers),
                          field("blankText", &Question::blankText),
                          field("blanks", &Question::blanks)};
    }
};

// A started (or resumed) attempt.
struct Attempt {
    qint64 id = 0;
    qint64 quizId = 0;
    qint64 timeLimitSeconds = 0;
    std::optional<qint64> remainingSeconds; // set when an open attempt is resumed
    QList<Question> questions;

    bool operator==(const Attempt &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Attempt::id), field("quizId", &Attempt::quizId),
                          field("timeLimitSeconds", &Attempt::timeLimitSeconds),
                          field("remainingSeconds", &Attempt::remainingSeconds), field("questions", &Attempt::questions)};
    }
};

// The student's answer to one question. Sent as a bare JSON value whose shape
// depends on the case: a number, an array of numbers, a string, or an array
// of strings. A default answer is an empty text, which is not answered.
class QuizAnswer
{
public:
    enum class Kind { text, choice, choices, blanks }; // in the order of Value

    struct Text {
        QString text;
        bool operator==(const Text &) const = default;
    };
    struct Choice {
        qint64 option = 0;
        bool operator==(const Choice &) const = default;
    };
    struct Choices {
        QList<qint64> options; // in the order chosen
        bool operator==(const Choices &) const = default;
    };
    struct Blanks {
        QStringList gaps; // one text per gap, in gap order
        bool operator==(const Blanks &) const = default;
    };
    using Value = std::variant<Text, Choice, Choices, Blanks>;

    QuizAnswer() = default;
    static QuizAnswer choice(qint64 option) { return QuizAnswer(Choice{option}); }
    static QuizAnswer choices(QList<qint64> options) { return QuizAnswer(Choices{std::move(options)}); }
    static QuizAnswer text(QString text) { return QuizAnswer(Text{std::move(text)}); }
    static QuizAnswer blanks(QStringList gaps) { return QuizAnswer(Blanks{std::move(gaps)}); }

    Kind kind() const { return Kind(m_value.index()); }
    const Value &value() const { return m_value; }

    // Whether the quiz screen counts and sends this answer. A text must hold
    // something besides white space and line breaks; a fill-in-the-blank
    // answer needs one gap holding something besides spaces and tabs (so a
    // gap holding only a line break counts as filled).
    bool isAnswered() const;

    bool operator==(const QuizAnswer &) const = default;

private:
    explicit QuizAnswer(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

size_t qHash(const QuizAnswer &answer, size_t seed = 0);
// The same value as sent to the site.
void writeJson(json::Writer &w, const QuizAnswer &answer);

struct ReviewItem {
    qint64 questionId = 0;
    bool answered = false;
    std::optional<bool> isCorrect; // missing when not graded automatically
    std::optional<QList<qint64>> correctAnswerIds;

    bool operator==(const ReviewItem &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("questionId", &ReviewItem::questionId), field("answered", &ReviewItem::answered),
                          field("isCorrect", &ReviewItem::isCorrect),
                          field("correctAnswerIds", &ReviewItem::correctAnswerIds)};
    }
};

struct QuizResultBody {
    qint64 id = 0; // the attempt
    QString status;
    double earnedMarks = 0;
    double totalMarks = 0;
    double percent = 0;
    std::optional<bool> passed; // missing while written answers await review
    double passingGrade = 0;
    QList<ReviewItem> review; // one per question, may be empty

    bool operator==(const QuizResultBody &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &QuizResultBody::id),
                          field("status", &QuizResultBody::status),
                          field("earnedMarks", &QuizResultBody::earnedMarks),
                          field("totalMarks", &QuizResultBody::totalMarks),
                          field("percent", &QuizResultBody::percent),
                          field("passed", &QuizResultBody::passed),
                          field("passingGrade", &QuizResultBody::passingGrade),
                          field("review", &QuizResultBody::review)};
    }
};

struct QuizResult {
    QuizResultBody result;
    std::optional<Progress> progress; // the course's progress after this submission

    bool operator==(const QuizResult &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("result", &QuizResult::result), field("progress", &QuizResult::progress)};
    }
};

} // namespace tavelin
