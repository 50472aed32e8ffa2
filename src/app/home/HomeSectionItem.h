#pragma once

// The home page's sections as QML reads them: one gadget per section with
// the union of the ten kinds' fields (a field a kind does not have reads
// empty), and small gadgets for the records inside the lists. Icons and
// fallbacks are decided here, not in QML.

#include "site/parse/HomeSection.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

class HeadingPartItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int accent MEMBER accent CONSTANT)
public:
    QString text;
    int accent = 0;
};

class StatItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
public:
    QString value, label;
};

class TrackItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(QString blurb MEMBER blurb CONSTANT)
    Q_PROPERTY(QString image MEMBER image CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QVariant categoryId MEMBER categoryId CONSTANT) // null when the link names none
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
public:
    QString title, count, blurb, image, url;
    QVariant categoryId;
    QString icon;
};

class FeatureItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString image MEMBER image CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
public:
    QString title, text, image, icon;
};

class PhotoItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString thumb MEMBER thumb CONSTANT)
    Q_PROPERTY(QString full MEMBER full CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
public:
    QString thumb, full, caption;
};

class TestimonialItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(QString initial MEMBER initial CONSTANT)
public:
    QString text, name, role, initial;
};

class PillItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool accent MEMBER accent CONSTANT)
public:
    QString text, icon;
    bool accent = false;
};

class HomeSectionItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString kind READ kind CONSTANT)
    // Headed kinds (courses, tracks, features, instructors, testimonials, cta).
    Q_PROPERTY(QString eyebrow READ eyebrow CONSTANT)
    Q_PROPERTY(QVariantList parts READ parts CONSTANT)
    Q_PROPERTY(QString intro READ intro CONSTANT)
    // hero, album, library
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString badge READ badge CONSTANT)
    Q_PROPERTY(QString sub READ sub CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QVariantList pills READ pills CONSTANT)
    Q_PROPERTY(QStringList images READ images CONSTANT)
    Q_PROPERTY(QString emblem READ emblem CONSTANT)
    // Links: hero and cta (primary, secondary), library (its button as
    // primary), courses/album/instructors (more). A url is empty when absent.
    Q_PROPERTY(QString primaryLabel READ primaryLabel CONSTANT)
    Q_PROPERTY(QString primaryUrl READ primaryUrl CONSTANT)
    Q_PROPERTY(QString secondaryLabel READ secondaryLabel CONSTANT)
    Q_PROPERTY(QString secondaryUrl READ secondaryUrl CONSTANT)
    Q_PROPERTY(QString moreLabel READ moreLabel CONSTANT)
    Q_PROPERTY(QString moreUrl READ moreUrl CONSTANT)
    Q_PROPERTY(QStringList links READ links CONSTANT)
    Q_PROPERTY(QVariantList stats READ stats CONSTANT)
    Q_PROPERTY(QVariantList tracks READ tracks CONSTANT)
    Q_PROPERTY(QVariantList features READ features CONSTANT)
    Q_PROPERTY(QVariantList photos READ photos CONSTANT)
    Q_PROPERTY(QVariantList people READ people CONSTANT)
    Q_PROPERTY(QVariantList testimonials READ testimonials CONSTANT)

public:
    HomeSectionItem() = default;
    explicit HomeSectionItem(HomeSection section) : m_section(std::move(section)) {}

    const HomeSection &section() const { return m_section; }

    QString kind() const { return m_section.kind(); }
    QString eyebrow() const;
    QVariantList parts() const;
    QString intro() const;
    QString title() const;
    QString badge() const;
    QString sub() const;
    QString text() const;
    QVariantList pills() const;
    QStringList images() const;
    QString emblem() const;
    QString primaryLabel() const;
    QString primaryUrl() const;
    QString secondaryLabel() const;
    QString secondaryUrl() const;
    QString moreLabel() const;
    QString moreUrl() const;
    QStringList links() const;
    QVariantList stats() const;
    QVariantList tracks() const;
    QVariantList features() const;
    QVariantList photos() const;
    QVariantList people() const;
    QVariantList testimonials() const;

    // The symbol of a card by its position; past the end of a list, its
    // fallback (the hero's pills have none: an empty name).
    static QString trackIcon(qsizetype index);
    static QString featureIcon(qsizetype index);
    static QString heroPillIcon(qsizetype index);

private:
    const Heading *heading() const;
    std::optional<SiteLink> primary() const;
    std::optional<SiteLink> secondary() const;
    std::optional<SiteLink> more() const;

    HomeSection m_section;
};

} // namespace tavelin::app
