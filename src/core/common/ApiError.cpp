/*
 * Turns failed requests into ApiError records and into the texts screens show. fromResponse reads
 * a non-2xx body with the shared JSON reader and keeps a plain HTTP error when the body holds no
 * usable object. The factory functions build the client's own codes. friendly and describe choose
 * the text in the current language through L::pick.
 */
#include "common/ApiError.h"

#include "common/Lang.h"

#include "json/Decoder.h"

#include <QRegularExpression>

namespace tavelin {

QString ApiError::friendly() const
{
    // Checked in order: "network", "rest_no_route", then any "http_" code. Every other code,
    // including one the site sent, shows its message as it stands.
    if (code == u"network")
        return L::pick(u"مفيش اتصال بالإنترنت، أو الموقع مش بيرد."_qs, u"No connection, or the site is not responding."_qs);
    if (code == u"rest_no_route")
        return L::pick(u"خدمة التطبيق مش متفعّلة على الموقع لسه."_qs, u"The app service is not active on the website yet."_qs);
    if (code.startsWith(u"http_")) {
        const QString s = QString::number(status);
        // Status 503 gives "The site returned an error (503)." in English.
        return L::pick(u"الموقع رجّع خطأ ("_qs + s + u"). حاول بعد شوية."_qs, u"The site returned an error ("_qs + s + u")."_qs);
    }
    return message;
}

QString ApiError::describe(const ApiError &error)
{
    const QString text = error.friendly();
    // A text of only white space also counts as blank and falls back to the unexpected-reply text.
    return text.trimmed().isEmpty() ? badReply().message : text;
}

QString ApiError::describeUnknown()
{
    return L::pick(u"حصلت مشكلة غير متوقعة. حاول تاني."_qs, u"Something went wrong. Please try again."_qs);
}

namespace {

// Returns nullopt when the key is missing or its value is not a string. simdjson's get reports
// failure as a nonzero error code.
std::optional<QString> stringMember(simdjson::dom::object object, std::string_view key)
{
    std::string_view text;
    if (object.at_key(key).get_string().get(text))
        return std::nullopt;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

ApiError ApiError::fromResponse(int status, const QByteArray &body)
{
    const QString statusText = QString::number(status);
    // Status 404 starts out as code "http_404" with message "HTTP 404". Only string members found
    // in the body overwrite these below.
    ApiError error{u"http_"_qs + statusText, u"HTTP "_qs + statusText, status, {}};
    // The same reader as every reply (validating: a body that is not JSON, or
    // not an object, keeps the plain HTTP error above).
    json::withDocument(body, [&](simdjson::dom::element root) {
        simdjson::dom::object object;
        if (root.get_object().get(object))
            return false;

        simdjson::dom::object data;
        simdjson::dom::object fields;
        // Read only when "data" is an object whose "fields" is an object. Field values that are
        // not strings are skipped.
        if (!object.at_key("data").get_object().get(data) && !data.at_key("fields").get_object().get(fields)) {
            for (simdjson::dom::key_value_pair member : fields) {
                std::string_view text;
                if (!member.value.get_string().get(text))
                    error.fields.insert(QString::fromUtf8(member.key.data(), qsizetype(member.key.size())),
                                        QString::fromUtf8(text.data(), qsizetype(text.size())));
            }
        }

        if (std::optional<QString> message = stringMember(object, "message")) {
            // Static, so the pattern is compiled once. "<b>Bad</b>&nbsp;password" becomes "Bad
            // password".
            static const QRegularExpression tags(u"<[^>]+>"_qs);
            message->remove(tags);
            message->replace(u"&nbsp;"_qs, u" "_qs);
            error.message = message->trimmed();
        }
        // A site code replaces "http_<status>", so friendly then shows the site's cleaned message
        // instead of the generic status text.
        if (std::optional<QString> code = stringMember(object, "code"))
            error.code = std::move(*code);
        return true;
    });
    return error;
}

ApiError ApiError::network(const QString &platformMessage)
{
    // Status 0 because no HTTP answer arrived.
    return {u"network"_qs, platformMessage, 0, {}};
}

ApiError ApiError::badUrl(const QString &url)
{
    return {u"bad_url"_qs, url, 0, {}};
}

ApiError ApiError::badReply()
{
    return {u"bad_reply"_qs, L::pick(u"رد غير متوقع من الموقع."_qs, u"Unexpected reply from the site."_qs), 0, {}};
}

ApiError ApiError::tooLarge()
{
    return {u"too_large"_qs,
            L::pick(u"رد الموقع أكبر من اللي التطبيق يقدر يقراه. حاول تاني بعد شوية."_qs,
                    u"The site's reply is too large for the app to read. Please try again later."_qs),
            0,
            {}};
}

ApiError ApiError::badReplyNoMessage()
{
    // Its message is empty, so describe shows the badReply text for it.
    return {u"bad_reply"_qs, QString(), 0, {}};
}

} // namespace tavelin
