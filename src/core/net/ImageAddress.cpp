/*
 * Checks a picture address given by the site and returns the parsed URL only when it passes every
 * check.
 */
#include "net/ImageAddress.h"

namespace tavelin::ImageAddress {

QUrl usable(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address that carries user info is refused as well.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()
        || !url.userInfo().isEmpty())
        return {};
    return url;
}

} // namespace tavelin::ImageAddress
