/*
 * Presents one HomeSection to the views. Each accessor checks the section's kind with as<>() or
 * std::visit and returns that kind's field, or an empty value for any other kind. Lists become
 * QVariantLists of small item values, with icons chosen by position and pictures passed through
 * ImageAddress::usable. The shared heading is found by heading(), which eyebrow, parts and intro
 * all read.
 */
#include "home/HomeSectionItem.h"

#include "home/StaffItem.h"
#include "net/ImageAddress.h"

#include <array>

namespace tavelin::app {

namespace {

// Overload set for std::visit: it inherits each lambda's call operator, so one object handles
// every alternative.
template <class... Kinds> struct Visit : Kinds... {
    using Kinds::operator()...;
};

// The first character as the user sees it (a surrogate pair stays whole).
QString initialOf(const QString &name)
{
    if (name.isEmpty())
        return {};
    // Example: "Alex" gives "A". A name that opens with a high surrogate followed by its pair
    // keeps both units; a one-unit name keeps that unit.
    return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1);
}

template <std::size_t N> QString pick(const std::array<const char *, N> &list, qsizetype index, const char *fallback)
{
    if (index >= 0 && std::size_t(index) < N)
        return QString::fromLatin1(list[std::size_t(index)]);
    return QString::fromLatin1(fallback);
}

// A picture the site names, as the views load it: empty (the view's
// placeholder or logo) unless it is a web address.
QString picture(const QString &text)
{
    return ImageAddress::usable(text).toString(QUrl::FullyEncoded);
}

} // namespace

QString HomeSectionItem::trackIcon(qsizetype index)
{
    // The first three tracks get their own icons; later tracks share the fallback.
    static constexpr std::array list{"cross.case", "soccerball", "figure.strengthtraining.traditional"};
    return pick(list, index, "point.topleft.down.curvedto.point.bottomright.up");
}

QString HomeSectionItem::featureIcon(qsizetype index)
{
    // Four features get icons. A fifth or later feature gets the fallback, which is the first icon
    // again.
    static constexpr std::array list{"checkmark.seal", "person.3", "mappin.and.ellipse",
                                     "point.topleft.down.curvedto.point.bottomright.up"};
    return pick(list, index, "checkmark.seal");
}

QString HomeSectionItem::heroPillIcon(qsizetype index)
{
    // Pills past the third get the empty fallback.
    static constexpr std::array list{"checkmark.shield", "globe", "mappin.and.ellipse"};
    return pick(list, index, "");
}

const Heading *HomeSectionItem::heading() const
{
    // Kinds with a heading return its address, and the generic lambda returns null for every other
    // kind, such as Hero or Stats. The pointer points into m_section, so it is valid only while
    // this item lives.
    return std::visit(Visit{[](const HomeSection::Courses &s) -> const Heading * { return &s.heading; },
                            [](const HomeSection::Tracks &s) -> const Heading * { return &s.heading; },
                            [](const HomeSection::Features &s) -> const Heading * { return &s.heading; },
                            [](const HomeSection::Instructors &s) -> const Heading * { return &s.heading; },
                            [](const HomeSection::Testimonials &s) -> const Heading * { return &s.heading; },
                            [](const HomeSection::Cta &s) -> const Heading * { return &s.heading; },
                            [](const auto &) -> const Heading * { return nullptr; }},
                      m_section.payload);
}

QString HomeSectionItem::eyebrow() const
{
    const Heading *h = heading();
    return h ? h->eyebrow : QString();
}

QVariantList HomeSectionItem::parts() const
{
    QVariantList out;
    if (const Heading *h = heading()) {
        for (const HeadingPart &p : h->parts)
            out.append(QVariant::fromValue(HeadingPartItem{p.text, p.accent}));
    }
    return out;
}

QString HomeSectionItem::intro() const
{
    const Heading *h = heading();
    return h ? h->intro : QString();
}

QString HomeSectionItem::title() const
{
    // Only Hero, Album and Library carry a title.
    if (auto *s = m_section.as<HomeSection::Hero>())
        return s->title;
    if (auto *s = m_section.as<HomeSection::Album>())
        return s->title;
    if (auto *s = m_section.as<HomeSection::Library>())
        return s->title;
    return {};
}

QString HomeSectionItem::badge() const
{
    auto *s = m_section.as<HomeSection::Hero>();
    return s ? s->badge : QString();
}

QString HomeSectionItem::sub() const
{
    auto *s = m_section.as<HomeSection::Hero>();
    return s ? s->sub : QString();
}

QString HomeSectionItem::text() const
{
    auto *s = m_section.as<HomeSection::Library>();
    return s ? s->text : QString();
}

QVariantList HomeSectionItem::pills() const
{
    QVariantList out;
    if (auto *s = m_section.as<HomeSection::Hero>()) {
        // Each pill's icon follows its position, and only the first pill is flagged.
        for (qsizetype i = 0; i < s->pills.size(); ++i)
            out.append(QVariant::fromValue(PillItem{s->pills[i], heroPillIcon(i), i == 0}));
    }
    return out;
}

