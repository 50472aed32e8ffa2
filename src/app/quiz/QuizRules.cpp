/*
 * Turns quiz, attempt and result records into the texts, labels, tones and rows the quiz screens
 * show, each as a pure function with no state of its own. Every user-facing string comes in Arabic
 * and English through L::pick. The answer editors for gaps and multiple choice take the current
 * answer and return the new one, so the caller stores the result and passes it back on the next
 * edit. Reals shown as text go through fmt or whole, which handle NaN and out-of-range values
 * instead of overflowing.
 */
#include "quiz/QuizRules.h"

#include "common/Lang.h"
#include "text/Format.h"

#include <cmath>
#include <limits>

namespace tavelin::app::QuizRules {

namespace {

// The whole part of a real as an integer, for "72%" and "(60%)"; values out
// of range (or not numbers) are pinned rather than overflowing.
qint64 whole(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    // double(max) rounds up to 2^63, one past what qint64 can hold, so >= is needed to pin that
    // value too.
    if (t >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (t <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

// More gap fields than this would only come from a broken reply; the screen
// stays usable instead of building millions of fields.
constexpr int maxGaps = 100;

} // namespace

QString fmt(double value)
{
    if (!std::isfinite(value))
        return QString();
    // An integral value within ±9e15 prints without decimals (80.0 gives "80"); anything else,
    // such as 66.666, prints with one decimal ("66.7"). Non-finite values give an empty string.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(qint64(value));
    // QString::number never uses the system locale.
    return QString::number(value, 'f', 1);
}

QString optionTitle(const QString &title)
{
    // Trimmed and lowercased first, so " TRUE " still maps; for anything else the original title
    // is returned untrimmed.
    const QString key = title.trimmed().toLower();
    if (key == u"true")
        return L::pick(u"صح"_qs, u"True"_qs);
    if (key == u"false")
        return L::pick(u"خطأ"_qs, u"False"_qs);
    return title;
}

bool attemptsUsedUp(const QuizInfo &quiz)
{
    // An open attempt can always be resumed, and attemptsAllowed below 1 means unlimited. With 3
    // allowed and 3 used, 3 − 3 < 1, so the quiz is used up.
    return !quiz.openAttemptId && quiz.attemptsAllowed >= 1 && quiz.attemptsAllowed - quiz.attemptsUsed < 1;
}

QString startLabel(const QuizInfo &quiz)
{
    // The web-only case takes precedence over every other, so a quiz run on the website is offered
    // even with no attempts left; an absent native flag counts as native.
    if (!quiz.native.value_or(true))
        return L::pick(u"افتح الاختبار"_qs, u"Open the quiz"_qs);
    if (attemptsUsedUp(quiz))
        return L::pick(u"خلصت المحاولات المسموحة"_qs, u"No attempts left"_qs);
    if (!quiz.openAttemptId)
        return L::pick(u"ابدأ الاختبار"_qs, u"Start the quiz"_qs);
    return L::pick(u"كمّل المحاولة"_qs, u"Resume attempt"_qs);
}

bool startBlocked(const QuizInfo &quiz)
{
    return attemptsUsedUp(quiz);
}

QList<QuizFact> facts(const QuizInfo &quiz)
{
    // A limit below one second means there is none.
    const QString time = quiz.timeLimitSeconds < 1 ? L::pick(u"مفتوح"_qs, u"No limit"_qs)
                                                   : Format::clock(quiz.timeLimitSeconds);
    const QString used = QString::number(quiz.attemptsUsed);
    // Reads "2 of 3", or "2 (unlimited)" when attemptsAllowed is below 1.
    const QString attempts = quiz.attemptsAllowed < 1
                                 ? used + L::pick(u" (غير محدودة)"_qs, u" (unlimited)"_qs)
                                 : used + L::pick(u" من "_qs, u" of "_qs) + QString::number(quiz.attemptsAllowed);
    // The pass mark is truncated, not rounded: 59.9 shows as "59%".
    return {
        {L::pick(u"عدد الأسئلة"_qs, u"Questions"_qs), QString::number(quiz.questionsCount)},
        {L::pick(u"الوقت"_qs, u"Time limit"_qs), time},
        {L::pick(u"درجة النجاح"_qs, u"Pass mark"_qs), QString::number(whole(quiz.passingGrade)) + u'%'},
        {L::pick(u"المحاولات"_qs, u"Attempts"_qs), attempts},
    };
}

Badge statusBadge(std::optional<bool> passed, const QString &status)
{
    // A timeout is shown as such whatever passed says; otherwise an unknown outcome means the
    // attempt is still awaiting review.
    if (status == u"attempt_timeout")
        return {L::pick(u"انتهى الوقت"_qs, u"Timed out"_qs), u"sale"_qs};
    if (!passed)
        return {L::pick(u"قيد المراجعة"_qs, u"In review"_qs), u"cyan"_qs};
    if (*passed)
        return {L::pick(u"ناجح"_qs, u"Passed"_qs), u"turq"_qs};
    return {L::pick(u"لم ينجح"_qs, u"Not passed"_qs), u"sale"_qs};
}

QList<AttemptRow> earlierAttempts(const QuizInfo &quiz)
{
    QList<const AttemptSummary *> kept;
    for (const AttemptSummary &a : quiz.attempts) {
        // The attempt still in progress has status attempt_started and gets no row.
        if (a.status != u"attempt_started")
            kept.append(&a);
    }
    QList<AttemptRow> rows;
    const qsizetype n = kept.size();
    // Rows are numbered down from the count: with three kept, the first listed is "3." and the
    // last "1.". The date is the first ten characters of startedAt.
    for (qsizetype i = 0; i < n; ++i) {
        const AttemptSummary &a = *kept[i];
        rows.append({QString::number(n - i) + u'.', a.startedAt.value_or(QString()).left(10), fmt(a.percent) + u'%',
                     statusBadge(a.passed, a.status)});
    }
    return rows;
}

QString inputKind(const QString &type)
{
    if (type == u"true_false" || type == u"single_choice")
        return u"single"_qs;
    if (type == u"multiple_choice")
        return u"multiple"_qs;
    if (type == u"fill_in_the_blank")
        return u"blanks"_qs;
    // Any unknown type gets a plain text field.
    return u"text"_qs;
}

int minLines(const QString &type)
{
    return type == u"open_ended" ? 4 : 1;
}

int maxLines(const QString &type)
{
    return type == u"open_ended" ? 8 : 3;
}

int gapCount(std::optional<qint64> blanks)
{
    // No count, or a count below 2, still gives one field; a count of 250 is capped at 100.
    if (!blanks || *blanks < 2)
        return 1;
    return int(std::min<qint64>(*blanks, maxGaps));
}

QString gapSentence(const std::optional<QString> &blankText)
{
    // "A {dash} B {dash} C" gives "A ____(1)  B ____(2)  C". A marker goes only between pieces, so
    // text with no {dash} comes back unchanged.
    const QStringList pieces = blankText.value_or(QString()).split(u"{dash}"_qs);
    QString out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        out += pieces[i];
        if (i + 1 < pieces.size())
            out += u" ____("_qs + QString::number(i + 1) + u") "_qs;
    }
    return out;
}

QStringList currentGaps(const std::optional<QuizAnswer> &answer, int count)
{
    if (answer) {
        // A blanks answer is returned as stored, even when its length differs from count; only a
        // missing answer, or one of another kind, gets count empty texts.
        if (const auto *blanks = std::get_if<QuizAnswer::Blanks>(&answer->value()))
            return blanks->gaps;
    }
    QStringList empty;
    for (int i = 0; i < count; ++i)
        empty.append(QString());
    return empty;
}

QStringList editedGaps(const std::optional<QuizAnswer> &answer, int count, int index, const QString &text)
{
    QStringList gaps = currentGaps(answer, count);
    // Padding covers a stored answer shorter than count. A longer one is kept as is, and an index
    // outside the list changes nothing.
    while (gaps.size() < count)
        gaps.append(QString());
    if (index >= 0 && index < gaps.size())
        gaps[index] = text;
    return gaps;
}

QList<qint64> chosenOptions(const std::optional<QuizAnswer> &answer)
{
    if (answer) {
        if (const auto *choices = std::get_if<QuizAnswer::Choices>(&answer->value()))
            return choices->options;
    }
    return {};
}

std::optional<QuizAnswer> toggledChoice(const std::optional<QuizAnswer> &answer, qint64 option)
{
    QList<qint64> options = chosenOptions(answer);
    // With [4, 7], tapping 7 gives [4] and tapping 9 gives [4, 7, 9]. Tapping 4 on [4] empties the
    // list, which is returned as no answer at all.
    if (options.contains(option))
        options.removeAll(option);
    else
        options.append(option);
    if (options.isEmpty())
        return std::nullopt;
    return QuizAnswer::choices(options);
}

Tone outcomeTone(std::optional<bool> passed)
{
    // Uses the same three tones as statusBadge: no outcome yet gives cyan.
    if (!passed)
        return u"cyan"_qs;
    return *passed ? u"turq"_qs : u"sale"_qs;
}

bool unlimited(const QuizInfo &quiz)
{
    return quiz.attemptsAllowed < 1;
}

qint64 attemptsLeftAfter(const QuizInfo &quiz)
{
    if (unlimited(quiz))
        return 0;
    // attemptsUsed is read as it was before the attempt just taken: with 3 allowed, 1 used leaves
    // 1 afterwards and 2 used leaves 0.
    return std::max<qint64>(quiz.attemptsAllowed - quiz.attemptsUsed, 0) - 1;
}

bool showsTryAgain(const QuizResultBody &result, const QuizInfo &quiz)
{
    // A pass never offers another try; an outcome still in review counts as not passed here.
    if (result.passed.value_or(false))
        return false;
    return unlimited(quiz) || attemptsLeftAfter(quiz) != 0;
}

QString headline(const QuizResultBody &result)
{
    // An absent passed value means written answers are awaiting the instructor, matching
    // statusBadge's "In review".
    if (!result.passed)
        return L::pick(u"إجاباتك المكتوبة هتتراجع من المحاضر وهتظهر النتيجة بعدها"_qs,
                       u"Your written answers will be reviewed by the instructor"_qs);
    if (*result.passed)
        return L::pick(u"مبروك! نجحت في الاختبار"_qs, u"Well done! You passed"_qs);
    const QString p = QString::number(whole(result.passingGrade));
    return L::pick(u"لم تصل لدرجة النجاح ("_qs + p + u"%)"_qs, u"Below the pass mark ("_qs + p + u"%)"_qs);
}

QString scoreLine(const QuizResultBody &result)
{
    const QString earned = fmt(result.earnedMarks);
    const QString total = fmt(result.totalMarks);
    return L::pick(u"الدرجة: "_qs + earned + u" من "_qs + total, u"Score: "_qs + earned + u" of "_qs + total);
}

double ringFraction(double percent)
{
    if (std::isnan(percent))
        return 0;
    // 150 draws the full ring and a negative percent draws none; NaN, which clamp cannot order, is
    // turned into 0 first.
    return std::clamp(percent / 100.0, 0.0, 1.0);
}

QList<ReviewRow> reviewRows(const QuizResultBody &result, const Attempt &attempt)
{
    QList<ReviewRow> rows;
    for (qsizetype i = 0; i < result.review.size(); ++i) {
        const ReviewItem &item = result.review[i];
        // Each review entry finds its question by id. When entry 2 has no match, the rows that
        // remain are numbered 1 and 3.
        const auto question = std::find_if(attempt.questions.begin(), attempt.questions.end(),
                                           [&](const Question &q) { return q.id == item.questionId; });
        if (question == attempt.questions.end())
            continue;
        ReviewRow row;
        row.number = int(i + 1);
        row.title = QString::number(i + 1) + u". "_qs + question->title;
        // No verdict (isCorrect absent) shows the hourglass of an answer awaiting review; only a
        // wrong answer lists the correct options.
        if (!item.isCorrect) {
            row.icon = u"hourglass"_qs;
            row.tone = u"cyan"_qs;
        } else if (*item.isCorrect) {
            row.icon = u"checkmark.circle"_qs;
            row.tone = u"turq"_qs;
        } else {
            row.icon = u"xmark.circle"_qs;
            row.tone = u"sale"_qs;
            QStringList titles;
            // Correct ids are looked up among this question's own options. Ids not found are
            // dropped, and if none is found no "Correct" line is shown.
            for (qint64 id : item.correctAnswerIds.value_or(QList<qint64>())) {
                const auto option = std::find_if(question->answers.begin(), question->answers.end(),
                                                 [&](const AnswerOption &o) { return o.id == id; });
                if (option != question->answers.end())
                    titles.append(optionTitle(option->title));
            }
            if (!titles.isEmpty())
                row.correct = L::pick(u"الصح: "_qs + titles.join(u"، "_qs), u"Correct: "_qs + titles.join(u", "_qs));
        }
        row.notAnswered = !item.answered;
        rows.append(row);
    }
    return rows;
}

} // namespace tavelin::app::QuizRules
