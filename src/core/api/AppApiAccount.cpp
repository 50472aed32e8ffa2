// The account endpoints: sign-in, registration, sign-out, the captcha key and
// the signed-in web session.

#include "api/AppApi.h"

#include "common/Trim.h"
#include "net/Session.h"

#include <QPointer>
#include <QSysInfo>

namespace tavelin {

namespace {

// The coroutines below take the API by value: the caller's object may be
// gone by the time the reply arrives.

QCoro::Task<Result<SignInReply>> signInRequest(AppApi api, QString path, json::Object body)
{
    const Result<QByteArray> bytes = co_await api.http().postJSON(api.url(path), std::move(body), false);
    if (!bytes)
        co_return bytes.error();
    co_return Http::decode<SignInReply>(*bytes);
}

QCoro::Task<Result<User>> loginTask(AppApi api, QString login, QString password)
{
    const json::Object body =
        json::Object().set("login", trimSpacesAndTabs(login)).set("password", password).set("device", AppApi::device());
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

QCoro::Task<Result<SignUpOutcome>> registerTask(AppApi api, json::Object body)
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
    // The device forgets the sign-in first, so a user can always sign out,
    // even offline, and nothing sent meanwhile carries the token. Then the
    // site hears of it, with the token taken before it was forgotten; its
    // answer does not matter.
    std::optional<QString> token;
    if (QPointer<Session> session = api.http().session()) {
        token = co_await session->token();
        if (session)
            co_await session->signOut();
    }
    const Result<QByteArray> ignored =
        co_await api.http().postJSONWithToken(api.url(u"/auth/logout"_qs), json::Object(), std::move(token));
    Q_UNUSED(ignored);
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

QCoro::Task<Result<QString>> webSessionTask(AppApi api, json::Object body)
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
    json::Object body;
    body.set("first_name", firstName).set("last_name", lastName).set("username", username).set("email", email);
    body.set("password", password).set("accept_terms", acceptTerms).set("device", device()).set("form_seconds", formSeconds);
    if (captcha)
        body.set("captcha", *captcha);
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
    return webSessionTask(*this, json::Object().set("redirect", redirect));
}

} // namespace tavelin
