#pragma once

#include "common/Lang.h"

#include <QString>

#include <array>

namespace tavelin {

// The website pages the app reaches by name.
enum class SitePage {
    home,
    instructors,
    testimonials,
    gallery,
    library,
    verify,
    about,
    board,
    partnership,
    services,
    contact,
    privacy,
    refund,
    lostPassword,
    becomeInstructor,
};

inline constexpr std::array allSitePages{
    SitePage::home,     SitePage::instructors, SitePage::testimonials, SitePage::gallery, SitePage::library,
    SitePage::verify,   SitePage::about,       SitePage::board,        SitePage::partnership,
    SitePage::services, SitePage::contact,     SitePage::privacy,      SitePage::refund,
    SitePage::lostPassword, SitePage::becomeInstructor,
};

// Site-relative paths of one page. The Arabic slugs are kept percent-encoded
// (UTF-8, lower-case hex) exactly as the site links them and are sent as they
// stand, never decoded and encoded again.
struct SitePaths {
    QString ar;
    QString en;
    bool operator==(const SitePaths &) const = default;
};

SitePaths paths(SitePage page);

// The path for a language: Arabic for Arabic, English otherwise.
QString path(SitePage page, Lang lang);

// The case name ("home", "lostPassword", ...).
QString toString(SitePage page);

} // namespace tavelin
