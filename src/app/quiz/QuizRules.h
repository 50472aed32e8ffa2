#pragma once

// The quiz screens' decisions, as pure functions of the records: the start
// button, the facts card, the earlier attempts, option titles, the
// fill-in-the-blank sentence, and the result's headline, ring and review.
// Kept out of QML so a test can pin every rule.

#include "model/Learning.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin::app {

// The colour family of a label or an outcome; QML maps it onto the palette
// ("sale", "cyan" -> cyanText, "turq" -> turqText).
using Tone = QString;

// One row of the facts card.
struct QuizFact {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString label;
    QString value;
    bool operator==(const QuizFact &) const = default;
};

// A status badge: its text and its colour family.
struct Badge {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
public:
    QString text;
    Tone tone;
    bool operator==(const Badge &) const = default;
};

// One row of the earlier attempts.
struct AttemptRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString number MEMBER number CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(QString percent MEMBER percent CONSTANT)
    Q_PROPERTY(QString badge READ badgeText CONSTANT)
    Q_PROPERTY(QString tone READ badgeTone CONSTANT)
public:
    QString number; // "3."
    QString date;
    QString percent; // "66.7%"
    Badge status;
    QString badgeText() const { return status.text; }
    QString badgeTone() const { return status.tone; }
    bool operator==(const AttemptRow &) const = default;
};

// One row of the answer review.
struct ReviewRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(int number MEMBER number CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString correct MEMBER correct CONSTANT)
    Q_PROPERTY(bool notAnswered MEMBER notAnswered CONSTANT)
public:
    int number = 0; // the entry's position in the review, from 1
    QString title;  // "2. " and the question
    QString icon;
    Tone tone;
    QString correct; // "Correct: …", empty when not shown
    bool notAnswered = false;
    bool operator==(const ReviewRow &) const = default;
};

namespace QuizRules {

// Integers without decimals (80.0 gives "80"), anything else with one
// decimal ("66.7"); the point is always ".".
QString fmt(double value);

// "True"/"False" (or their Arabic) for the site's true/false titles, in any
// case and surrounded by white space; any other title as sent.
QString optionTitle(const QString &title);

// No open attempt and a finite number of attempts, all used.
bool attemptsUsedUp(const QuizInfo &quiz);
QString startLabel(const QuizInfo &quiz);
// Whether the start button is disabled (before `starting` is considered).
bool startBlocked(const QuizInfo &quiz);

QList<QuizFact> facts(const QuizInfo &quiz);
Badge statusBadge(std::optional<bool> passed, const QString &status);
// The attempts other than the one in progress, newest number first.
QList<AttemptRow> earlierAttempts(const QuizInfo &quiz);

// How the question is answered: "single", "multiple", "blanks" or "text".
QString inputKind(const QString &type);
// The line range of the text field ("open_ended" gets a larger one).
int minLines(const QString &type);
int maxLines(const QString &type);

// The number of gap fields of a fill-in-the-blank question.
int gapCount(std::optional<qint64> blanks);
// The sentence with its gaps marked " ____(1) ", " ____(2) ", ...
QString gapSentence(const std::optional<QString> &blankText);
// The gaps an answer currently holds, or `count` empty texts.
QStringList currentGaps(const std::optional<QuizAnswer> &answer, int count);
// The gaps after field `index` is edited: padded to `count`, one replaced.
QStringList editedGaps(const std::optional<QuizAnswer> &answer, int count, int index, const QString &text);
// The multiple-choice list after tapping `option`: appended when absent,
// removed when present; none when it becomes empty.
std::optional<QuizAnswer> toggledChoice(const std::optional<QuizAnswer> &answer, qint64 option);
// The ids a multiple-choice answer holds (none for another kind).
QList<qint64> chosenOptions(const std::optional<QuizAnswer> &answer);

// The result phase.
Tone outcomeTone(std::optional<bool> passed);
bool unlimited(const QuizInfo &quiz);
// Attempts left after the one just taken: 0 when unlimited, -1 when none
// was left before it.
qint64 attemptsLeftAfter(const QuizInfo &quiz);
bool showsTryAgain(const QuizResultBody &result, const QuizInfo &quiz);
QString headline(const QuizResultBody &result);
QString scoreLine(const QuizResultBody &result);
// The share of the ring drawn, 0 to 1.
double ringFraction(double percent);
// The rows of the review; an entry whose question the attempt does not hold
// has no row, and the numbers of the others stay their positions.
QList<ReviewRow> reviewRows(const QuizResultBody &result, const Attempt &attempt);

} // namespace QuizRules

} // namespace tavelin::app
