#pragma once

#include "json/Fields.h"

#include <QString>

#include <optional>

namespace tavelin {

// One downloadable book (a PDF) from the library page.
struct Book {
    QString title;
    std::optional<QString> cover; // absolute URL of the cover image
    QString url;                  // absolute URL of the PDF
    QString meta;                 // the details line, whitespace runs collapsed
    bool featured = false;        // the page's highlighted book

    bool operator==(const Book &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("title", &Book::title), field("cover", &Book::cover), field("url", &Book::url),
                          field("meta", &Book::meta), field("featured", &Book::featured)};
    }
};

} // namespace tavelin
