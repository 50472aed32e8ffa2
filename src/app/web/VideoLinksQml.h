#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The video rules for QML (`VideoLinks.playable(video)`, ...). The record is
// any object with `kind`, `url` and `html`.
class VideoLinksQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VideoLinks)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static bool playable(const QVariant &video);
    // The id, or an empty text when the link has none.
    Q_INVOKABLE static QString youtubeId(const QString &url);
    // The player address, or an empty text.
    Q_INVOKABLE static QString vimeoEmbed(const QString &url);
    // A playback position as "m:ss" (or "h:mm:ss"), always left to right.
    Q_INVOKABLE static QString clock(qint64 milliseconds);
    // The view that paints a player's frames on Qt Quick's software renderer,
    // for a Loader's source, once its library is loaded; empty when it cannot
    // be (the reason is logged).
    Q_INVOKABLE static QString paintedView();
    // A script for an embedded player page: pauses its audio and video
    // elements and asks the players in its frames to pause (the messages
    // YouTube's and Vimeo's players answer to).
    Q_INVOKABLE static QString pauseMediaScript();
};

} // namespace tavelin::app
