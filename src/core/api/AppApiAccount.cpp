// The account endpoints: sign-in, registration, sign-out, the captcha key and
// the signed-in web session.

#include "api/AppApi.h"

#include "common/Trim.h"
#include "net/Session.h"

#include <QJsonObject>
#include <QPointer>
#include <QSysInfo>

namespace tavelin {

namespace {

struct CaptchaConfig {
    std::optional<QString> signupCaptchaKey;

    static constexpr auto fields() { return std::tuple{json::field("signupCaptchaKey", &CaptchaConfig::signupCaptchaKey)}; }
};

struct WebSessionReply {
    QString url;

    static constexpr auto fields() { return std::tuple{json::field("url", &WebSessionReply::url)}; }
};

// The coroutines below take the API by value: the caller's object may be
// gone by the time the reply arrives.

QCoro::Task<Result<SignInReply>> signInRequest(AppApi api, QString path, QJsonObject body)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), std::move(body), false);
    if (!bytes)
        co_return bytes.error();
    co_return Http::decode<SignInReply>(*bytes);
}

QCoro::Task<Result<User>> loginTask(AppApi api, QString login, QString password)
{
    const QJsonObject body{{u"login"_qs, trimSpacesAndTabs(login)}, {u"password"_qs, password}, {u"device"_qs, AppApi::device()}};
    const Result<SignInReply> reply = co_await signInRequest(api, u"/auth/login"_qs, body);
    if (!reply)
        co_return reply.error();
    // Only a token together with a user is a sign-in; the reply's message and
    // verification flag play no part here.
    if (!reply->token || !reply->user)
        co_return ApiError::badReplyNoMessage();
    if (QPointer<Session> session = api.http().session())
        co_await session->signIn(*reply->token, *reply->user);
    co_return *reply->user;
}

QCoro::Task<Result<SignUpOutcome>> registerTask(AppApi api, QJsonObject body)
{
    const Result<SignInReply> reply = co_await signInRequest(api, u"/auth/register"_qs, std::move(body));
    if (!reply)
        co_return reply.error();
    // An account waiting for activation is not signed in, even when the
    // reply also carries a token.
    if (reply->verificationRequired.value_or(false))
        co_return SignUpOutcome::pendingVerification(reply->message.value_or(QString()));
    if (!reply->token || !reply->user)
        co_return ApiError::badReplyNoMessage();
    if (QPointer<Session> session = api.http().session())
        co_await session->signIn(*reply->token, *reply->user);
    co_return SignUpOutcome::signedUp(*reply->user);
}

QCoro::Task<> logoutTask(AppApi api)
{
    // The site's answer does not matter: the device forgets the sign-in
    // either way, so a user can always sign out, even offline.
    const Result<QByteArray> ignored = co_await api.http().postJSON(api.url(u"/auth/logout"_qs), QJsonObject{}, true);
    Q_UNUSED(ignored);
    if (QPointer<Session> session = api.http().session())
        co_await session->signOut();
}

QCoro::Task<Result<std::optional<QString>>> captchaKeyTask(AppApi api)
{
    const Result<QByteArray> bytes = co_await api.http().get(api.url(u"/config"_qs), false);
    if (!bytes)
        co_return bytes.error();
    const Result<CaptchaConfig> config = Http::decode<CaptchaConfig>(*bytes);
    if (!config)
        co_return config.error();
    const std::optional<QString> &key = config->signupCaptchaKey;
    // A blank key means the site has none; a usable key goes back untouched.
    if (!key || trimSpacesAndTabs(*key).isEmpty())
        co_return std::optional<QString>();
    co_return key;
}

QCoro::Task<Result<QString>> webSessionTask(AppApi api, QJsonObject body)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(u"/auth/web-session"_qs), std::move(body), true);
    if (!bytes)
        co_return bytes.error();
    const Result<WebSessionReply> reply = Http::decode<WebSessionReply>(*bytes);
    if (!reply)
        co_return reply.error();
    co_return reply->url;
}

} // namespace

QString AppApi::device()
{
    return u"iOS "_qs + QSysInfo::prettyProductName();
}

QCoro::Task<Result<User>> AppApi::login(QString login, QString password) const
{
    return loginTask(*this, std::move(login), std::move(password));
}

QCoro::Task<Result<SignUpOutcome>> AppApi::registerAccount(QString firstName, QString lastName, QString username,
                                                           QString email, QString password, bool acceptTerms,
                                                           std::optional<QString> captcha, qint64 formSeconds) const
{
    QJsonObject body{{u"first_name"_qs, firstName}, {u"last_name"_qs, lastName},  {u"username"_qs, username},
                     {u"email"_qs, email},          {u"password"_qs, password},   {u"accept_terms"_qs, acceptTerms},
                     {u"device"_qs, device()},      {u"form_seconds"_qs, formSeconds}};
    if (captcha)
        body.insert(u"captcha"_qs, *captcha);
    return registerTask(*this, std::move(body));
}

QCoro::Task<> AppApi::logout() const
{
    return logoutTask(*this);
}

QCoro::Task<Result<std::optional<QString>>> AppApi::signupCaptchaKey() const
{
    return captchaKeyTask(*this);
}

QCoro::Task<Result<QString>> AppApi::webSession(QString redirect) const
{
    return webSessionTask(*this, QJsonObject{{u"redirect"_qs, redirect}});
}

} // namespace tavelin
