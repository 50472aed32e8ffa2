#pragma once

#include "common/Result.h"
#include "json/Decoder.h"
#include "json/Writer.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>

#include "net/Session.h"
#include <QString>

#include <qcoro/qcorotask.h>

#include <QNetworkAccessManager>

namespace tavelin {



// The one HTTP client. Every request to the site goes through it: it adds
// the user agent and the accepted types, the app token when asked for, turns
// every failure into an ApiError, and reacts to the site's "token invalid"
// answer by signing out and trying once more without the token.
//
// A small value, copied freely: the app model, the app API and the site API
// hold copies of the same client (same site, same session, same network
// access manager and so the same cookie jar). The objects it points to are
// owned by the app model and outlive every request.
class Http
{
public:
    // A request fails when the server sends nothing for `timeoutMs`, and in
    // any case once `deadlineMs` have passed since it was sent (a server
    // dripping a byte now and then would otherwise hold it open for ever).
    static constexpr int timeoutMs = 40'000;
    static constexpr int deadlineMs = 60'000;
    // The largest reply body read: a site page, and any other (JSON) reply.
    // A bigger one fails with "too_large" as soon as it is known to be.
    static constexpr qint64 pageBodyLimit = 16 * 1024 * 1024;
    static constexpr qint64 jsonBodyLimit = 8 * 1024 * 1024;
    static constexpr int maxRedirects = 20;

    Http() = default;
    Http(QString siteURL, Session *session, QNetworkAccessManager *network);

    const QString &siteURL() const { return m_siteURL; }
    // This client with another overall deadline per request (tests).
    Http withDeadline(int milliseconds) const
    {
        Http copy = *this;
        copy.m_deadlineMs = milliseconds;
        return copy;
    }
    // This client with other limits: the silence allowed and the overall
    // deadline per request, in milliseconds (a value of 0 or less keeps the
    // limit as it was).
    Http withTimeouts(int inactivityMs, int overallMs) const
    {
        Http copy = *this;
        if (inactivityMs > 0)
            copy.m_timeoutMs = inactivityMs;
        if (overallMs > 0)
            copy.m_deadlineMs = overallMs;
        return copy;
    }
    int inactivityTimeout() const { return m_timeoutMs; }
    int deadline() const { return m_deadlineMs; }
    Session *session() const { return m_session; }
    QNetworkAccessManager *network() const { return m_network; }

    QCoro::Task<Result<QByteArray>> get(QString url, bool auth) const;
    // A site page (HTML, up to pageBodyLimit), never with the app token.
    QCoro::Task<Result<QByteArray>> getPage(QString url) const;
    QCoro::Task<Result<QByteArray>> postJSON(QString url, json::Object body, bool auth) const;
    // With this token, not the session's (a sign-out tells the site after
    // the session has forgotten it); no repeat when the site refuses it. The
    // token goes to the client's own site only.
    QCoro::Task<Result<QByteArray>> postJSONWithToken(QString url, json::Object body, std::optional<QString> token) const;
    // Never sends the app token.
    QCoro::Task<Result<QByteArray>> postForm(QString url, QMap<QString, QString> fields) const;

    // A whole answer: its status and headers beside the body.
    struct Reply {
        int status = 0;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        // The value of a header, its name compared without case; empty when absent.
        QByteArray header(QByteArrayView name) const;
    };
    // As `get`, with the headers (a list's paging, for one).
    QCoro::Task<Result<Reply>> getReply(QString url, bool auth) const;
    // As `postForm`, but any HTTP answer is a reply, whatever its status: the
    // site's AJAX endpoint refuses with a bare "0" or "-1" under 400 or 403,
    // and only the body tells which. Transport failures are still errors.
    QCoro::Task<Result<Reply>> postFormReply(QString url, QMap<QString, QString> fields) const;

    // The reply bytes as a record (or list of records); failure: "bad_reply".
    template <class T> static Result<T> decode(QByteArrayView bytes)
    {
        if (auto value = json::decode<T>(bytes))
            return std::move(*value);
        return ApiError::badReply();
    }

    // The value of one member of the reply object ({"course": {...}}).
    template <class T> static Result<T> decodeMember(QByteArrayView bytes, std::string_view member)
    {
        if (auto value = json::decodeMember<T>(bytes, member))
            return std::move(*value);
        return ApiError::badReply();
    }

    // The mapping of a non-2xx answer.
    static ApiError error(int status, const QByteArray &body) { return ApiError::fromResponse(status, body); }

    static QString userAgent();
    static const QByteArray &accept();
    // key=value pairs joined by "&", values percent-encoded (unreserved kept).
    static QByteArray formText(const QMap<QString, QString> &fields);

private:
    enum class Method { get, postJSON, postForm };
    struct Request {
        Method method = Method::get;
        QString url;
        QByteArray body;
        bool anyStatus = false; // a non-2xx answer is a reply, not an error
        qint64 maxBody = jsonBodyLimit;
    };

    static QCoro::Task<Result<QByteArray>> send(Http self, Request request, bool auth);
    static QCoro::Task<Result<Reply>> sendReply(Http self, Request request, bool auth);
    static QCoro::Task<Result<Reply>> execute(Http self, Request request, std::optional<QString> token);

    QString m_siteURL;
    QPointer<Session> m_session;
    QPointer<QNetworkAccessManager> m_network;
    int m_timeoutMs = timeoutMs;
    int m_deadlineMs = deadlineMs;
};

} // namespace tavelin
