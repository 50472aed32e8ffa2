#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tavelin {

// Where the app token lives between launches. The real one is `Keychain`
// (the platform's secret service); unit tests that are not about the store
// use `MemorySecretStore`.
//
// Failures are never reported: a failed read counts as "no value", a failed
// write is ignored. Both operations are asynchronous because the platform
// store answers over IPC; callers await them, so the event loop keeps running
// and no nested loop is ever spun.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual QCoro::Task<std::optional<QString>> get(QString key) = 0;
    // No value deletes the item.
    virtual QCoro::Task<> set(QString key, std::optional<QString> value) = 0;
};

class MemorySecretStore final : public SecretStore
{
public:
    QCoro::Task<std::optional<QString>> get(QString key) override;
    QCoro::Task<> set(QString key, std::optional<QString> value) override;

private:
    QHash<QString, QString> m_items;
};

} // namespace tavelin
