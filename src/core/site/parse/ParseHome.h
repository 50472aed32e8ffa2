#pragma once

// Reading the home page: its sections, and the extraction rules shared by
// every page extractor (first match, text, absolute attribute, link). They
// never fail: missing markup gives empty strings, empty lists or absent
// values.

#include "html/Document.h"
#include "site/parse/HomeSection.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavelin::Parse {

// The sections of the home page, in page order: one per direct child of the
// first <main> that one of the ten rules recognises.
QList<HomeSection> home(const html::Document &document);

// A section heading: the first h2 or h1 as accented runs, the paragraph that
// follows it, and the ".eyebrow" label.
Heading heading(const html::Element &element);

// The ".stat" figures inside the element.
QList<Stat> stats(const html::Element &element);

// The "article.inst-card" cards inside the element (or the whole document),
// cards without a name left out.
QList<StaffMember> instructors(const html::Element &element);
QList<StaffMember> instructors(const html::Document &document);

// The course category id of a catalogue filter link
// ("...?tutor-course-filter-category=17"), or none.
std::optional<qint64> categoryId(const QString &url);

// The first match of `selector` inside the element as a link, or none when
// there is no match or its href is empty.
std::optional<SiteLink> link(const html::Element &element, QStringView selector);

// The built-in home in the current language, for when the site's cannot be
// had: a hero and a courses section with no links.
QList<HomeSection> fallbackHome();

// Shared rules. Text of the first match, or "".
QString firstText(const html::Element &element, QStringView selector);
// An absolute URL as an optional field: absent when empty.
std::optional<QString> nonEmpty(QString text);
// Whether the text is a whole decimal number (optional sign, ASCII digits
// only) that fits in 64 bits; its value then.
std::optional<qint64> wholeNumber(QStringView text);

} // namespace tavelin::Parse
