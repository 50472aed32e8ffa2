#pragma once

#include "json/Fields.h"

#include <QString>

#include <optional>

namespace tavelin {

// The signed-in account as the site describes it. On the wire the keys are
// snake_case; in the preference store the record is written with the field
// names as keys.
struct User {
    qint64 id = 0;
    QString username;
    QString email;
    QString displayName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> avatar;

    // First and last name joined, else the display name.
    QString name() const;

    bool operator==(const User &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("id", &User::id),
                          field("username", &User::username),
                          field("email", &User::email),
                          field("displayName", &User::displayName),
                          field("firstName", &User::firstName),
                          field("lastName", &User::lastName),
                          field("avatar", &User::avatar)};
    }
};

} // namespace tavelin
