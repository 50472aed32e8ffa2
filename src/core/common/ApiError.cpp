#include "common/ApiError.h"

#include "common/Lang.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tavelin {

QString ApiError::friendly() const
{
    if (code == u"network")
        return L::pick(u"مفيش اتصال بالإنترنت، أو الموقع مش بيرد."_qs, u"No connection, or the site is not responding."_qs);
    if (code == u"rest_no_route")
        return L::pick(u"خدمة التطبيق مش متفعّلة على الموقع لسه."_qs, u"The app service is not active on the website yet."_qs);
    if (code.startsWith(u"http_")) {
        const QString s = QString::number(status);
        return L::pick(u"الموقع رجّع خطأ ("_qs + s + u"). حاول بعد شوية."_qs, u"The site returned an error ("_qs + s + u")."_qs);
    }
    return message;
}

QString ApiError::describeUnknown()
{
    return L::pick(u"حصلت مشكلة غير متوقعة. حاول تاني."_qs, u"Something went wrong. Please try again."_qs);
}

ApiError ApiError::fromResponse(int status, const QByteArray &body)
{
    const QString statusText = QString::number(status);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return {u"http_"_qs + statusText, u"HTTP "_qs + statusText, status, {}};

    const QJsonObject object = doc.object();
    ApiError error;
    error.status = status;

    const QJsonValue data = object.value(u"data");
    if (data.isObject()) {
        const QJsonValue fields = data.toObject().value(u"fields");
        if (fields.isObject()) {
            const QJsonObject map = fields.toObject();
            for (auto it = map.begin(); it != map.end(); ++it) {
                if (it.value().isString())
                    error.fields.insert(it.key(), it.value().toString());
            }
        }
    }

    const QJsonValue message = object.value(u"message");
    if (message.isString()) {
        static const QRegularExpression tags(u"<[^>]+>"_qs);
        QString text = message.toString();
        text.remove(tags);
        text.replace(u"&nbsp;"_qs, u" "_qs);
        error.message = text.trimmed();
    } else {
        error.message = u"HTTP "_qs + statusText;
    }

    const QJsonValue code = object.value(u"code");
    error.code = code.isString() ? code.toString() : u"http_"_qs + statusText;
    return error;
}

ApiError ApiError::network(const QString &platformMessage)
{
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

ApiError ApiError::badReplyNoMessage()
{
    return {u"bad_reply"_qs, QString(), 0, {}};
}

} // namespace tavelin
