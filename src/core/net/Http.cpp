#include "net/Http.h"

#include "net/SecretStore.h"
#include "net/Session.h"
#include "net/SiteOrigin.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QDeadlineTimer>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace tavelin {

Http::Http(QString siteURL, Session *session, QNetworkAccessManager *network)
    : m_siteURL(std::move(siteURL)), m_session(session), m_network(network)
{
}

QString Http::userAgent()
{
    QString version = QStringLiteral(TAVELIN_VERSION);
    if (version.isEmpty())
        version = u"1.0"_qs;
    return u"Mozilla/5.0 (iPhone; CPU iPhone OS like Mac OS X) TavelinApp/"_qs + version;
}

const QByteArray &Http::accept()
{
    static const QByteArray value("application/json, text/html;q=0.9, */*;q=0.5");
    return value;
}

QByteArray Http::formText(const QMap<QString, QString> &fields)
{
    QByteArrayList pairs;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Only ASCII letters, digits and "-._~" stay literal.
        pairs << it.key().toUtf8() + '=' + it.value().toUtf8().toPercentEncoding();
    }
    return pairs.join('&');
}

QCoro::Task<Result<QByteArray>> Http::get(QString url, bool auth) const
{
    return send(*this, Request{Method::get, std::move(url), {}}, auth);
}

QCoro::Task<Result<QByteArray>> Http::getPage(QString url) const
{
    Request request{Method::get, std::move(url), {}};
    request.maxBody = pageBodyLimit;
    return send(*this, std::move(request), false);
}

QCoro::Task<Result<QByteArray>> Http::postJSON(QString url, json::Object body, bool auth) const
{
    return send(*this, Request{Method::postJSON, std::move(url), body.bytes()}, auth);
}

QCoro::Task<Result<QByteArray>> Http::postForm(QString url, QMap<QString, QString> fields) const
{
    return send(*this, Request{Method::postForm, std::move(url), formText(fields)}, false);
}

QCoro::Task<Result<Http::Reply>> Http::getReply(QString url, bool auth) const
{
    return sendReply(*this, Request{Method::get, std::move(url), {}}, auth);
}

QCoro::Task<Result<Http::Reply>> Http::postFormReply(QString url, QMap<QString, QString> fields) const
{
    return sendReply(*this, Request{Method::postForm, std::move(url), formText(fields), true}, false);
}

QByteArray Http::Reply::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QCoro::Task<Result<QByteArray>> Http::send(Http self, Request request, bool auth)
{
    Result<Reply> reply = co_await sendReply(std::move(self), std::move(request), auth);
    if (!reply)
        co_return reply.error();
    co_return std::move(reply->body);
}

QCoro::Task<Result<Http::Reply>> Http::sendReply(Http self, Request request, bool auth)
{
    // The session's token goes to the session's own site only.
    std::optional<QString> token;
    if (auth && self.m_session && siteOrigin(request.url) == siteOrigin(self.m_siteURL))
        token = co_await self.m_session->token();

    Result<Reply> first = co_await execute(self, request, token);
    if (first.ok() || !token || first.error().code != u"tn_app_token_invalid")
        co_return first;

    // The site no longer accepts this token: sign out here (unless the user
    // signed in again while the request was out), then ask once more as a
    // guest. Whatever the second answer is, it is the result.
    if (self.m_session)
        co_await self.m_session->signOutIfCurrent(*token);
    co_return co_await execute(self, request, std::nullopt);
}

QCoro::Task<Result<QByteArray>> Http::postJSONWithToken(QString url, json::Object body, std::optional<QString> token) const
{
    if (siteOrigin(url) != siteOrigin(m_siteURL))
        token.reset();
    return [](Http self, Request request, std::optional<QString> token) -> QCoro::Task<Result<QByteArray>> {
        Result<Reply> reply = co_await execute(std::move(self), std::move(request), std::move(token));
        if (!reply)
            co_return reply.error();
        co_return std::move(reply->body);
    }(*this, Request{Method::postJSON, std::move(url), body.bytes()}, std::move(token));
}

namespace {
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
} // namespace

