/*
 * Plain value records describing the home page as parsed from the site's HTML. Each record pairs
 * its members with JSON key names in a `fields()` tuple built from `json::field`, and compares
 * member by member through a defaulted `==`. `HomeSection` holds exactly one of ten case records
 * in a `std::variant`. `kind()` names the held case, `as<T>()` gives typed access to it, and
 * `writeJson` turns a whole section into JSON.
 */
#pragma once

// What the home page is made of, as read from the site's HTML: the ten kinds
// of section and the small records they carry. Plain values; the JSON writer
// walks their field tables.

#include "json/Fields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tavelin {

namespace json {
// Only a forward declaration, so `writeJson` can be declared without pulling the writer's header
// into every user of these records.
class Writer;
}

using json::field;

// One run of a section title. `accent`: 0 plain, 1 first accent colour, 2
// second accent colour.
struct HeadingPart {
    QString text; // never empty
    int accent = 0;

    bool operator==(const HeadingPart &) const = default;
    // The string given to each `field` is the JSON key. Renaming a member leaves the wire format
    // unchanged, while changing the string changes it.
    static constexpr auto fields() { return std::tuple{field("text", &HeadingPart::text), field("accent", &HeadingPart::accent)}; }
};

// A section's title block: the eyebrow line above the title, the title itself split into coloured
// runs, and the intro paragraph under it. Each part is empty or has no runs when the page lacks
// that piece.
struct Heading {
    QString eyebrow;
    // Runs in the order they appear in the heading element; the parser drops empty runs.
    QList<HeadingPart> parts;
    QString intro;

    bool operator==(const Heading &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("eyebrow", &Heading::eyebrow), field("parts", &Heading::parts), field("intro", &Heading::intro)};
    }
};

struct SiteLink {
    QString label; // may be empty
    QString url;   // absolute, never empty

    bool operator==(const SiteLink &) const = default;
    static constexpr auto fields() { return std::tuple{field("label", &SiteLink::label), field("url", &SiteLink::url)}; }
};

struct Stat {
    QString value; // as shown, suffix included: "12,500+"
    QString label;

    bool operator==(const Stat &) const = default;
    static constexpr auto fields() { return std::tuple{field("value", &Stat::value), field("label", &Stat::label)}; }
};

// A course track (category) card.
struct Track {
    // Read from the card's URL query; `nullopt` when the URL names no category or its number does
    // not parse.
    std::optional<qint64> categoryId;
    QString title;
    QString count; // as the site writes it
    QString blurb;
    // `nullopt` rather than an empty string when the card has no image address.
    std::optional<QString> image;
    QString url;

    bool operator==(const Track &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("categoryId", &Track::categoryId), field("title", &Track::title), field("count", &Track::count),
                          field("blurb", &Track::blurb),           field("image", &Track::image), field("url", &Track::url)};
    }
};

struct Feature {
    QString title;
    QString text;
    std::optional<QString> image;

    bool operator==(const Feature &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("title", &Feature::title), field("text", &Feature::text), field("image", &Feature::image)};
    }
};

struct GalleryPhoto {
    // `full` is the large image and `thumb` the small one. Each falls back to the other when only
    // one is known, so a stored photo has either both or neither.
    QString full;
    QString thumb;
    QString caption;

    bool operator==(const GalleryPhoto &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("full", &GalleryPhoto::full), field("thumb", &GalleryPhoto::thumb),
                          field("caption", &GalleryPhoto::caption)};
    }
};

struct Testimonial {
    QString text;
    QString name;
    QString role;

    bool operator==(const Testimonial &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("text", &Testimonial::text), field("name", &Testimonial::name), field("role", &Testimonial::role)};
    }
};

// An instructor or board member card.
struct StaffMember {
    QString name; // never empty
    QString role;
    std::optional<QString> photo;

    bool operator==(const StaffMember &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("name", &StaffMember::name), field("role", &StaffMember::role), field("photo", &StaffMember::photo)};
    }
};

