#pragma once

#include "model/User.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavelin {

class SecretStore;

// The signed-in state: the current user and a change counter that screens
// put in their load keys. Exactly one exists per process (the app model owns
// it); it is only ever touched on the main thread.
//
// The token itself lives in the secure store, which is read for every
// authorised request. Only when the store refuses it (no secret service, or a
// locked one) does the session keep it in memory, for this run only.
class Session : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)
    // False while the signed-in user's token could not be stored: the sign-in
    // lasts until the app quits.
    Q_PROPERTY(bool remembered READ remembered NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY userChanged)
    Q_PROPERTY(int changes READ changes NOTIFY changesChanged)

public:
    static constexpr auto tokenKey = "token";

    explicit Session(SecretStore &store, QObject *parent = nullptr);

    // Brings back a previous sign-in: the stored user, when the secure store
    // still holds a token and the record decodes. Publishes nothing and never
    // moves `changes`. The app runs it once, before anything is shown.
    QCoro::Task<> restore();

    const std::optional<User> &user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    QString userName() const { return m_user ? m_user->name() : QString(); }
    QString userEmail() const { return m_user ? m_user->email : QString(); }
    int changes() const { return m_changes; }
    bool remembered() const { return !m_unstoredToken.has_value(); }

    // The token to send: the stored one, or the one kept for this run.
    QCoro::Task<std::optional<QString>> token();

    // Stores the token and the user record, publishes the user, moves
    // `changes`. When the store refuses the token the user is still signed
    // in, for this run only (`remembered` false, `signInNotRemembered`).
    QCoro::Task<> signIn(QString token, User user);
    // Deletes the token and the record; moves `changes` only when a user was
    // signed in.
    QCoro::Task<> signOut();
    // Signs out only while `sentToken` is still the session's token: the site
    // refusing a token that has since been replaced (another sign-in) says
    // nothing about the current one.
    QCoro::Task<> signOutIfCurrent(QString sentToken);
    // Called after every successful state-changing request.
    void noteChange();

    SecretStore &store() const { return m_store; }

    // The stored form of a user record (field names as keys).
    static QByteArray encodeStored(const User &user);
    static std::optional<User> decodeStored(const QByteArray &bytes);

Q_SIGNALS:
    void userChanged();
    void changesChanged();
    // The secure store refused the token of a sign-in: the user is signed in
    // until the app quits and has to sign in again next time. Emitted on the
    // first such sign-in of the run only, so the user is told once.
    void signInNotRemembered();

private:
    SecretStore &m_store;
    std::optional<User> m_user;
    std::optional<QString> m_unstoredToken;
    bool m_toldNotRemembered = false;
    int m_changes = 0;
};

} // namespace tavelin
