#include "net/Session.h"

#include "json/Decoder.h"
#include "json/Writer.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"

namespace tavelin {

Session::Session(SecretStore &store, QObject *parent) : QObject(parent), m_store(store) {}

QCoro::Task<> Session::restore()
{
    QPointer<Session> self(this);
    const std::optional<QString> token = co_await m_store.get(QString::fromLatin1(tokenKey));
    if (!self || !token)
        co_return;
    const std::optional<QByteArray> stored = Preferences().user();
    if (!stored)
        co_return;
    m_user = decodeStored(*stored);
}

QCoro::Task<std::optional<QString>> Session::token()
{
    if (m_unstoredToken)
        co_return m_unstoredToken;
    std::optional<QString> stored = co_await m_store.get(QString::fromLatin1(tokenKey));
    if (stored && stored->isEmpty())
        stored.reset();
    co_return stored;
}

QCoro::Task<> Session::signIn(QString token, User user)
{
    QPointer<Session> self(this);
    const bool stored = co_await m_store.set(QString::fromLatin1(tokenKey), token);
    if (!self)
        co_return;
    if (stored) {
        m_unstoredToken.reset();
        Preferences().setUser(encodeStored(user));
    } else {
        // Without the token a stored record would never be restored; keep
        // none, so nothing of this sign-in outlives the run.
        m_unstoredToken = token;
        Preferences().removeUser();
    }
    m_user = std::move(user);
    ++m_changes;
    Q_EMIT userChanged();
    Q_EMIT changesChanged();
    if (!stored && !std::exchange(m_toldNotRemembered, true))
        Q_EMIT signInNotRemembered();
}

QCoro::Task<> Session::signOutIfCurrent(QString sentToken)
{
    QPointer<Session> self(this);
    const std::optional<QString> current = co_await token();
    if (self && current == sentToken)
        co_await signOut();
}

QCoro::Task<> Session::signOut()
{
    QPointer<Session> self(this);
    m_unstoredToken.reset();
    co_await m_store.set(QString::fromLatin1(tokenKey), std::nullopt);
    if (!self)
        co_return;
    Preferences().removeUser();
    if (m_user) {
        m_user.reset();
        ++m_changes;
        Q_EMIT userChanged();
        Q_EMIT changesChanged();
    }
}

void Session::noteChange()
{
    ++m_changes;
    Q_EMIT changesChanged();
}

QByteArray Session::encodeStored(const User &user)
{
    return json::toJson(user);
}

std::optional<User> Session::decodeStored(const QByteArray &bytes)
{
    return json::decode<User>(bytes, json::Keys::asIs);
}

} // namespace tavelin
