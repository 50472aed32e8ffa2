#pragma once

// tavelin-cli's commands. Each command lives in the file of its area and
// registers itself with a static `Command::Registrar`; main.cpp parses the
// global options, builds the app model and runs the one command asked for.

#include "common/Lang.h"
#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace tavelin {
class AppModel;
}

namespace tavelin::cli {

// What a command printed: a JSON document for standard output, or an error.
struct Outcome {
    std::optional<QByteArray> json;
    std::optional<ApiError> error;
    int exitCode = 0; // 0 with json; 1 with an error; `check` picks its own

    static Outcome ok(QByteArray json) { return {std::move(json), std::nullopt, 0}; }
    static Outcome fail(ApiError error) { return {std::nullopt, std::move(error), 1}; }
};

struct Context {
    AppModel &model;
    QStringList args;       // the command's own arguments
    QString baseOption;     // the value of --base, when given (parse)
};

struct Command {
    QString name;
    QString usage; // e.g. "course ID"
    int minArgs = 0;
    int maxArgs = 0;
    std::function<QCoro::Task<Outcome>(Context &)> run;
    // Only the commands that act for the signed-in user open the secure store
    // (which may not even be reachable on the machine) and send the token;
    // the others run as a guest.
    bool needsSession = false;

    struct Registrar {
        explicit Registrar(Command command);
    };
};

const QList<Command> &commands();

// A command argument the command cannot use (an id that is not a number, a
// missing password), in the run's language.
inline ApiError badArgument(const QString &arabic, const QString &english)
{
    return ApiError{u"bad_argument"_qs, L::pick(arabic, english), 0, {}};
}

// The id a command was given, when it is a decimal number.
inline std::optional<qint64> idArgument(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// Converts a Result into an Outcome, writing the value with `toJson`.
template <class T, class Fn> Outcome outcome(const Result<T> &result, Fn &&toJson)
{
    if (!result)
        return Outcome::fail(result.error());
    return Outcome::ok(toJson(*result));
}

} // namespace tavelin::cli
