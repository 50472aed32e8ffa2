/*
 * Maps each named site page to its Arabic and English site-relative paths and to its case name,
 * and picks a page's path for a language. Both switches cover every SitePage case and fall back to
 * an empty value for anything outside the enum. The paths are literals that are never encoded or
 * decoded here, so pageUrl appends them as they stand.
 */
#include "site/SitePage.h"

namespace tavelin {

SitePaths paths(SitePage page)
{
    switch (page) {
    case SitePage::home:
        // The Arabic home is the site root and the English one sits under /en/; most other English
        // pages use an en- prefixed slug instead.
        return {u"/"_qs, u"/en/"_qs};
    case SitePage::instructors:
        return {u"/%d8%a7%d9%84%d9%85%d8%af%d8%b1%d8%a8%d9%88%d9%86/"_qs, u"/en-instructors/"_qs};
    case SitePage::testimonials:
        return {u"/%d8%a2%d8%b1%d8%a7%d8%a1-%d8%a7%d9%84%d8%af%d8%a7%d8%b1%d8%b3%d9%8a%d9%86/"_qs, u"/en-testimonials/"_qs};
    case SitePage::gallery:
        return {u"/%d8%a3%d9%84%d8%a8%d9%88%d9%85-%d8%a7%d9%84%d8%b5%d9%88%d8%b1/"_qs, u"/en-gallery/"_qs};
    case SitePage::library:
        return {u"/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/"_qs, u"/en-library/"_qs};
    case SitePage::verify:
        return {u"/%d8%a7%d9%84%d8%aa%d8%ad%d9%82%d9%82-%d9%85%d9%86-%d8%a7%d9%84%d8%b4%d9%87%d8%a7%d8%af%d8%a7%d8%aa-2/"_qs,
                u"/en-verify/"_qs};
    case SitePage::about:
        return {u"/%d9%85%d9%86-%d9%86%d8%ad%d9%86/"_qs, u"/en-about/"_qs};
    case SitePage::board:
        return {u"/%d9%85%d8%ac%d9%84%d8%b3-%d8%a7%d9%84%d8%a5%d8%af%d8%a7%d8%b1%d8%a9/"_qs, u"/en-board/"_qs};
    case SitePage::partnership:
        return {u"/partnership/"_qs, u"/en-partnership/"_qs};
    case SitePage::services:
        return {u"/%d8%ae%d8%af%d9%85%d8%a7%d8%aa%d9%86%d8%a7/"_qs, u"/en-services/"_qs};
    case SitePage::contact:
        return {u"/%d8%aa%d9%88%d8%a7%d8%b5%d9%84-%d9%85%d8%b9%d9%86%d8%a7/"_qs, u"/en-contact/"_qs};
    case SitePage::privacy:
        // The last four pages share one path for both languages, so the language makes no
        // difference for them.
        return {u"/privacy-policy-tavelin/"_qs, u"/privacy-policy-tavelin/"_qs};
    case SitePage::refund:
        return {u"/refund-policy/"_qs, u"/refund-policy/"_qs};
    case SitePage::lostPassword:
        // Unlike the other paths, this one already carries a query string.
        return {u"/wp-login.php?action=lostpassword"_qs, u"/wp-login.php?action=lostpassword"_qs};
    case SitePage::becomeInstructor:
        return {u"/instructor-registration-2/"_qs, u"/instructor-registration-2/"_qs};
    }
    // An out-of-range value gives two empty paths, so pageUrl then yields siteURL alone.
    return {};
}

QString path(SitePage page, Lang lang)
{
    SitePaths p = paths(page);
    // Only Lang::ar takes the Arabic path; any other language gets the English one.
    return lang == Lang::ar ? std::move(p.ar) : std::move(p.en);
}

QString toString(SitePage page)
{
    switch (page) {
    case SitePage::home: return u"home"_qs;
    case SitePage::instructors: return u"instructors"_qs;
    case SitePage::testimonials: return u"testimonials"_qs;
    case SitePage::gallery: return u"gallery"_qs;
    case SitePage::library: return u"library"_qs;
    case SitePage::verify: return u"verify"_qs;
    case SitePage::about: return u"about"_qs;
    case SitePage::board: return u"board"_qs;
    case SitePage::partnership: return u"partnership"_qs;
    case SitePage::services: return u"services"_qs;
    case SitePage::contact: return u"contact"_qs;
    case SitePage::privacy: return u"privacy"_qs;
    case SitePage::refund: return u"refund"_qs;
    case SitePage::lostPassword: return u"lostPassword"_qs;
    case SitePage::becomeInstructor: return u"becomeInstructor"_qs;
    }
    // An out-of-range value has no name and gives an empty string.
    return {};
}

} // namespace tavelin
