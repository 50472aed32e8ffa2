#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace tavelin {

// The one error record of the client layer. Every failed request reaches its
// caller as one of these; screens show `friendly()`, already in the user's
// language.
struct ApiError {
    QString code;    // the site's code, or "network", "bad_url", "bad_reply", "too_large", "http_<status>"
    QString message; // the site's message cleaned of markup, or a text made here
    int status = 0;  // HTTP status; 0 when there was no HTTP answer
    QMap<QString, QString> fields; // per-form-field messages (registration)

    bool operator==(const ApiError &) const = default;

    // The text to show the user, in the current language.
    QString friendly() const;

    // The text for an error that is not an ApiError (a platform failure).
    static QString describeUnknown();
    // What a screen shows for a failure: `friendly()`, or the unexpected-reply
    // text when that is blank (a reply without a token, a refusal the site
    // sent without words), since screens show nothing for an empty text and
    // the failure would pass unseen.
    static QString describe(const ApiError &error);

    // The mapping of a non-2xx answer (or a non-HTTP one, status 0).
    static ApiError fromResponse(int status, const QByteArray &body);

    static ApiError network(const QString &platformMessage);
    static ApiError badUrl(const QString &url);
    // A reply that does not decode into the expected record.
    static ApiError badReply();
    // A 2xx reply that decodes but lacks what the operation needs.
    static ApiError badReplyNoMessage();
    // A reply bigger than the app reads for its kind (a page, a JSON reply).
    static ApiError tooLarge();
};

} // namespace tavelin
