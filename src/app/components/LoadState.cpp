#include "components/LoadState.h"

#include "AppContext.h"
#include "common/Lang.h"
#include "net/Session.h"

#include <QPointer>
#include <QTimer>

namespace tavelin::app {

LoadState::LoadState(QObject *parent) : QObject(parent) {}

LoadState::~LoadState() = default;

void LoadState::setLoad(Load load)
{
    m_load = std::move(load);
    if (m_active && m_load)
        start();
}

void LoadState::setKey(const QVariant &key)
{
    if (m_key == key)
        return;
    m_key = key;
    Q_EMIT keyChanged();
    if (m_active)
        start();
}

void LoadState::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    if (active) {
        start();
    } else {
        ++m_generation; // cancels the run in flight
        m_count.hold(this, false);
    }
}

void LoadState::followSession(Session *session)
{
    disconnect(m_sessionConnection);
    if (!session)
        return;
    const auto ownerOf = [](const Session *s) { return s->user() ? QVariant(s->user()->id) : QVariant(); };
    m_owner = ownerOf(session); // what is loaded from now on is this user's
    m_sessionConnection = connect(session, &Session::userChanged, this,
                                  [this, session, ownerOf] { setOwner(ownerOf(session)); });
}

void LoadState::setOwner(const QVariant &owner)
{
    if (m_owner == owner && m_owner.isNull() == owner.isNull())
        return;
    m_owner = owner;
    // Nothing loaded for the previous user may reach the screen: neither the
    // shown value nor a run still in flight.
    const quint64 generation = ++m_generation;
    setNotice(QString());
    if (m_hasValue || m_status != Loading) {
        m_hasValue = false;
        m_value = QVariant();
        m_error.reset();
        m_status = Loading;
        Q_EMIT statusChanged();
    }
    if (!m_active)
        return;
    // A sign-in or sign-out moves the key right after the user: one run for
    // both, unless nothing else starts one.
    QTimer::singleShot(0, this, [this, generation] {
        if (m_active && m_generation == generation)
            start();
    });
}

QString LoadState::refreshFailedText(const ApiError &error)
{
    return L::pick(u"ماقدرناش نحدّث الصفحة: "_qs, u"Couldn't refresh: "_qs) + ApiError::describe(error);
}

void LoadState::setNotice(const QString &notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

QString LoadState::error() const
{
    return m_error ? ApiError::describe(*m_error) : QString();
}

bool LoadState::wantsSignIn() const
{
    const AppContext *context = AppContext::of(this);
    return m_error && context && wantsSignIn(*m_error, context->session()->signedIn());
}

void LoadState::retry()
{
    ++m_attempt;
    Q_EMIT attemptChanged();
    if (m_active)
        start();
}

void LoadState::refresh()
{
    ++m_attempt;
    Q_EMIT attemptChanged();
    setNotice(QString());
    if (m_active)
        start(true);
}

void LoadState::start(bool asked)
{
    const quint64 generation = ++m_generation;
    if (!m_hasValue && m_status != Loading) {
        m_status = Loading;
        m_error.reset();
        Q_EMIT statusChanged();
    }
    if (!m_load)
        return;
    m_count.hold(this, true);
    run(QPointer<LoadState>(this), generation, m_load, asked && m_hasValue);
}

QCoro::Task<> LoadState::run(QPointer<LoadState> self, quint64 generation, Load load, bool asked)
{
    Result<QVariant> result = co_await load();
    if (!self || self->m_generation != generation)
        co_return; // cancelled: a newer run or the view's disappearance owns the state now
    self->m_count.hold(self, false);
    if (result) {
        self->m_value = std::move(result).value();
        self->m_hasValue = true;
        self->m_status = Ready;
        self->m_error.reset();
        self->setNotice(QString());
        Q_EMIT self->statusChanged();
    } else if (!self->m_hasValue) {
        self->m_status = Failed;
        self->m_error = result.error();
        Q_EMIT self->statusChanged();
    } else if (asked) {
        // The student asked for fresh content: the old one stays, and they
        // are told it is not fresh.
        self->setNotice(refreshFailedText(result.error()));
    }
    // A failed automatic reload over shown content is dropped: the old
    // content stays.
}

} // namespace tavelin::app
