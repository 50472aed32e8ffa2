#include "router/Contact.h"

namespace tavelin::Contact {

QString whatsappNumber()
{
    return QStringLiteral(TAVELIN_WHATSAPP_NUMBER);
}

QString phone()
{
    return QStringLiteral(TAVELIN_PHONE_NUMBER);
}

QString email()
{
    return QStringLiteral(TAVELIN_CONTACT_EMAIL);
}

QString facebook()
{
    return QStringLiteral(TAVELIN_FACEBOOK_URL);
}

QString messenger()
{
    return QStringLiteral(TAVELIN_MESSENGER_URL);
}

QString instagram()
{
    return QStringLiteral(TAVELIN_INSTAGRAM_URL);
}

QString tiktok()
{
    return QStringLiteral(TAVELIN_TIKTOK_URL);
}

QUrl whatsapp(const QString &text)
{
    // Built as text: every byte of `text` outside the unreserved set is
    // percent-encoded, so "+", "&", "=" and "#" arrive as typed.
    const QString query = u"phone="_qs + whatsappNumber() + u"&text="_qs
                          + QString::fromLatin1(QUrl::toPercentEncoding(text));
    return QUrl(u"https://api.whatsapp.com/send/?"_qs + query, QUrl::StrictMode);
}

} // namespace tavelin::Contact
