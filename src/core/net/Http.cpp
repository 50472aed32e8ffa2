#include "net/Http.h"

#include "net/SecretStore.h"
#include "net/Session.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <qcoro/qcoronetworkreply.h>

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

QCoro::Task<Result<QByteArray>> Http::postJSON(QString url, QJsonObject body, bool auth) const
{
    QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return send(*this, Request{Method::postJSON, std::move(url), std::move(bytes)}, auth);
}

QCoro::Task<Result<QByteArray>> Http::postForm(QString url, QMap<QString, QString> fields) const
{
    return send(*this, Request{Method::postForm, std::move(url), formText(fields)}, false);
}

QCoro::Task<Result<QByteArray>> Http::send(Http self, Request request, bool auth)
{
    std::optional<QString> token;
    if (auth && self.m_session)
        token = co_await self.m_session->store().get(QString::fromLatin1(Session::tokenKey));
    if (token && token->isEmpty())
        token.reset();

    Result<QByteArray> first = co_await execute(self, request, token);
    if (first.ok() || !token || first.error().code != u"tn_app_token_invalid")
        co_return first;

    // The site no longer accepts this token: sign out here, then ask once
    // more as a guest. Whatever the second answer is, it is the result.
    if (self.m_session)
        co_await self.m_session->signOut();
    co_return co_await execute(self, request, std::nullopt);
}

namespace {
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
} // namespace

QCoro::Task<Result<QByteArray>> Http::execute(Http self, Request request, std::optional<QString> token)
{
    const QUrl url(request.url, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || (url.host().isEmpty() && url.scheme() != u"data"))
        co_return ApiError::badUrl(request.url);
    if (!self.m_network)
        co_return ApiError::network(u"Network access is not available."_qs);

    QNetworkRequest req(url);
    req.setTransferTimeout(timeoutMs);
    req.setRawHeader("User-Agent", userAgent().toUtf8());
    req.setRawHeader("Accept", accept());
    if (token) {
        req.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        req.setRawHeader("X-TN-App-Token", token->toUtf8());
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
    co_await qCoro(reply.get()).waitForFinished();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray body = reply->readAll();
    if (!statusAttribute.isValid()) {
        if (reply->error() != QNetworkReply::NoError)
            co_return ApiError::network(reply->errorString());
        co_return error(0, body); // an answer, but not an HTTP one
    }
    const int status = statusAttribute.toInt();
    if (status >= 200 && status <= 299) {
        // A transfer that broke off after the status line is not a reply.
        const auto e = reply->error();
        if (e != QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied)
            co_return ApiError::network(reply->errorString());
        co_return body;
    }
    co_return error(status, body);
}

} // namespace tavelin
