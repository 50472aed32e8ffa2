#include "components/LoadState.h"

#include "AppContext.h"

#include <QPointer>

namespace tavelin::app {

LoadState::LoadState(QObject *parent) : QObject(parent) {}

LoadState::~LoadState()
{
    if (m_counted && AppContext::current())
        AppContext::current()->endLoad();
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
        if (m_counted && AppContext::current())
            AppContext::current()->endLoad();
        m_counted = false;
    }
}

QString LoadState::error() const
{
    return m_error ? ApiError::describe(*m_error) : QString();
}

void LoadState::retry()
{
    ++m_attempt;
    Q_EMIT attemptChanged();
    if (m_active)
        start();
}

void LoadState::start()
{
    const quint64 generation = ++m_generation;
    if (!m_hasValue && m_status != Loading) {
        m_status = Loading;
        m_error.reset();
        Q_EMIT statusChanged();
    }
    if (!m_load)
        return;
    if (!m_counted && AppContext::current()) {
        AppContext::current()->beginLoad();
        m_counted = true;
    }
    run(QPointer<LoadState>(this), generation, m_load);
}

QCoro::Task<> LoadState::run(QPointer<LoadState> self, quint64 generation, Load load)
{
    Result<QVariant> result = co_await load();
    if (!self || self->m_generation != generation)
        co_return; // cancelled: a newer run or the view's disappearance owns the state now
    if (self->m_counted && AppContext::current())
        AppContext::current()->endLoad();
    self->m_counted = false;
    if (result) {
        self->m_value = std::move(result).value();
        self->m_hasValue = true;
        self->m_status = Ready;
        self->m_error.reset();
        Q_EMIT self->statusChanged();
    } else if (!self->m_hasValue) {
        self->m_status = Failed;
        self->m_error = result.error();
        Q_EMIT self->statusChanged();
    }
    // A failed reload over shown content is dropped: the old content stays.
}

} // namespace tavelin::app
