#include "site/parse/ParseContent.h"

#include "site/parse/ParseHome.h"

#include <QRegularExpression>
#include <QSet>

namespace tavelin::Parse {

using html::Element;

QList<Review> reviews(const html::Document &document)
{
    QList<Review> out;
    for (const Element &card : document.select(u"article.review-card")) {
        Review review;
        review.text = firstText(card, u"blockquote");
        if (review.text.isEmpty())
            continue;
        review.stars = wholeNumber(firstText(card, u".stars__val")).value_or(5);
        review.name = firstText(card, u".review-card__name");
        review.course = firstText(card, u".review-card__course");
        review.id = QUuid::createUuid();
        out.append(std::move(review));
    }
    return out;
}

QList<GalleryPhoto> gallery(const html::Document &document)
{
    QList<GalleryPhoto> out;
    QSet<QString> taken;
    for (const Element &entry : document.select(u"[data-lightbox]")) {
        const Element img = entry.selectFirst(u"img");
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

// The elements that have at least one descendant matching `selector`: every
// ancestor of every match, each walked up only until an ancestor already
// marked, so the whole set costs one pass over the matches' ancestry.
QSet<Element> ancestorsOf(const html::Document &document, QStringView selector)
{
    QSet<Element> out;
    for (const Element &match : document.select(selector))
        for (Element e = match.parent(); e && !out.contains(e); e = e.parent())
            out.insert(e);
    return out;
}

// The card a PDF link belongs to: the nearest ancestor holding both a
// heading and an image; failing that the link's parent; failing that the
// link itself.
Element cardOf(const Element &a, const QSet<Element> &withHeading, const QSet<Element> &withImage)
{
    for (Element e = a.parent(); e; e = e.parent()) {
        if (withHeading.contains(e) && withImage.contains(e))
            return e;
    }
    return a.parent() ? a.parent() : a;
}

bool isFeatured(const Element &card, const Element &a)
{
    if (card.hasClass(u"book-lead") || card.contains(u".book-lead"))
        return true;
    for (Element e = a.parent(); e; e = e.parent())
        if (e.hasClass(u"book-lead"))
            return true;
    return false;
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
    // Computed once rather than per link, so a page with many links nested
    // deep stays linear in its size.
    const QSet<Element> withHeading = ancestorsOf(document, u"h1, h2, h3, h4");
    const QSet<Element> withImage = ancestorsOf(document, u"img");
    for (const Element &a : links) {
        const QString href = a.attr(u"href");
        if (!href.left(href.indexOf(u'?')).toLower().endsWith(u".pdf"))
            continue;
        const QString url = a.absUrl(u"href");
        if (taken.contains(url))
            continue;
        taken.insert(url);

        const Element card = cardOf(a, withHeading, withImage);
        Book book;
        book.title = firstText(card, u"h2, h3, h4");
        if (book.title.isEmpty())
            book.title = a.text();
        book.cover = nonEmpty(card.selectFirst(u"img").absUrl(u"src"));
        book.url = url;
        book.meta = firstText(card, u".book__meta").replace(blanks, u" "_qs);
        book.featured = isFeatured(card, a);
        out.append(std::move(book));
    }
    return out;
}

} // namespace tavelin::Parse
