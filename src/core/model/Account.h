#pragma once

// The records of signing in and creating an account.

#include "json/Fields.h"
#include "json/Writer.h"
#include "model/User.h"

#include <QString>

#include <optional>
#include <variant>

namespace tavelin {

// What the sign-in and registration endpoints answer. Everything is optional
// on the wire: which members are there decides the outcome (a token and a
// user sign in; a verification request does not).
struct SignInReply {
    std::optional<QString> token;
    std::optional<User> user;
    std::optional<bool> verificationRequired;
    std::optional<QString> message;

    bool operator==(const SignInReply &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("token", &SignInReply::token), field("user", &SignInReply::user),
                          field("verificationRequired", &SignInReply::verificationRequired),
                          field("message", &SignInReply::message)};
    }
};

// The registration form's settings: the captcha site key, when the site has one.
struct CaptchaConfig {
    std::optional<QString> signupCaptchaKey;

    static constexpr auto fields() { return std::tuple{json::field("signupCaptchaKey", &CaptchaConfig::signupCaptchaKey)}; }
};

// The address that signs the web view in.
struct WebSessionReply {
    QString url;

    static constexpr auto fields() { return std::tuple{json::field("url", &WebSessionReply::url)}; }
};

// The result of a registration the site accepted: either signed in at once,
// or created but waiting for the account to be activated (nothing stored).
class SignUpOutcome
{
public:
    enum class Kind { signedUp, pendingVerification };

    static SignUpOutcome signedUp(User user) { return SignUpOutcome(std::move(user)); }
    // `message` is the site's text telling the user how to activate; may be empty.
    static SignUpOutcome pendingVerification(QString message) { return SignUpOutcome(std::move(message)); }

    Kind kind() const { return m_value.index() == 0 ? Kind::signedUp : Kind::pendingVerification; }
    // The signed-in user; null for a pending outcome.
    const User *user() const { return std::get_if<User>(&m_value); }
    // The site's activation text; empty for a signed-up outcome.
    QString message() const
    {
        const QString *text = std::get_if<QString>(&m_value);
        return text ? *text : QString();
    }

    bool operator==(const SignUpOutcome &) const = default;

private:
    explicit SignUpOutcome(User user) : m_value(std::move(user)) {}
    explicit SignUpOutcome(QString message) : m_value(std::move(message)) {}

    std::variant<User, QString> m_value;
};

// {"kind": "signedUp", "user": User} or {"kind": "pendingVerification", "message": text}.
inline void writeJson(json::Writer &w, const SignUpOutcome &outcome)
{
    w.beginObject();
    w.key("kind");
    if (const User *user = outcome.user()) {
        w.value("signedUp");
        w.key("user");
        json::writeValue(w, *user);
    } else {
        w.value("pendingVerification");
        w.key("message");
        w.value(outcome.message());
    }
    w.endObject();
}

} // namespace tavelin