namespace {

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

// The site may echo what it was sent (a message quoting the token it
// refused); an error shown to the user, or printed by the CLI, never carries it.
ApiError withoutToken(ApiError error, const std::optional<QString> &token)
{
    if (!token || token->isEmpty())
        return error;
    static const QString hidden = u"[…]"_qs;
    error.message.replace(*token, hidden);
    for (auto it = error.fields.begin(); it != error.fields.end(); ++it)
        it.value().replace(*token, hidden);
    return error;
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

QCoro::Task<Result<Http::Reply>> Http::execute(Http self, Request request, std::optional<QString> token)
{
    QUrl url(request.url, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        co_return ApiError::badUrl(request.url);
    if (!self.m_network)
        co_return ApiError::network(u"Network access is not available."_qs);

    // Redirects are followed here rather than by the network layer, which
    // would carry every header, the token ones included, to whatever host the
    // answer names. The token goes only to the origin it was meant for: once
    // a redirect leaves that origin it is dropped for the rest of the chain.
    const QUrl origin = url;
    const std::optional<QString> sent = token;
    // One deadline for the whole request, redirects included.
    const QDeadlineTimer deadline(self.m_deadlineMs);
    for (int hop = 0;; ++hop) {
        QNetworkRequest req(url);
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        req.setTransferTimeout(self.m_timeoutMs);
        // The size cap below bounds what a compressed body unpacks to; the
        // network layer's own guess at bombs would cut a big page short.
        req.setDecompressedSafetyCheckThreshold(-1);
        req.setRawHeader("User-Agent", userAgent().toUtf8());
        req.setRawHeader("Accept", accept());
        if (token && sameOrigin(url, origin)) {
            req.setRawHeader("Authorization", "Bearer " + token->toUtf8());
            req.setRawHeader("X-TN-App-Token", token->toUtf8());
        } else {
            token.reset();
        }

        QNetworkReply *raw = nullptr;
        switch (request.method) {
        case Method::get:
            raw = self.m_network->get(req);
            break;
        case Method::postJSON:
            req.setRawHeader("Content-Type", "application/json; charset=utf-8");
            raw = self.m_network->post(req, request.body);
            break;
        case Method::postForm:
            req.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
            raw = self.m_network->post(req, request.body);
            break;
        }
        std::unique_ptr<QNetworkReply, ReplyDeleter> reply(raw);
        // The deadline and the size cap abort the transfer; `watch` ends
        // their connections with this hop.
        bool pastDeadline = false;
        bool tooLarge = false;
        QObject watch;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &watch, [&] {
            pastDeadline = true;
            reply->abort();
        });
        timer.start(int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max())));
        auto checkSize = [&](qint64 size) {
            if (size > request.maxBody && !tooLarge) {
                tooLarge = true;
                reply->abort();
            }
        };
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &watch, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid())
                checkSize(length.toLongLong());
        });
        QObject::connect(reply.get(), &QIODevice::readyRead, &watch, [&] { checkSize(reply->bytesAvailable()); });
        co_await qCoro(reply.get()).waitForFinished();
        timer.stop();
        if (tooLarge)
            co_return ApiError::tooLarge();
        if (pastDeadline)
            co_return ApiError::network(u"The site took too long to answer."_qs);

        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QByteArray body = reply->readAll();
        if (!statusAttribute.isValid()) {
            if (reply->error() != QNetworkReply::NoError)
                co_return ApiError::network(reply->errorString());
            co_return withoutToken(error(0, body), sent); // an answer, but not an HTTP one
        }
        const int status = statusAttribute.toInt();
        const QByteArray location = reply->rawHeader("Location");
        if (isRedirect(status) && !location.isEmpty()) {
            const QUrl next = url.resolved(QUrl::fromEncoded(location));
            // The same rules as the network layer's default: a bounded chain,
            // http(s) only, never from https down to plain http.
            const bool downgrade = url.scheme() == u"https" && next.scheme() != u"https";
            const bool web = next.scheme() == u"http" || next.scheme() == u"https";
            if (!next.isValid() || !web || downgrade || next.host().isEmpty())
                co_return ApiError::network(u"Insecure redirect"_qs);
            // A 307 or 308 would send the body again (a sign-in's carries the
            // password): never to another site.
            if ((status == 307 || status == 308) && request.method != Method::get && !sameOrigin(next, origin))
                co_return ApiError::network(u"Redirect of a form to another site refused"_qs);
            if (hop + 1 >= maxRedirects)
                co_return ApiError::network(u"Too many redirects"_qs);
            // As browsers do: 303, and 301/302 after a POST, continue as GET.
            if (status == 303 || ((status == 301 || status == 302) && request.method != Method::get)) {
                request.method = Method::get;
                request.body.clear();
            }
            url = next;
            continue;
        }
        const bool success = status >= 200 && status <= 299;
        if (success || request.anyStatus) {
            // A transfer that broke off after the status line is not a reply,
            // nor is a 2xx body the network layer could not finish (one it
            // failed to unpack).
            const auto e = reply->error();
            if (e != QNetworkReply::NoError && (success || e < QNetworkReply::ContentAccessDenied))
                co_return ApiError::network(reply->errorString());
            co_return Reply{status, body, reply->rawHeaderPairs()};
        }
        co_return withoutToken(error(status, body), sent);
    }
}

} // namespace tavelin
