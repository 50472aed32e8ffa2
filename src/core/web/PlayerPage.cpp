/*
 * Gives the embedded player its fixed address and places a base element right after the page's
 * "<body>", so that relative links resolve against the site.
 */
#include "web/PlayerPage.h"

namespace tavelin::PlayerPage {

QUrl address()
{
    return QUrl(u"https://player.tavelin.invalid/"_qs);
}

QString withBase(const QString &page, const QString &siteURL)
{
    const QUrl base(siteURL + u"/"_qs, QUrl::StrictMode);
    const qsizetype body = page.indexOf(u"<body>");
    // Needs the exact text "<body>"; a body tag with attributes, or an invalid or relative site
    // address, leaves the page unchanged. The 6 is the length of "<body>".
    if (!base.isValid() || base.isRelative() || body < 0)
        return page;
    const QString element = u"<base href=\""_qs + base.toString(QUrl::FullyEncoded).toHtmlEscaped() + u"\">"_qs;
    QString out = page;
    out.insert(body + 6, element);
    return out;
}

} // namespace tavelin::PlayerPage
