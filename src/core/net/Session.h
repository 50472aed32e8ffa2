#pragma once

#include "model/User.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavelin {

class SecretStore;

// The signed-in state for one site: the current user and a change counter
// that screens put in their load keys. Exactly one exists per process (the
// app model owns it); it is only ever touched on the main thread.
//
// The token and the user record belong to the site the session was made for:
// both are kept on the device under its origin, so the app started against
// another site finds nobody signed in there and sends it no token.
//
// The token itself lives in the secure store, which is read for every
// authorised request. Only when the store refuses it (no secret service, or a
// locked one) does the session keep it in memory, for this run only. Every
// call to the store has a deadline: a store that does not answer in time
// counts as holding no token for that request.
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
    // The one secure-store item of the versions that kept a single token for
    // every site; moved to the built-in site's own item on the first start.
    static constexpr auto legacyTokenKey = "token";
    static constexpr int storeTimeoutMs = 10'000;

    // A session for the site built into the app.
    explicit Session(SecretStore &store, QObject *parent = nullptr);
    Session(SecretStore &store, const QString &siteURL, QObject *parent = nullptr);

    // "scheme://host:port" of the session's site (see siteOrigin).
    const QString &origin() const { return m_origin; }
    // The secure-store item of this site's token.
    QString tokenKey() const { return tokenKeyFor(m_origin); }
    static QString tokenKeyFor(const QString &siteURL);
    static QString builtInSiteURL();

    // Brings back a previous sign-in on this site: the stored user, when the
    // secure store still holds its token and the record decodes. Moves a
    // token kept under the old single item to the built-in site first, and
    // retries a removal that a sign-out could not finish. Publishes nothing
    // and never moves `changes`. The app runs it once, before anything is shown.
    QCoro::Task<> restore();

    const std::optional<User> &user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    QString userName() const { return m_user ? m_user->name() : QString(); }
    QString userEmail() const { return m_user ? m_user->email : QString(); }
    int changes() const { return m_changes; }
    bool remembered() const { return !m_unstoredToken.has_value(); }
    // A sign-out could not remove the token from the secure store; the next
    // start tries again.
    bool removalPending() const;
    // The secure store left a call unanswered past its deadline in this run.
    bool storeTimedOut() const { return m_toldNotAnswering; }

    // The token to send: none unless a user is signed in; else the stored
    // one, or the one kept for this run.
    QCoro::Task<std::optional<QString>> token();

    // Stores the token and the user record, publishes the user, moves
    // `changes`. When the store refuses the token the user is still signed
    // in, for this run only (`remembered` false, `signInNotRemembered`).
    QCoro::Task<> signIn(QString token, User user);
    // Forgets the sign-in here first (the published user, the record, the
    // token kept in memory), then removes the token from the secure store.
    // Moves `changes` only when a user was signed in. True when the device no
    // longer holds the token; when the store refuses the removal the user is
    // told (`tokenNotRemoved`) and the next start tries again.
    QCoro::Task<bool> signOut();
    // Signs out only while `sentToken` is still the session's token: the site
    // refusing a token that has since been replaced (another sign-in) says
    // nothing about the current one.
    QCoro::Task<> signOutIfCurrent(QString sentToken);
    // Called after every successful state-changing request.
    void noteChange();

    SecretStore &store() const { return m_store; }
    // For tests of a store that never answers.
    void setStoreTimeout(int ms) { m_storeTimeoutMs = ms; }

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
    // A sign-out could not remove the token from the secure store.
    void tokenNotRemoved();
    // The secure store did not answer in time; emitted once per run.
    void storeNotAnswering();

private:
    QCoro::Task<std::optional<QString>> storeGet(QString key);
    QCoro::Task<bool> storeSet(QString key, std::optional<QString> value);
    QCoro::Task<> moveLegacyToken();
    void noteTimeout();

    SecretStore &m_store;
    QString m_origin;
    std::optional<User> m_user;
    std::optional<QString> m_unstoredToken;
    bool m_toldNotRemembered = false;
    bool m_toldNotAnswering = false;
    int m_storeTimeoutMs = storeTimeoutMs;
    int m_changes = 0;
};

} // namespace tavelin
