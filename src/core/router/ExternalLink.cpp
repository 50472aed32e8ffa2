#include "router/ExternalLink.h"

#include <QLoggingCategory>
#include <QStringList>

namespace tavelin::ExternalLink {

namespace {
Q_LOGGING_CATEGORY(lcLinks, "tavelin.links")

// The schemes the system may be given, compared in lower case.
bool allowedScheme(const QString &scheme)
{
    static const QStringList schemes{u"https"_qs, u"http"_qs, u"mailto"_qs, u"tel"_qs, u"sms"_qs, u"whatsapp"_qs};
    return schemes.contains(scheme);
}
} // namespace

Decision decide(const QUrl &url)
{
    if (url.isEmpty() || !url.isValid() || url.isRelative())
        return Decision::refused;
    const QString scheme = url.scheme().toLower();
    if (!allowedScheme(scheme))
        return Decision::refused;
    // "https://user:secret@host/": credentials handed to another app, or a
    // host hidden behind a user name ("https://site.com@evil.example/").
    if (!url.userInfo().isEmpty())
        return Decision::refused;
    if ((scheme == u"http" || scheme == u"https") && url.host().isEmpty())
        return Decision::refused;
    return Decision::allowed;
}

QString forLog(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

Decision open(const QUrl &url, const Opener &opener)
{
    const Decision decision = decide(url);
    if (decision == Decision::refused) {
        qCWarning(lcLinks, "refused to hand to the system: %s", qPrintable(forLog(url)));
        return decision;
    }
    if (opener)
        opener(url);
    return decision;
}

} // namespace tavelin::ExternalLink
