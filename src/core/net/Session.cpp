#include "net/Session.h"

#include "json/Decoder.h"
#include "json/Writer.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/SiteOrigin.h"

#include <QTimer>

#include <coroutine>
#include <memory>

namespace tavelin {

namespace {

// Waits for `task` at most `ms` milliseconds: its value, or none when the
// time ran out first. The task itself runs on (a store call cannot be
// withdrawn); an answer that comes too late is dropped.
template <class T> QCoro::Task<std::optional<T>> within(QCoro::Task<T> task, int ms)
{
    struct State {
        std::optional<T> value;
        bool done = false;
        std::coroutine_handle<> waiting;
        void finish()
        {
            if (std::exchange(done, true))
                return;
            if (waiting)
                std::exchange(waiting, nullptr).resume();
        }
    };
    struct Awaiter {
        State *state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) const noexcept { state->waiting = h; }
        void await_resume() const noexcept {}
    };

    auto state = std::make_shared<State>();
    [](QCoro::Task<T> task, std::shared_ptr<State> state) -> QCoro::Task<> {
        T value = co_await std::move(task);
        if (!state->done) {
            state->value = std::move(value);
            state->finish();
        }
    }(std::move(task), state);
    if (state->done)
        co_return std::move(state->value);

    // Deleted later, not here: the time-out resumes this coroutine from
    // inside the timer's own signal.
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [state] { state->finish(); });
    timer->start(ms);
    co_await Awaiter{state.get()};
    timer->stop();
    timer->deleteLater();
    co_return std::move(state->value);
}

} // namespace

Session::Session(SecretStore &store, QObject *parent) : Session(store, builtInSiteURL(), parent) {}

Session::Session(SecretStore &store, const QString &siteURL, QObject *parent)
    : QObject(parent), m_store(store), m_origin(siteOrigin(siteURL))
{
}

QString Session::builtInSiteURL()
{
    return QStringLiteral(TAVELIN_SITE_URL);
}

QString Session::tokenKeyFor(const QString &siteURL)
{
    return u"token@"_qs + siteOrigin(siteURL);
}

bool Session::removalPending() const
{
    return Preferences().removalPending(m_origin);
}

void Session::noteTimeout()
{
    if (!std::exchange(m_toldNotAnswering, true))
        Q_EMIT storeNotAnswering();
}

QCoro::Task<std::optional<QString>> Session::storeGet(QString key)
{
    QPointer<Session> self(this);
    const std::optional<std::optional<QString>> value = co_await within(m_store.get(std::move(key)), m_storeTimeoutMs);
    if (!value) {
        if (self)
            self->noteTimeout();
        co_return std::nullopt;
    }
    co_return *value;
}

QCoro::Task<bool> Session::storeSet(QString key, std::optional<QString> value)
{
    QPointer<Session> self(this);
    const std::optional<bool> done = co_await within(m_store.set(std::move(key), std::move(value)), m_storeTimeoutMs);
    if (!done) {
        if (self)
            self->noteTimeout();
        co_return false;
    }
    co_return *done;
}

QCoro::Task<> Session::moveLegacyToken()
{
    QPointer<Session> self(this);
    const QString legacyKey = QString::fromLatin1(legacyTokenKey);
    const std::optional<QString> legacy = co_await storeGet(legacyKey);
    if (!self || !legacy)
        co_return;
    // Whichever site this run is for, the old token was handed out by the
    // built-in one. It is removed from the old item only once it is safe in
    // the new one, so a refusal on the way leaves it for the next start.
    const QString builtIn = siteOrigin(builtInSiteURL());
    if (!co_await storeSet(tokenKeyFor(builtIn), *legacy) || !self)
        co_return;
    Preferences prefs;
    if (const std::optional<QByteArray> record = prefs.legacyUser())
        prefs.setUser(builtIn, *record);
    prefs.setRemovalPending(builtIn, false);
    if (co_await storeSet(legacyKey, std::nullopt))
        prefs.removeLegacyUser();
}

QCoro::Task<> Session::restore()
{
    QPointer<Session> self(this);
    co_await moveLegacyToken();
    if (!self)
        co_return;
    if (Preferences().removalPending(m_origin)) {
        // The last sign-out here could not remove the token: it goes now,
        // and nobody is signed in either way.
        if (co_await storeSet(tokenKey(), std::nullopt))
            Preferences().setRemovalPending(m_origin, false);
        co_return;
    }
    const std::optional<QString> token = co_await storeGet(tokenKey());
    if (!self || !token || token->isEmpty())
        co_return;
    const std::optional<QByteArray> stored = Preferences().user(m_origin);
    if (!stored)
        co_return;
    m_user = decodeStored(*stored);
}

QCoro::Task<std::optional<QString>> Session::token()
{
    // Nobody signed in, no token: whatever the store may still hold (a
    // removal that failed) is never sent.
    if (!m_user)
        co_return std::nullopt;
    // A copy, spelled out: GCC 12 moves from a member named in co_return,
    // which left the kept token empty after its first use.
    if (m_unstoredToken)
        co_return std::optional<QString>(*m_unstoredToken);
    std::optional<QString> stored = co_await storeGet(tokenKey());
    if (stored && stored->isEmpty())
        stored.reset();
    co_return stored;
}

QCoro::Task<> Session::signIn(QString token, User user)
{
    QPointer<Session> self(this);
    const bool stored = co_await storeSet(tokenKey(), token);
    if (!self)
        co_return;
    Preferences prefs;
    if (stored) {
        m_unstoredToken.reset();
        prefs.setUser(m_origin, encodeStored(user));
        // Storing replaced whatever an earlier sign-out left behind.
        prefs.setRemovalPending(m_origin, false);
    } else {
        // Without the token a stored record would never be restored; keep
        // none, so nothing of this sign-in outlives the run.
        m_unstoredToken = token;
        prefs.removeUser(m_origin);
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

QCoro::Task<bool> Session::signOut()
{
    QPointer<Session> self(this);
    // Here first: from this moment no request carries the token and every
    // screen shows the signed-out state, whatever the store does next.
    const bool onlyInMemory = m_unstoredToken.has_value();
    m_unstoredToken.reset();
    Preferences().removeUser(m_origin);
    if (m_user) {
        m_user.reset();
        ++m_changes;
        Q_EMIT userChanged();
        Q_EMIT changesChanged();
    }

    const bool removed = co_await storeSet(tokenKey(), std::nullopt);
    if (removed || onlyInMemory) {
        // A token the store never took has nothing left to remove.
        if (removed)
            Preferences().setRemovalPending(m_origin, false);
        co_return true;
    }
    Preferences().setRemovalPending(m_origin, true);
    if (self)
        Q_EMIT self->tokenNotRemoved();
    co_return false;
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
