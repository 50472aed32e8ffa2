#include "web/VideoLinksQml.h"

#include "text/Format.h"
#include "web/VideoLinks.h"
#include "web/VideoSource.h"

namespace tavelin::app {

bool VideoLinksQml::playable(const QVariant &video)
{
    return VideoLinks::playable(VideoSource::fromVariant(video));
}

QString VideoLinksQml::youtubeId(const QString &url)
{
    return VideoLinks::youtubeId(url).value_or(QString());
}

QString VideoLinksQml::vimeoEmbed(const QString &url)
{
    return VideoLinks::vimeoEmbed(url).value_or(QString());
}

QString VideoLinksQml::clock(qint64 milliseconds)
{
    return Format::clock(milliseconds / 1000);
}

} // namespace tavelin::app
