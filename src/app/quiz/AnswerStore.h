#pragma once

#include "model/Learning.h"

#include <QMap>
#include <QString>

#include <optional>

namespace tavelin::app {

// The answers of attempts in progress, kept on the device as they are given
// so that a crash, a quit or a dropped connection loses none of them. One
// small file per user, quiz and attempt, readable by its owner only; it holds
// the answers and the ids that name it, never a token or a password.
class AnswerStore
{
public:
    struct Key {
        qint64 user = 0;
        qint64 quiz = 0;
        qint64 attempt = 0;
        bool operator==(const Key &) const = default;
    };

    // `directory` is created (owner-only) on the first save.
    explicit AnswerStore(QString directory);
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
    // Forgets every attempt of this user's quiz except `keep` (all of them
    // when there is none): attempts the site no longer holds open.
    void removeOthers(qint64 user, qint64 quiz, std::optional<qint64> keep) const;

    // The file's form of a set of answers, and back (none when malformed).
    static QByteArray encode(const Key &key, const QMap<qint64, QuizAnswer> &answers);
    static std::optional<QMap<qint64, QuizAnswer>> decode(const QByteArray &bytes, const Key &key);

private:
    QString m_directory;
};

} // namespace tavelin::app
