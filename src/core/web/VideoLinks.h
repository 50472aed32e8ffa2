#pragma once

#include "model/Course.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace tavelin::VideoLinks {

// The 11-character YouTube video id of a watch, short, embed, shorts, live or
// v/ link; none for anything else (a channel page, another site).
std::optional<QString> youtubeId(const std::optional<QString> &url);

// YouTube's embedded player for a video id, played inline.
QString youtubePlayer(const QString &id);

// Vimeo's player address for a Vimeo link, with the private-link hash (from
// the path or the `h` query item) when the link has one.
std::optional<QString> vimeoEmbed(const std::optional<QString> &url);

// Whether the video box can show this record at all; the screens offer their
// "watch elsewhere" link when it cannot.
bool playable(const Video &video);

// The page that hosts a player: a black, margin-free document whose frame or
// video element is stretched over the whole view. `wrap` places the site's
// own embed markup in it; `iframe` a frame showing `src`.
QString wrap(const QString &bodyMarkup);
QString iframe(const QString &src);

// What the video box shows for a record.
struct Content {
    enum class Kind { nothing, file, page };
    Kind kind = Kind::nothing;
    QUrl file;     // kind file: the media address for the native player
    QString page;  // kind page: the HTML document for the embedded web view

    bool operator==(const Content &) const = default;
};
Content content(const Video &video);

} // namespace tavelin::VideoLinks
