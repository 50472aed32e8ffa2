/*
 * Keeps secrets in a hash for the run; both calls finish without suspending, and set always
 * reports success.
 */
#include "net/SecretStore.h"

namespace tavelin {

QCoro::Task<std::optional<QString>> MemorySecretStore::get(QString key)
{
    const auto it = m_items.constFind(key);
    // A missing key gives no value.
    if (it == m_items.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<bool> MemorySecretStore::set(QString key, std::optional<QString> value)
{
    if (value)
        m_items.insert(key, *value);
    else
        m_items.remove(key);
    co_return true;
}

} // namespace tavelin
