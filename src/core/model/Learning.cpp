/*
 * Implements QuizAnswer's operations by visiting the held alternative with a local visitor struct
 * that has one call operator per case, so adding an alternative to QuizAnswer::Value makes each
 * std::visit here fail to compile until it is handled.
 */
#include "model/Learning.h"

#include "common/Trim.h"
#include "json/Writer.h"


namespace tavelin {

bool QuizAnswer::isAnswered() const
{
    struct Visit {
        bool operator()(const Text &a) const { return !a.text.trimmed().isEmpty(); }
        bool operator()(const Choice &) const { return true; }
        bool operator()(const Choices &a) const { return !a.options.isEmpty(); }
        bool operator()(const Blanks &a) const
        {
            // An empty gaps list yields false; gaps {"", "x"} yield true because one filled gap
            // suffices.
            return std::any_of(a.gaps.begin(), a.gaps.end(),
                               [](const QString &gap) { return !trimSpacesAndTabs(gap).isEmpty(); });
        }
    };
    return std::visit(Visit{}, m_value);
}

size_t qHash(const QuizAnswer &answer, size_t seed)
{
    struct Visit {
        size_t seed;
        size_t operator()(const QuizAnswer::Text &a) const { return ::qHash(a.text, seed); }
        size_t operator()(const QuizAnswer::Choice &a) const { return ::qHash(a.option, seed); }
        size_t operator()(const QuizAnswer::Choices &a) const { return qHashRange(a.options.begin(), a.options.end(), seed); }
        size_t operator()(const QuizAnswer::Blanks &a) const { return qHashRange(a.gaps.begin(), a.gaps.end(), seed); }
    };
    // The kind is hashed first and used as the seed, so an empty Choices and an empty Blanks,
    // which would otherwise hash the same empty range, get different hashes.
    return std::visit(Visit{::qHash(int(answer.kind()), seed)}, answer.value());
}

void writeJson(json::Writer &w, const QuizAnswer &answer)
{
    struct Visit {
        json::Writer &w;
        void operator()(const QuizAnswer::Text &a) const { w.value(a.text); }
        void operator()(const QuizAnswer::Choice &a) const { w.value(a.option); }
        void operator()(const QuizAnswer::Choices &a) const { json::writeValue(w, a.options); }
        void operator()(const QuizAnswer::Blanks &a) const { json::writeValue(w, a.gaps); }
    };
    std::visit(Visit{w}, answer.value());
}

} // namespace tavelin
