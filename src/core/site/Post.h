#pragma once

// One article of the site, as the WordPress posts endpoint describes it.

#include "json/Fields.h"

#include <QString>

#include <optional>

namespace tavelin {

struct Post {
    qint64 id = 0;
    QString title;   // plain text
    QString date;    // "YYYY-MM-DD", the site's local date
    QString excerpt; // plain text
    std::optional<QString> image;
    QString link;
    QString contentHtml; // raw, for the HTML text view
    // The site keeps the body behind a password: contentHtml is then empty
    // and the article can only be read on the website.
    bool passwordProtected = false;

    bool operator==(const Post &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("id", &Post::id),           field("title", &Post::title),
                          field("date", &Post::date),       field("excerpt", &Post::excerpt),
                          field("image", &Post::image),     field("link", &Post::link),
                          field("contentHtml", &Post::contentHtml),
                          field("passwordProtected", &Post::passwordProtected)};
    }
};

} // namespace tavelin
