/*
 * Turns the home page's HTML into a list of typed sections. `home` visits each direct child of
 * `<main>`, and `classify` picks one builder per child by its class or by the cards it contains.
 * The builders share small helpers (`firstText`, `link`, `heading`, `nonEmpty`, `wholeNumber`)
 * that answer missing markup with "" or `nullopt`, so no builder fails. `fallbackHome` supplies
 * fixed sections for when no page is available.
 */
#include "site/parse/ParseHome.h"

#include "common/Lang.h"
#include "text/Format.h"
#include "html/Whitespace.h"

#include <QRegularExpression>

namespace tavelin::Parse {

using html::Element;

QString firstText(const Element &element, QStringView selector)
{
    return element.selectFirst(selector).text();
}

std::optional<QString> nonEmpty(QString text)
{
    // Turns a missing value into `nullopt`, so optional fields are absent rather than empty
    // strings.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Strict decimal: an optional sign, then ASCII digits only, with no trimming. "+12" gives 12,
// while "", "-", " 12" and "12,500" give `nullopt`.
std::optional<qint64> wholeNumber(QStringView text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    bool ok = false;
    // The digit check runs first, so this only fails on overflow, e.g. "99999999999999999999".
    const qint64 value = text.toLongLong(&ok, 10); // fails beyond 64 bits
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<SiteLink> link(const Element &element, QStringView selector)
{
    const Element a = element.selectFirst(selector);
    if (!a)
        return std::nullopt;
    QString url = a.absUrl(u"href");
    // A link without a resolvable address is treated as no link at all.
    if (url.isEmpty())
        return std::nullopt;
    // The label is the anchor's text and may be empty.
    return SiteLink{a.text(), std::move(url)};
}

Heading heading(const Element &element)
{
    Heading out;
    const Element h = element.selectFirst(u"h2, h1");
    if (h) {
        // Each direct child node becomes one run. For `<h2>Diplomas <span
        // class="accent">programmes</span></h2>` the two parts carry accent 0, then accent 1.
        for (const html::ChildNode &child : h.childNodes()) {
            HeadingPart part;
            if (child.isText()) {
                part.text = html::collapseWhitespace(child.text);
            } else {
                part.text = child.element.text();
                // When an element carries both classes, "accent" wins.
                part.accent = child.element.hasClass(u"accent") ? 1 : child.element.hasClass(u"accent-2") ? 2 : 0;
            }
            // Empty runs are dropped, keeping `HeadingPart`'s rule that its text is never empty.
            if (!part.text.isEmpty())
                out.parts.append(std::move(part));
        }
        // The intro is the first following `p` sibling; other elements in between are skipped.
        for (Element next = h.nextElementSibling(); next; next = next.nextElementSibling()) {
            if (next.tagName() == u"p") {
                out.intro = next.text();
                break;
            }
        }
    }
    // Read from the whole section, so an eyebrow is kept even when there is no heading.
    out.eyebrow = firstText(element, u".eyebrow");
    return out;
}

QList<Stat> stats(const Element &element)
{
    QList<Stat> out;
    for (const Element &stat : element.select(u".stat")) {
        const Element number = stat.selectFirst(u".stat__num");
        if (!number)
            continue;
        // `data-count` takes precedence over the visible text. For example, `data-count` "12500"
        // with `data-suffix` "+" gives `Format::grouped(12500)` followed by "+". A non-numeric
        // value is kept as written.
        QString raw = number.attr(u"data-count");
        if (raw.isEmpty())
            raw = number.text();
        const auto whole = wholeNumber(raw);
        QString value = whole ? Format::grouped(*whole) : raw;
        value += number.attr(u"data-suffix");
        out.append(Stat{std::move(value), firstText(stat, u".stat__label")});
    }
    return out;
}

QList<StaffMember> instructors(const Element &element)
{
    QList<StaffMember> out;
    // Cards without a name are skipped; a missing photo leaves `photo` as `nullopt`.
    for (const Element &card : element.select(u"article.inst-card")) {
        StaffMember member;
        member.name = firstText(card, u".inst-card__name");
        if (member.name.isEmpty())
            continue;
        member.role = firstText(card, u".inst-card__role");
        member.photo = nonEmpty(card.selectFirst(u".inst-card__photo img").absUrl(u"src"));
        out.append(std::move(member));
    }
    return out;
}

// Whole-page entry point for the instructors page; it reads cards anywhere under the document
// root.
QList<StaffMember> instructors(const html::Document &document)
{
    return instructors(document.root());
}

std::optional<qint64> categoryId(const QString &url)
{
    static const QRegularExpression pattern(u"tutor-course-filter-category=(\\d+)"_qs);
    const QRegularExpressionMatch match = pattern.match(url);
    if (!match.hasMatch())
        return std::nullopt;
    // Only the first occurrence is read. For "...?tutor-course-filter-category=42&x=1", the match
    // is "tutor-course-filter-category=42" and its last piece after "=" is "42", which gives 42.
    const QStringList pieces = match.captured(0).split(u'=', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    // \d also matches other scripts' digits; those, and numbers beyond 64
    // bits, do not parse and give no id.
    bool ok = false;
    const qint64 id = pieces.last().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return id;
}

namespace {

QStringList texts(const QList<Element> &elements)
{
    QStringList out;
    out.reserve(elements.size());
    for (const Element &e : elements)
        out.append(e.text());
    return out;
}

HomeSection hero(const Element &c)
{
    HomeSection::Hero h;
    // The title is joined from the `.line` spans with single spaces; the plain h1 text is used
    // when there are none.
    h.title = texts(c.select(u"h1 .line")).join(u' ');
    if (h.title.isEmpty())
        h.title = firstText(c, u"h1");
    h.badge = firstText(c, u".hero__seal");
    h.sub = firstText(c, u".hero__sub");
    h.primary = link(c, u"a.btn--primary");
    h.secondary = link(c, u"a.btn--ghost");
    h.pills = texts(c.select(u".hero__trust .pill"));
    for (const Element &img : c.select(u".hero__bg img")) {
        QString src = img.absUrl(u"src");
        if (!src.isEmpty())
            h.images.append(std::move(src));
    }
    h.emblem = nonEmpty(c.selectFirst(u".hero__emblem img").absUrl(u"src"));
    // Braced initialisation puts the `Hero` into the section's payload.
    return {h};
}

HomeSection courses(const Element &c)
{
    HomeSection::Courses s;
    for (const Element &card : c.select(u".course-card")) {
        // The media link is preferred over the title link; cards that yield no address add
        // nothing.
        Element target = card.selectFirst(u".course-card__media");
        if (!target)
            target = card.selectFirst(u".course-card__title a");
        QString url = target.absUrl(u"href");
        if (!url.isEmpty())
            s.links.append(std::move(url));
    }
    s.heading = heading(c);
    // An arrow link in the section head or anywhere else in the section.
    s.more = link(c, u".section-head a.link-arrow, a.link-arrow");
    return {s};
}

HomeSection tracks(const Element &c)
{
    HomeSection::Tracks s;
    s.heading = heading(c);
    for (const Element &a : c.select(u"a.cat-card")) {
        Track t;
        t.url = a.absUrl(u"href");
        t.categoryId = categoryId(t.url);
        t.image = nonEmpty(a.selectFirst(u"img.cat-card__bg").absUrl(u"src"));
        t.title = firstText(a, u".cat-card__title");
        t.count = firstText(a, u".cat-card__count");
        t.blurb = firstText(a, u".cat-card__blurb");
        s.tracks.append(std::move(t));
    }
    return {s};
}

HomeSection features(const Element &c)
{
    HomeSection::Features s;
    s.heading = heading(c);
    for (const Element &card : c.select(u".feature-card")) {
        s.features.append(Feature{firstText(card, u"h3"), firstText(card, u"p"),
                                  nonEmpty(card.selectFirst(u"img").absUrl(u"src"))});
    }
    return {s};
}

HomeSection album(const Element &c)
{
    HomeSection::Album s;
    s.title = firstText(c, u".album-band__title, h2");
    s.more = link(c, u"a.album-band__more");
    for (const Element &shot : c.select(u".shot")) {
        const Element img = shot.selectFirst(u"img");
        if (!img)
            continue;
        GalleryPhoto photo;
        photo.thumb = img.absUrl(u"src");
        // The large image comes from any descendant's `data-lightbox`; without one the thumbnail
        // stands in.
        photo.full = shot.selectFirst(u"[data-lightbox]").absUrl(u"data-lightbox");
        if (photo.full.isEmpty())
            photo.full = photo.thumb;
        const Element caption = shot.selectFirst(u".shot__cap, figcaption");
        // A caption element's text is used even if empty; only its absence falls back to the
        // image's alt text.
        photo.caption = caption ? caption.text() : img.attr(u"alt");
        s.photos.append(std::move(photo));
    }
    return {s};
}

HomeSection library(const Element &c)
{
    return {HomeSection::Library{firstText(c, u"h2"), firstText(c, u"p"), link(c, u"a.btn")}};
}

HomeSection instructorsSection(const Element &c)
{
    return {HomeSection::Instructors{heading(c), link(c, u".section-head a.link-arrow, a.link-arrow"), instructors(c)}};
}

HomeSection testimonials(const Element &c)
{
    HomeSection::Testimonials s;
    s.heading = heading(c);
    for (const Element &slide : c.select(u".tst__slide")) {
        Testimonial t{firstText(slide, u".tst__quote"), firstText(slide, u".tst__name"), firstText(slide, u".tst__role")};
        // Slides without a quote are left out.
        if (!t.text.isEmpty())
            s.testimonials.append(std::move(t));
    }
    return {s};
}

HomeSection cta(const Element &c)
{
    return {HomeSection::Cta{heading(c), link(c, u"a.btn--primary"), link(c, u"a.btn--ghost")}};
}

// The first rule that applies, in this order; a hero or stats band by its own
// class only, the others by what they contain (the album by its class, and
// before the library, instructors, testimonials and call-to-action tests).
std::optional<HomeSection> classify(const Element &c)
{
    if (c.hasClass(u"hero"))
        return hero(c);
    if (c.hasClass(u"stats"))
        return HomeSection{HomeSection::Stats{stats(c)}};
    // Order matters: a section holding both course and category cards becomes `courses`.
    if (c.contains(u".course-card"))
        return courses(c);
    if (c.contains(u".cat-card"))
        return tracks(c);
    if (c.contains(u".feature-card"))
        return features(c);
    if (c.hasClass(u"album-band"))
        return album(c);
    if (c.contains(u".library-door"))
        return library(c);
    if (c.contains(u".inst-card"))
        return instructorsSection(c);
    if (c.contains(u".tst__slide"))
        return testimonials(c);
    // Tested last, so a band that also contains any earlier kind of card is classified as that
    // kind.
    if (c.contains(u".cta"))
        return cta(c);
    return std::nullopt;
}

} // namespace

QList<HomeSection> home(const html::Document &document)
{
    QList<HomeSection> out;
    // Without a `<main>` the result is empty. Only its direct children are classified, so sections
    // nested deeper are not seen.
    const Element main = document.selectFirst(u"main");
    if (!main)
        return out;
    for (const Element &child : main.children()) {
        if (auto section = classify(child))
            out.append(std::move(*section));
    }
    return out;
}

// Fixed hero and course sections, built without any page. The heading's second run takes the first
// accent colour.
QList<HomeSection> fallbackHome()
{
    HomeSection::Hero hero;
    hero.title = L::pick(u"المعهد التافليني الدولي لعلوم الرياضة"_qs, u"International Tavelin Institute for Sports Sciences"_qs);
    hero.badge = L::pick(u"أول وأقوى منصة رخص تدريبية بالوطن العربي"_qs, u"The Arab world's first coaching-licence platform"_qs);
    hero.sub = L::pick(u"منصتك لعالم الاحتراف"_qs, u"Your gateway to the professional world"_qs);
    hero.primary = SiteLink{L::pick(u"استعرض الدورات"_qs, u"Browse courses"_qs), u"/courses/"_qs};
    hero.secondary = SiteLink{L::pick(u"سجّل كدارس جديد"_qs, u"Register as a student"_qs), u"/login/?tab=register"_qs};

    HomeSection::Courses courses;
    courses.heading.eyebrow = L::pick(u"الأكثر طلباً"_qs, u"Most requested"_qs);
    courses.heading.parts = {HeadingPart{L::pick(u"دبلومات وبرامج"_qs, u"Diplomas and"_qs), 0},
                             HeadingPart{L::pick(u"متكاملة"_qs, u"programmes"_qs), 1}};
    courses.more = SiteLink{L::pick(u"كل الدورات"_qs, u"All courses"_qs), u"/courses/"_qs};
    return {HomeSection{hero}, HomeSection{courses}};
}

} // namespace tavelin::Parse
