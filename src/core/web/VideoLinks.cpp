/*
 * Turns a course video record into what the video box shows: a media address for the native
 * player, or an HTML page hosting a web player. YouTube and Vimeo links are reduced to their ids
 * and rebuilt as those services' embed addresses. The site's own embed markup is wrapped as given,
 * and all pages share one black, full-view wrapper. playable uses the same recognisers as content
 * to tell the screens whether to offer the box.
 */
#include "web/VideoLinks.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace tavelin::VideoLinks {

namespace {

// The !important sizes and inset 0 override any width and height the embedded markup sets, so the
// player fills the view.
const QString frameWrapper = u"<!doctype html><html><head>"
                             "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n"
                             "<style>html,body{margin:0;height:100%;background:#000;overflow:hidden}\n"
                             "iframe,video{position:absolute;inset:0;width:100%!important;height:100%!important;border:0}"
                             "</style></head>\n<body>"_qs;
const QString frameEnd = u"</body></html>"_qs;

} // namespace

std::optional<QString> youtubeId(const std::optional<QString> &url)
{
    if (!url)
        return std::nullopt;
    static const QRegularExpression pattern(
        uR"((?:youtu\.be/|youtube(?:-nocookie)?\.com/(?:watch\?(?:.*&)?v=|embed/|shorts/|live/|v/))([A-Za-z0-9_-]{11}))"_qs);
    const QRegularExpressionMatch match = pattern.match(*url);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString youtubePlayer(const QString &id)
{
    return u"https://www.youtube.com/embed/"_qs + id + u"?playsinline=1&rel=0&modestbranding=1"_qs;
}

std::optional<QString> vimeoEmbed(const std::optional<QString> &url)
{
    if (!url)
        return std::nullopt;
    // "vimeo.com/123/abc9" gives id 123 and hash abc9. A player address such as
    // "player.vimeo.com/video/123" matches too, through the optional "video/".
    static const QRegularExpression pattern(uR"(vimeo\.com/(?:video/)?(\d+)(?:/([0-9a-f]+))?)"_qs);
    const QRegularExpressionMatch match = pattern.match(*url);
    if (!match.hasMatch())
        return std::nullopt;
    const QString id = match.captured(1);
    QString hash = match.captured(2);
    // For "vimeo.com/123?h=abc9", the hash comes from the decoded query instead.
    if (hash.isEmpty()) {
        const QUrl parsed(*url);
        if (parsed.isValid())
            hash = QUrlQuery(parsed).queryItemValue(u"h"_qs, QUrl::FullyDecoded);
    }
    QString player = u"https://player.vimeo.com/video/"_qs + id;
    // The hash is percent-encoded again, because a query value may hold characters that would
    // break the address.
    if (!hash.isEmpty())
        player += u"?h="_qs + QString::fromLatin1(QUrl::toPercentEncoding(hash));
    return player;
}

bool playable(const Video &video)
{
    // Kinds are compared exactly; any other kind is not playable.
    if (video.kind == u"youtube")
        return youtubeId(video.url).has_value();
    if (video.kind == u"vimeo")
        return vimeoEmbed(video.url).has_value();
    if (video.kind == u"embed")
        return video.html && !video.html->isEmpty();
    if (video.kind == u"file")
        return video.url && !video.url->isEmpty();
    return false;
}

QString wrap(const QString &bodyMarkup)
{
    return frameWrapper + bodyMarkup + frameEnd;
}

QString iframe(const QString &src)
{
    // A quote or an angle bracket in the address could end the attribute and
    // add markup of its own; ampersands stay as they are (a player's query
    // reads the same either way).
    QString attribute = src;
    attribute.replace(u'"', u"&quot;"_qs).replace(u'<', u"&lt;"_qs).replace(u'>', u"&gt;"_qs);
    return wrap(u"<iframe src=\""_qs + attribute
                + u"\" allow=\"autoplay; fullscreen; picture-in-picture; encrypted-media\" allowfullscreen></iframe>"_qs);
}

Content content(const Video &video)
{
    Content out;
    if (video.kind == u"file") {
        if (!video.url)
            return out;
        // StrictMode rejects malformed addresses, and a relative one has no place to fetch from;
        // either leaves the content as nothing.
        const QUrl url(*video.url, QUrl::StrictMode);
        if (url.isValid() && !url.isRelative()) {
            out.kind = Content::Kind::file;
            out.file = url;
        }
        return out;
    }
    std::optional<QString> player;
    if (video.kind == u"youtube") {
        if (const auto id = youtubeId(video.url))
            player = youtubePlayer(*id);
    } else if (video.kind == u"vimeo") {
        player = vimeoEmbed(video.url);
    } else if (video.html) {
        out.kind = Content::Kind::page;
        out.page = wrap(*video.html);
        return out;
    }
    // A YouTube or Vimeo link that the recognisers reject gives nothing, not a page.
    if (player) {
        out.kind = Content::Kind::page;
        out.page = iframe(*player);
    }
    return out;
}

} // namespace tavelin::VideoLinks
