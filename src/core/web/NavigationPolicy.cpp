#include "web/NavigationPolicy.h"

#include <QStringList>

namespace tavelin::NavigationPolicy {

const QStringList &externalHosts()
{
    static const QStringList hosts{u"whatsapp.com"_qs,  u"wa.me"_qs,     u"m.me"_qs,
                                   u"facebook.com"_qs,  u"instagram.com"_qs, u"tiktok.com"_qs,
                                   u"youtube.com"_qs,   u"youtu.be"_qs,  u"t.me"_qs};
    return hosts;
}

Decision decide(const QUrl &url)
{
    if (url.isEmpty())
        return Decision::allow;
    const QString scheme = url.scheme();
    if (scheme != u"http" && scheme != u"https" && scheme != u"about")
        return Decision::openExternally;
    const QString host = url.host();
    for (const QString &external : externalHosts()) {
        // A dot before the suffix: "m.facebook.com" leaves, "notfacebook.com" stays.
        if (host == external || host.endsWith(u'.' + external))
            return Decision::openExternally;
    }
    if (url.path().toLower().endsWith(u".pdf"))
        return Decision::openExternally;
    return Decision::allow;
}

} // namespace tavelin::NavigationPolicy
