/*
 * Entry point of the command-line tool: it reads the global options, finds the named command in
 * the registry that static `Command::Registrar` objects fill, builds an `AppModel`, runs the
 * command's coroutine inside the Qt event loop and writes one JSON document to standard output.
 * Control goes `main` → single-shot timer → `run` → the command → output →
 * `QCoreApplication::exit`. The value -2 means bad usage: `run` or a command returns it, and
 * `main` turns it into the usage list and exit status 2.
 */
#include "Command.h"

#include "app/AppModel.h"
#include "common/Allocator.h"
#include "common/Lang.h"
#include "json/Writer.h"
#include "net/Keychain.h"
#include "net/Session.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <cstdio>

using namespace tavelin;
using namespace tavelin::cli;

namespace {

// A function-local static is built on first use, so a `Registrar` in any file can append to it
// during static initialisation, whatever order the files are initialised in.
QList<Command> &registry()
{
    static QList<Command> list;
    return list;
}

void printUsage()
{
    QTextStream err(stderr);
    err << "usage: tavelin-cli [--site URL] [--lang ar|en] COMMAND [ARGS]\n\ncommands:\n";
    // Sorted on a copy: `run` scans the registry itself with `find_if`, and the usage text lists
    // names alphabetically whatever the registration order.
    QList<Command> sorted = registry();
    std::sort(sorted.begin(), sorted.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const Command &c : sorted)
        err << "  " << c.usage << "\n";
}

// The error object carries the raw code, message, HTTP status and field errors, plus `friendly`,
// the text `ApiError::describe` gives in the run's language.
QByteArray errorJson(const ApiError &error)
{
    json::Writer w;
    w.beginObject();
    w.key("error");
    w.beginObject();
    w.key("code");
    w.value(error.code);
    w.key("message");
    w.value(error.message);
    w.key("status");
    w.value(qint64(error.status));
    w.key("fields");
    json::writeValue(w, error.fields);
    w.key("friendly");
    w.value(ApiError::describe(error));
    w.endObject();
    w.endObject();
    return w.bytes();
}

// A secure store that could not be reached, or did not answer in time, is
// told once on standard error, in the run's language, however many calls
// met it (and not at all when the command's own error already says so).
void tellStoreTrouble(const Session &session, const SecretStore &store, const Outcome &outcome)
{
    // An error coded "secure_store" already reports the store problem itself, so the extra notice
    // would only repeat it.
    if (outcome.error && outcome.error->code == u"secure_store")
        return;
    QString text;
    // A timeout is checked first, so when both conditions hold only the timeout notice is printed.
    if (session.storeTimedOut()) {
        text = L::pick(u"المخزن الآمن للجهاز مردّش في وقته، فالأمر اتنفّذ من غير تسجيل الدخول."_qs,
                       u"The device's secure store did not answer in time, so the command ran without the sign-in."_qs);
    } else if (!store.failure().isEmpty()) {
        text = L::pick(u"مقدرناش نوصل للمخزن الآمن للجهاز (خدمة كلمات السر)، فالأمر اتنفّذ من غير تسجيل الدخول."_qs,
                       u"The device's secure store (the password service) could not be reached, so the command ran without the sign-in."_qs);
    } else {
        return;
    }
    QTextStream(stderr) << "tavelin-cli: " << text << "\n";
}

QCoro::Task<int> run(QStringList arguments)
{
    QString site = AppModel::defaultSiteURL();
    std::optional<Lang> lang;
    QString base;
    QStringList rest;
    // Options may appear anywhere on the line; every other word goes to `rest` in order, so "posts
    // --lang en" gives `rest` ["posts"] with English output. `--base` is accepted for any command,
    // but only `parse` reads it.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // Advancing `i` past the value keeps it from being read as a command or another option; an
        // option at the very end, with no value, is bad usage.
        auto takeValue = [&](QString &into) {
            if (i + 1 >= arguments.size())
                return false;
            into = arguments[++i];
            return true;
        };
        if (a == u"--site") {
            if (!takeValue(site))
                co_return -2;
        } else if (a == u"--lang") {
            QString value;
            if (!takeValue(value) || (value != u"ar" && value != u"en"))
                co_return -2;
            lang = value == u"en" ? Lang::en : Lang::ar;
        } else if (a == u"--base") {
            if (!takeValue(base))
                co_return -2;
        } else if (a == u"-h" || a == u"--help") {
            // Help is reported through the bad-usage path, so it prints the command list and exits
            // with status 2.
            co_return -2;
        } else {
            rest << a;
        }
    }
    if (rest.isEmpty())
        co_return -2;

    const QString name = rest.takeFirst();
    const auto &all = registry();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Command &c) { return c.name == name; });
    // An unknown name, or an argument count outside [minArgs, maxArgs], ends the run as bad usage
    // before any model is built.
    if (it == all.end() || rest.size() < it->minArgs || rest.size() > it->maxArgs)
        co_return -2;

    // Set before the model exists and before the command runs, so every later `L::lang()` and
    // `L::pick` sees it; nullopt keeps the default language.
    L::setOverride(lang);
    // The secure store is opened only by a command that acts for the
    // signed-in user; the others never touch it, and run as a guest.
    std::optional<Keychain> keychain;
    MemorySecretStore none;
    if (it->needsSession)
        keychain.emplace();
    // Both `keychain` and `none` are declared before `model`, so they are destroyed after it and
    // outlive every use the model makes of the store.
    AppModel model(site, keychain ? static_cast<SecretStore &>(*keychain) : none);
    if (keychain)
        co_await model.session().restore();

    Context context{model, rest, base};
    const Outcome outcome = co_await it->run(context);
    // Bad usage is told on standard error only: standard output carries a
    // JSON document or nothing.
    if (outcome.exitCode == -2)
        co_return -2;
    if (keychain)
        tellStoreTrouble(model.session(), *keychain, outcome);
    // An error takes precedence over any JSON; an outcome with neither prints just the newline.
    const QByteArray document = outcome.error ? errorJson(*outcome.error) : outcome.json.value_or(QByteArray());
    std::fwrite(document.constData(), 1, std::size_t(document.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    co_return outcome.exitCode;
}

} // namespace

namespace tavelin::cli {

Command::Registrar::Registrar(Command command)
{
    registry().append(std::move(command));
}

const QList<Command> &commands()
{
    return registry();
}

} // namespace tavelin::cli

int main(int argc, char **argv)
{
    tavelin::tuneAllocator();
    QCoreApplication app(argc, argv);
    app.setApplicationName(u"tavelin-cli"_qs);
    app.setApplicationVersion(QStringLiteral(TAVELIN_VERSION));

    int exitCode = 0;
    // A zero-delay timer starts the work only once `app.exec()` is running the event loop the
    // network replies need. `exitCode` stays alive because `main` is blocked in `exec()` until the
    // coroutine calls `exit(0)`; the real status goes back through `exitCode`, not through
    // `exec()`.
    QTimer::singleShot(0, [&] {
        [](QStringList args, int &code) -> QCoro::Task<> {
            code = co_await run(args);
            QCoreApplication::exit(0);
        }(app.arguments().mid(1), exitCode);
    });
    app.exec();
    // -2 from `run` always means bad usage here: the usage list goes to standard error and the
    // process exits with 2.
    if (exitCode == -2) {
        printUsage();
        return 2;
    }
    return exitCode;
}
