#include "site/parse/ParseContent.h"

#include "site/parse/ParseHome.h"

#include "html/Lookup.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace tavelin::Parse {

using html::Element;

namespace {

// The collapsed text of the first descendant of `element` matching the
// selector of `first` ("" when none), as firstText() but without a walk.
QString firstTextOf(const html::FirstDescendant &first, const Element &element)
{
    return first.of(element).text();
}

} // namespace

// Every reader below asks about the descendants of each of its elements
// through FirstDescendant, never with a search of the element's subtree: on a
// page of elements nested thousands deep such searches add up to a walk over
// the whole page per element.

QList<Review> reviews(const html::Document &document)
{
    const html::FirstDescendant quote(document, u"blockquote");
    const html::FirstDescendant stars(document, u".stars__val");
    const html::FirstDescendant name(document, u".review-card__name");
    const html::FirstDescendant course(document, u".review-card__course");
    QList<Review> out;
    for (const Element &card : document.select(u"article.review-card")) {
        Review review;
        review.text = firstTextOf(quote, card);
        if (review.text.isEmpty())
            continue;
        review.stars = wholeNumber(firstTextOf(stars, card)).value_or(5);
        review.name = firstTextOf(name, card);
        review.course = firstTextOf(course, card);
        review.id = QUuid::createUuid();
        out.append(std::move(review));
    }
    return out;
}

QList<GalleryPhoto> gallery(const html::Document &document)
{
    const html::FirstDescendant firstImage(document, u"img");
    QList<GalleryPhoto> out;
    QSet<QString> taken;
    for (const Element &entry : document.select(u"[data-lightbox]")) {
        const Element img = firstImage.of(entry);
        QString thumb = img.absUrl(u"src");
        QString full = entry.absUrl(u"data-lightbox");
        if (full.isEmpty())
            full = thumb;
        if (full.isEmpty() || taken.contains(full))
            continue;
        taken.insert(full);
        QString caption = entry.attr(u"data-alt");
        if (caption.isEmpty())
            caption = img.attr(u"alt");
        if (thumb.isEmpty())
            thumb = full;
        out.append(GalleryPhoto{std::move(full), std::move(thumb), std::move(caption)});
    }
    return out;
}

namespace {

// A PDF's address without its query or fragment: the file it names.
QString fileOf(const QString &url)
{
    return QUrl(url).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

// The elements holding links to two or more different PDFs: a grid of books
// or a whole page, never one book's card. Each ancestor of a link is marked
// with the first PDF seen below it; meeting another one makes it shared,
// and with it everything above. Every element is marked once and shared
// once, so the set costs one pass over the links' ancestry. PDFs are told
// apart by `fileOf`, their address without query: a card linking its book
// from the cover and again with "?download=1" holds one book, not two.
QSet<Element> sharedByBooks(const QList<std::pair<Element, QString>> &pdfLinks)
{
    QHash<Element, QString> holds;
    QSet<Element> shared;
    for (const auto &[a, url] : pdfLinks) {
        bool spanning = false;
        for (Element e = a.parent(); e && !shared.contains(e); e = e.parent()) {
            if (!spanning) {
                const auto it = holds.constFind(e);
                if (it == holds.cend()) {
                    holds.insert(e, url);
                    continue;
                }
                if (*it == url)
                    break; // walked before for this PDF
                spanning = true;
            }
            shared.insert(e);
        }
    }
    return shared;
}

} // namespace

QList<Book> library(const html::Document &document)
{
    static const QRegularExpression blanks(u"\\s+"_qs);
    QList<Book> out;
    QSet<QString> taken;
    Element root = document.selectFirst(u"main");
    if (!root)
        root = document.selectFirst(u"body");
    const QList<Element> links = root ? root.select(u"a[href]") : document.select(u"a[href]");

    const html::FirstDescendant anyHeading(document, u"h1, h2, h3, h4");
    const html::FirstDescendant titleHeading(document, u"h2, h3, h4");
    const html::FirstDescendant firstImage(document, u"img");
    const html::FirstDescendant meta(document, u".book__meta");
    const html::FirstDescendant lead(document, u".book-lead");
    QList<std::pair<Element, QString>> pdfLinks;
    QList<std::pair<Element, QString>> pdfFiles; // the same links, keyed by file
    for (const Element &a : links) {
        const QString href = a.attr(u"href");
        if (href.left(href.indexOf(u'?')).toLower().endsWith(u".pdf")) {
            const QString url = a.absUrl(u"href");
            pdfLinks.append({a, url});
            pdfFiles.append({a, fileOf(url)});
        }
    }
    // A card never holds another book, and is never the scanned root or
    // above it: a book without a cover would otherwise take its grid, or the
    // page, as its card, and show the first book's title and cover, or the
    // page's. Both sets are closed upwards, so the nearest qualifying
    // ancestor is always below them.
    QSet<Element> bounds = sharedByBooks(pdfFiles);
    for (Element e = root; e; e = e.parent())
        bounds.insert(e);

    // A card is the nearest ancestor of a link holding both a heading and an
    // image; a book is featured when a book-lead class is on it, inside its
    // card or on any ancestor of its link.
    html::NearestAncestor card(
        [&](const Element &e) { return !bounds.contains(e) && anyHeading.of(e) && firstImage.of(e); });
    html::NearestAncestor leadAbove([](const Element &e) { return e.hasClass(u"book-lead"); });

    // One book per file, taken at its first link (whose address it keeps).
    for (const auto &[a, url] : pdfLinks) {
        const QString file = fileOf(url);
        if (taken.contains(file))
            continue;
        taken.insert(file);

        Element box = card.of(a.parent());
        if (!box)
            box = a.parent() ? a.parent() : a;
        Book book;
        book.title = firstTextOf(titleHeading, box);
        if (book.title.isEmpty())
            book.title = a.text();
        book.cover = nonEmpty(firstImage.of(box).absUrl(u"src"));
        book.url = url;
        book.meta = firstTextOf(meta, box).replace(blanks, u" "_qs);
        book.featured = box.hasClass(u"book-lead") || lead.of(box) || leadAbove.of(a.parent());
        out.append(std::move(book));
    }
    return out;
}

} // namespace tavelin::Parse
