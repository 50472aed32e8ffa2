#include "router/Contact.h"

namespace tavelin::Contact {

QUrl whatsapp(const QString &text)
{
    // Built as text: every byte of `text` outside the unreserved set is
    // percent-encoded, so "+", "&", "=" and "#" arrive as typed.
    const QString query = u"phone="_qs + QStringLiteral(TAVELIN_WHATSAPP_NUMBER) + u"&text="_qs
                          + QString::fromLatin1(QUrl::toPercentEncoding(text));
    return QUrl(u"https://api.whatsapp.com/send/?"_qs + query, QUrl::StrictMode);
}

} // namespace tavelin::Contact
