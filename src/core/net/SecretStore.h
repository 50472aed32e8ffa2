#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavelin {

// Where the app token lives between launches. The real one is `Keychain`
// (the platform's secret service); unit tests that are not about the store
// use `MemorySecretStore`.
//
// A failed read counts as "no value". `set` says whether the store did what
// it was asked (false when there is no store, or it is locked or refused):
// a sign-in must know whether it will be remembered. Both operations are asynchronous because the platform
// store answers over IPC; callers await them, so the event loop keeps running
// and no nested loop is ever spun.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> get(QString key) = 0;
    // No value deletes the item (deleting a missing item succeeds).
    virtual QCoro::Task<bool> set(QString key, std::optional<QString> value) = 0;

    // The platform's words for the first failure of this run other than a
    // missing item (no secret service, a locked or refusing one); empty
    // while every call went through. Programs tell the user once, in their
    // language, rather than at every call.
    const QString &failure() const { return m_failure; }

protected:
    void noteFailure(const QString &reason)
    {
        if (m_failure.isEmpty())
            m_failure = reason.isEmpty() ? QStringLiteral("failed") : reason;
    }

private:
    QString m_failure;
};

class MemorySecretStore final : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> get(QString key) override;
    QCoro::Task<bool> set(QString key, std::optional<QString> value) override;

private:
    QHash<QString, QString> m_items;
};

} // namespace tavelin
