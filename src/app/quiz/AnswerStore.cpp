/*
 * Keeps the answers of each quiz attempt as one compact JSON file per user, quiz and attempt,
 * named like 5-12-3.json, inside a folder per site origin. encode and decode turn an answer map
 * into that JSON and back, and decode checks that the ids stored inside match the key asked for.
 * save writes through QSaveFile with owner-only permissions and creates the folders on first use;
 * load reads the file back. lock guards one attempt against a second running copy, while
 * removeUser, removeOthers and forgetOnSignOut delete files by their name prefix.
 */
#include "quiz/AnswerStore.h"

#include "net/Session.h"
#include "net/SiteOrigin.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtDebug>

namespace tavelin::app {

namespace {

// Written into every file; decode rejects any other value, so a file of a different layout reads
// as no answers rather than as wrong ones.
constexpr int formatVersion = 1;
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The start of every file name for one user's quiz: user 5, quiz 12 gives "5-12-". The trailing
// dash keeps quiz 12's glob "5-12-*" from matching quiz 123's "5-123-" files.
QString prefix(qint64 user, qint64 quiz)
{
    return QString::number(user) + u'-' + QString::number(quiz) + u'-';
}

// Each answer kind becomes an object with a "kind" tag and its "value"; decodeAnswer reads the
// same four tags back.
QJsonObject encodeAnswer(const QuizAnswer &answer)
{
    struct Visit {
        QJsonObject operator()(const QuizAnswer::Text &a) const { return {{u"kind"_qs, u"text"_qs}, {u"value"_qs, a.text}}; }
        QJsonObject operator()(const QuizAnswer::Choice &a) const
        {
            return {{u"kind"_qs, u"choice"_qs}, {u"value"_qs, a.option}};
        }
        QJsonObject operator()(const QuizAnswer::Choices &a) const
        {
            QJsonArray ids;
            for (qint64 id : a.options)
                ids.append(id);
            return {{u"kind"_qs, u"choices"_qs}, {u"value"_qs, ids}};
        }
        QJsonObject operator()(const QuizAnswer::Blanks &a) const
        {
            return {{u"kind"_qs, u"blanks"_qs}, {u"value"_qs, QJsonArray::fromStringList(a.gaps)}};
        }
    };
    return std::visit(Visit{}, answer.value());
}

// Accepts only a JSON number with no fractional part and a magnitude of at most 9e15, which lies
// inside the range where a double holds every integer exactly. 3.0 gives 3, while 3.5, "3" or a
// missing value give none.
std::optional<qint64> wholeNumber(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::trunc(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}

// An unknown kind, a value of the wrong JSON type, or any non-integer id or non-string gap makes
// the whole answer none rather than a partial one.
std::optional<QuizAnswer> decodeAnswer(const QJsonObject &o)
{
    const QString kind = o.value(u"kind").toString();
    const QJsonValue value = o.value(u"value");
    if (kind == u"text" && value.isString())
        return QuizAnswer::text(value.toString());
    if (kind == u"choice") {
        if (const auto id = wholeNumber(value))
            return QuizAnswer::choice(*id);
        return std::nullopt;
    }
    if (kind == u"choices" && value.isArray()) {
        QList<qint64> ids;
        for (const QJsonValue &v : value.toArray()) {
            const auto id = wholeNumber(v);
            if (!id)
                return std::nullopt;
            ids.append(*id);
        }
        return QuizAnswer::choices(ids);
    }
    if (kind == u"blanks" && value.isArray()) {
        QStringList gaps;
        for (const QJsonValue &v : value.toArray()) {
            if (!v.isString())
                return std::nullopt;
            gaps.append(v.toString());
        }
        return QuizAnswer::blanks(gaps);
    }
    return std::nullopt;
}

} // namespace

// m_base keeps the folder as given. With a non-empty site URL, m_directory becomes that folder
// plus "/" and the site's origin key; otherwise the two are the same.
AnswerStore::AnswerStore(QString directory, const QString &siteURL) : m_base(directory), m_directory(std::move(directory))
{
    if (!siteURL.isEmpty())
        m_directory += u'/' + siteOriginKey(siteURL);
}

QString AnswerStore::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/quiz-answers"_qs;
}

QString AnswerStore::path(const Key &key) const
{
    return m_directory + u'/' + prefix(key.user, key.quiz) + QString::number(key.attempt) + u".json"_qs;
}

// Question ids become the object's keys as decimal strings, because JSON keys are text; decode
// parses them back with toLongLong.
QByteArray AnswerStore::encode(const Key &key, const QMap<qint64, QuizAnswer> &answers)
{
    QJsonObject byQuestion;
    for (auto it = answers.begin(); it != answers.end(); ++it)
        byQuestion.insert(QString::number(it.key()), encodeAnswer(it.value()));
    const QJsonObject root{{u"version"_qs, formatVersion},
                           {u"user"_qs, key.user},
                           {u"quiz"_qs, key.quiz},
                           {u"attempt"_qs, key.attempt},
                           {u"answers"_qs, byQuestion}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<QMap<qint64, QuizAnswer>> AnswerStore::decode(const QByteArray &bytes, const Key &key)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    // The ids inside must name this very attempt of this very user: a file
    // copied or renamed into place is not someone else's answers.
    if (wholeNumber(root.value(u"version")) != formatVersion || wholeNumber(root.value(u"user")) != key.user
        || wholeNumber(root.value(u"quiz")) != key.quiz || wholeNumber(root.value(u"attempt")) != key.attempt
        || !root.value(u"answers").isObject())
        return std::nullopt;
    QMap<qint64, QuizAnswer> answers;
    const QJsonObject byQuestion = root.value(u"answers").toObject();
    // One malformed entry discards the whole map, so a load never yields a partial set of answers.
    for (auto it = byQuestion.begin(); it != byQuestion.end(); ++it) {
        bool ok = false;
        const qint64 question = it.key().toLongLong(&ok);
        if (!ok || !it.value().isObject())
            return std::nullopt;
        const std::optional<QuizAnswer> answer = decodeAnswer(it.value().toObject());
        if (!answer)
            return std::nullopt;
        answers.insert(question, *answer);
    }
    return answers;
}

bool AnswerStore::save(const Key &key, const QMap<qint64, QuizAnswer> &answers) const
{
    // No file is written without a positive user id; QuizScreen's userId gives 0 when no one is
    // signed in.
    if (key.user <= 0)
        return false;
    if (!makeDirectory())
        return false;
    // Written beside the target and renamed over it, so a crash mid-write
    // leaves the previous answers, never half a file.
    QSaveFile file(path(key));
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("quiz answers: cannot write %s", qPrintable(file.fileName()));
        return false;
    }
    // Applied to the temporary file before any data goes in, so the answers are never readable by
    // others, even between write and commit.
    file.setPermissions(ownerOnly);
    file.write(encode(key, answers));
    if (!file.commit()) {
        qWarning("quiz answers: cannot write %s", qPrintable(file.fileName()));
        return false;
    }
    // The rename keeps the temporary file's mode; make sure of it anyway.
    QFile::setPermissions(path(key), ownerOnly);
    return true;
}

std::optional<QMap<qint64, QuizAnswer>> AnswerStore::load(const Key &key) const
{
    if (key.user <= 0)
        return std::nullopt;
    QFile file(path(key));
    // A missing file is the usual case for an attempt that was never saved, and it gives none just
    // as a malformed one does.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Answers are small; anything bigger is not ours.
    if (file.size() > 4 * 1024 * 1024)
        return std::nullopt;
    // The size is checked before readAll, so an oversized file is never read into memory.
    return decode(file.readAll(), key);
}

bool AnswerStore::makeDirectory() const
{
    QDir dir(m_directory);
    if (dir.exists())
        return true;
    // Recorded before mkpath creates anything. Only a base folder that this call creates is
    // narrowed to owner-only; an existing one keeps its permissions.
    const bool baseMade = !QFileInfo::exists(m_base);
    if (!dir.mkpath(u"."_qs))
        return false;
    // Folders also need the owner's execute bit so that the files inside can be opened.
    QFile::setPermissions(m_directory, ownerOnly | QFileDevice::ExeOwner);
    if (baseMade)
        QFile::setPermissions(m_base, ownerOnly | QFileDevice::ExeOwner);
    return true;
}

void AnswerStore::remove(const Key &key) const
{
    QFile::remove(path(key));
}

void AnswerStore::removeUser(qint64 user) const
{
    if (user <= 0)
        return;
    QDir dir(m_directory);
    // The pattern "5-*.json" matches user 5's files only: user 51's files start with "51-", and
    // the ".lock" files made by lock do not end in .json.
    for (const QString &name : dir.entryList({QString::number(user) + u"-*.json"_qs}, QDir::Files))
        dir.remove(name);
}

std::unique_ptr<QLockFile> AnswerStore::lock(const Key &key, bool *heldElsewhere) const
{
    if (heldElsewhere)
        *heldElsewhere = false;
    if (key.user <= 0 || !makeDirectory())
        return nullptr;
    // The lock sits beside the answer file, for example 5-12-3.json.lock, and needs the folder to
    // exist, hence makeDirectory first.
    auto lock = std::make_unique<QLockFile>(path(key) + u".lock"_qs);
    // Only a copy that is gone leaves its lock to be taken over, however
    // long the living one has held it.
    lock->setStaleLockTime(0);
    // A timeout of 0 tries once without waiting. LockFailedError means another process holds the
    // lock; any other error means the lock file could not be created at all.
    if (!lock->tryLock(0)) {
        if (heldElsewhere)
            *heldElsewhere = lock->error() == QLockFile::LockFailedError;
        return nullptr;
    }
    return lock;
}

void AnswerStore::forgetOnSignOut(Session &session, AnswerStore store)
{
    // Shared with the lambda so that each userChanged sees the id recorded by the previous one; 0
    // stands for nobody signed in.
    auto signedIn = std::make_shared<qint64>(session.user() ? session.user()->id : 0);
    // A sign-out, or a change of user without one: the one who left.
    QObject::connect(&session, &Session::userChanged, &session, [&session, store = std::move(store), signedIn] {
        const qint64 now = session.user() ? session.user()->id : 0;
        // Switching from user 5 to user 7 removes 5's files; signing in when nobody was signed in
        // (0) removes nothing.
        if (*signedIn > 0 && now != *signedIn)
            store.removeUser(*signedIn);
        *signedIn = now;
    });
}

void AnswerStore::removeOthers(qint64 user, qint64 quiz, std::optional<qint64> keep) const
{
    if (user <= 0)
        return;
    QDir dir(m_directory);
    const QString start = prefix(user, quiz);
    // With keep 3, user 5 and quiz 12, the one name spared is "5-12-3.json". With no keep, kept is
    // empty and matches no file name.
    const QString kept = keep ? start + QString::number(*keep) + u".json"_qs : QString();
    for (const QString &name : dir.entryList({start + u"*.json"_qs}, QDir::Files)) {
        if (name != kept)
            dir.remove(name);
    }
}

} // namespace tavelin::app
