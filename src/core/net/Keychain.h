#pragma once

#include "common/AsyncMutex.h"
#include "net/SecretStore.h"

namespace tavelin {

// The platform's secret service (QtKeychain): generic password items of the
// service "com.tavelininstitute.app", keyed by account. Operations run one at
// a time, in the order they were asked for, so a sign-out racing a sign-in
// can never leave half of each behind.
class Keychain final : public SecretStore
{
public:
    static constexpr auto service = "com.tavelininstitute.app";

    QCoro::Task<std::optional<QString>> get(QString key) override;
    QCoro::Task<bool> set(QString key, std::optional<QString> value) override;

private:
    AsyncMutex m_mutex;
};

} // namespace tavelin
