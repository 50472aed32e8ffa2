#pragma once

// Reading the content pages shown natively: the testimonials, the photo
// album and the library. (The instructors page uses Parse::instructors.)
// Like every extractor they never fail; a page without the expected markup
// gives an empty list.

#include "html/Document.h"
#include "site/parse/Book.h"
#include "site/parse/HomeSection.h"
#include "site/parse/Review.h"

#include <QList>

namespace tavelin::Parse {

// "article.review-card" cards; reviews without a quote left out.
QList<Review> reviews(const html::Document &document);

// Every element with a data-lightbox attribute, one photo per large-image
// URL (the first entry wins).
QList<GalleryPhoto> gallery(const html::Document &document);

// Every link to a PDF in the page's main content, one book per PDF URL (the
// first link wins), with its title, cover and details read from the nearest
// card around the link.
QList<Book> library(const html::Document &document);

} // namespace tavelin::Parse
