#include "net/SiteOrigin.h"

#include <QUrl>

namespace tavelin {

QString siteOrigin(const QString &siteURL)
{
    const QUrl url(siteURL.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (!url.isValid() || scheme.isEmpty() || host.isEmpty())
        return {};
    const int defaultPort = scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1;
    const int port = url.port(defaultPort);
    QString origin = scheme + u"://"_qs + (host.contains(u':') ? u'[' + host + u']' : host);
    if (port >= 0)
        origin += u':' + QString::number(port);
    return origin;
}

QString siteOriginKey(const QString &siteURL)
{
    return QString::fromLatin1(siteOrigin(siteURL).toUtf8().toPercentEncoding());
}

} // namespace tavelin
