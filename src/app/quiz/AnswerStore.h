#pragma once

#include "model/Learning.h"

#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace tavelin {
class Session;
}

namespace tavelin::app {

// The answers of attempts in progress, kept on the device as they are given
// so that a crash, a quit or a dropped connection loses none of them. One
// small file per user, quiz and attempt, readable by its owner only; it holds
// the answers and the ids that name it, never a token or a password. Each
// site (its origin) has a folder of its own: ids on one site say nothing
// about another, and one site never gets answers given on another. They go
// when their user signs out (forgetOnSignOut).
class AnswerStore
{
public:
    struct Key {
        qint64 user = 0;
        qint64 quiz = 0;
        qint64 attempt = 0;
        bool operator==(const Key &) const = default;
    };

    // The files live in `directory` itself, or with a site address given, in
    // a folder of that site's origin inside it; created (owner-only) on the
    // first save.
    explicit AnswerStore(QString directory, const QString &siteURL = {});
    // "quiz-answers" under the app's data folder.
    static QString defaultDirectory();

    const QString &directory() const { return m_directory; }
    QString path(const Key &key) const;

    // False when the file could not be written; the answers in memory stay.
    bool save(const Key &key, const QMap<qint64, QuizAnswer> &answers) const;
    // The answers kept for this key; none when there is no file, or it does
    // not read back as this key's answers.
    std::optional<QMap<qint64, QuizAnswer>> load(const Key &key) const;
    void remove(const Key &key) const;
    // Every attempt kept for this user (at sign-out).
    void removeUser(qint64 user) const;
    // Holds this attempt's file for the caller: a second running copy of the
    // app taking the same attempt is refused (none) while the first lives.
    // A lock left by a copy that died is taken over.
    // `heldElsewhere` tells a refusal by another copy from a failure to
    // write the lock at all.
    std::unique_ptr<QLockFile> lock(const Key &key, bool *heldElsewhere = nullptr) const;
    // From now on, each sign-out of `session` removes what was kept for the
    // user who signed out. `session` owns the connection.
    static void forgetOnSignOut(Session &session, AnswerStore store);
    // Forgets every attempt of this user's quiz except `keep` (all of them
    // when there is none): attempts the site no longer holds open.
    void removeOthers(qint64 user, qint64 quiz, std::optional<qint64> keep) const;

    // The file's form of a set of answers, and back (none when malformed).
    static QByteArray encode(const Key &key, const QMap<qint64, QuizAnswer> &answers);
    static std::optional<QMap<qint64, QuizAnswer>> decode(const QByteArray &bytes, const Key &key);

private:
    bool makeDirectory() const;

    QString m_base;      // the folder of every site
    QString m_directory; // this site's
};

} // namespace tavelin::app