QStringList HomeSectionItem::images() const
{
    QStringList out;
    if (auto *s = m_section.as<HomeSection::Hero>()) {
        for (const QString &image : s->images) {
            // Images that picture() turns empty are dropped, so the list can be shorter than the
            // section's.
            if (const QString usable = picture(image); !usable.isEmpty())
                out.append(usable);
        }
    }
    return out;
}

QString HomeSectionItem::emblem() const
{
    auto *s = m_section.as<HomeSection::Hero>();
    return s && s->emblem ? picture(*s->emblem) : QString();
}

std::optional<SiteLink> HomeSectionItem::primary() const
{
    if (auto *s = m_section.as<HomeSection::Hero>())
        return s->primary;
    if (auto *s = m_section.as<HomeSection::Cta>())
        return s->primary;
    // For Library, the button serves as the primary link.
    if (auto *s = m_section.as<HomeSection::Library>())
        return s->button;
    return std::nullopt;
}

std::optional<SiteLink> HomeSectionItem::secondary() const
{
    if (auto *s = m_section.as<HomeSection::Hero>())
        return s->secondary;
    if (auto *s = m_section.as<HomeSection::Cta>())
        return s->secondary;
    return std::nullopt;
}

std::optional<SiteLink> HomeSectionItem::more() const
{
    if (auto *s = m_section.as<HomeSection::Courses>())
        return s->more;
    if (auto *s = m_section.as<HomeSection::Album>())
        return s->more;
    if (auto *s = m_section.as<HomeSection::Instructors>())
        return s->more;
    return std::nullopt;
}

QString HomeSectionItem::primaryLabel() const
{
    // This and the other label and url accessors return an empty string when the link is absent.
    const auto l = primary();
    return l ? l->label : QString();
}

QString HomeSectionItem::primaryUrl() const
{
    const auto l = primary();
    return l ? l->url : QString();
}

QString HomeSectionItem::secondaryLabel() const
{
    const auto l = secondary();
    return l ? l->label : QString();
}

QString HomeSectionItem::secondaryUrl() const
{
    const auto l = secondary();
    return l ? l->url : QString();
}

QString HomeSectionItem::moreLabel() const
{
    const auto l = more();
    return l ? l->label : QString();
}

QString HomeSectionItem::moreUrl() const
{
    const auto l = more();
    return l ? l->url : QString();
}

QStringList HomeSectionItem::links() const
{
    auto *s = m_section.as<HomeSection::Courses>();
    return s ? s->links : QStringList();
}

QVariantList HomeSectionItem::stats() const
{
    QVariantList out;
    if (auto *s = m_section.as<HomeSection::Stats>()) {
        for (const Stat &st : s->stats)
            out.append(QVariant::fromValue(StatItem{st.value, st.label}));
    }
    return out;
}

QVariantList HomeSectionItem::tracks() const
{
    QVariantList out;
    if (auto *s = m_section.as<HomeSection::Tracks>()) {
        for (qsizetype i = 0; i < s->tracks.size(); ++i) {
            const Track &t = s->tracks[i];
            // A missing image becomes an empty string before picture(). A missing category id
            // becomes an invalid QVariant.
            out.append(QVariant::fromValue(TrackItem{t.title, t.count, t.blurb, picture(t.image.value_or(QString())), t.url,
                                                     t.categoryId ? QVariant(*t.categoryId) : QVariant(), trackIcon(i)}));
        }
    }
    return out;
}

QVariantList HomeSectionItem::features() const
{
    QVariantList out;
    if (auto *s = m_section.as<HomeSection::Features>()) {
        for (qsizetype i = 0; i < s->features.size(); ++i) {
            const Feature &f = s->features[i];
            out.append(QVariant::fromValue(FeatureItem{f.title, f.text, picture(f.image.value_or(QString())), featureIcon(i)}));
        }
    }
    return out;
}

QVariantList HomeSectionItem::photos() const
{
    QVariantList out;
    if (auto *s = m_section.as<HomeSection::Album>()) {
        for (const GalleryPhoto &p : s->photos)
            out.append(QVariant::fromValue(PhotoItem{p.thumb, p.full, p.caption}));
    }
    return out;
}

QVariantList HomeSectionItem::people() const
{
    auto *s = m_section.as<HomeSection::Instructors>();
    // Only Instructors has people; StaffItem::list turns them into view values.
    return s ? StaffItem::list(s->people) : QVariantList();
}

QVariantList HomeSectionItem::testimonials() const
{
    QVariantList out;
    if (auto *s = m_section.as<HomeSection::Testimonials>()) {
        for (const Testimonial &t : s->testimonials)
            out.append(QVariant::fromValue(TestimonialItem{t.text, t.name, t.role, initialOf(t.name)}));
    }
    return out;
}

} // namespace tavelin::app