// One block of the home page: an enumeration with payloads. Each case is a
// record of its own; JSON writes it as {"kind": "<case>", <payload fields>}.
struct HomeSection {
    // The opening banner. Both link fields are `nullopt` when the page has no matching button with
    // a usable address.
    struct Hero {
        QString title;
        QString badge;
        QString sub;
        std::optional<SiteLink> primary;
        std::optional<SiteLink> secondary;
        // Trust pills and background images, in page order; images with no address are left out.
        QStringList pills;
        QStringList images;
        std::optional<QString> emblem;

        bool operator==(const Hero &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("title", &Hero::title),         field("badge", &Hero::badge),
                              field("sub", &Hero::sub),             field("primary", &Hero::primary),
                              field("secondary", &Hero::secondary), field("pills", &Hero::pills),
                              field("images", &Hero::images),       field("emblem", &Hero::emblem)};
        }
    };
    struct Stats {
        QList<Stat> stats;

        bool operator==(const Stats &) const = default;
        static constexpr auto fields() { return std::tuple{field("stats", &Stats::stats)}; }
    };
    struct Courses {
        Heading heading;
        // The section's "see all" arrow link, `nullopt` when there is none.
        std::optional<SiteLink> more;
        QStringList links; // course page URLs, in page order

        bool operator==(const Courses &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("heading", &Courses::heading), field("more", &Courses::more), field("links", &Courses::links)};
        }
    };
    struct Tracks {
        Heading heading;
        QList<Track> tracks;

        bool operator==(const Tracks &) const = default;
        static constexpr auto fields() { return std::tuple{field("heading", &Tracks::heading), field("tracks", &Tracks::tracks)}; }
    };
    struct Features {
        Heading heading;
        QList<Feature> features;

        bool operator==(const Features &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("heading", &Features::heading), field("features", &Features::features)};
        }
    };
    struct Album {
        QString title;
        std::optional<SiteLink> more;
        QList<GalleryPhoto> photos;

        bool operator==(const Album &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("title", &Album::title), field("more", &Album::more), field("photos", &Album::photos)};
        }
    };
    struct Library {
        QString title;
        QString text;
        // `nullopt` when the section has no button with a usable address.
        std::optional<SiteLink> button;

        bool operator==(const Library &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("title", &Library::title), field("text", &Library::text), field("button", &Library::button)};
        }
    };
    struct Instructors {
        Heading heading;
        std::optional<SiteLink> more;
        // Built by the same card reader as the instructors page, so every entry has a non-empty
        // name.
        QList<StaffMember> people;

        bool operator==(const Instructors &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("heading", &Instructors::heading), field("more", &Instructors::more),
                              field("people", &Instructors::people)};
        }
    };
    struct Testimonials {
        Heading heading;
        QList<Testimonial> testimonials;

        bool operator==(const Testimonials &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("heading", &Testimonials::heading), field("testimonials", &Testimonials::testimonials)};
        }
    };
    // The closing call-to-action band: a heading with up to two buttons.
    struct Cta {
        Heading heading;
        std::optional<SiteLink> primary;
        std::optional<SiteLink> secondary;

        bool operator==(const Cta &) const = default;
        static constexpr auto fields()
        {
            return std::tuple{field("heading", &Cta::heading), field("primary", &Cta::primary), field("secondary", &Cta::secondary)};
        }
    };

    // In the order of the cases.
    using Payload = std::variant<Hero, Stats, Courses, Tracks, Features, Album, Library, Instructors, Testimonials, Cta>;
    // A default-constructed section holds a value-initialised `Hero`, the first alternative, so it
    // reads as the "hero" case.
    Payload payload;

    // The case name: "hero", "stats", "courses", "tracks", "features",
    // "album", "library", "instructors", "testimonials" or "cta".
    QString kind() const;

    // `nullptr` when the payload holds another case. The pointer stays valid only while this
    // section lives and its payload is not reassigned.
    template <class T> const T *as() const { return std::get_if<T>(&payload); }

    // Two sections are equal only when they hold the same case with equal payloads.
    bool operator==(const HomeSection &) const = default;
};

// Writes one section as an object: the `kind` key first, then the held case's fields.
void writeJson(json::Writer &w, const HomeSection &section);

} // namespace tavelin
