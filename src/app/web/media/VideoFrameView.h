#pragma once

#include <QQuickPaintedItem>
#include <QVideoFrame>
#include <QVideoSink>

namespace tavelin::app {

// The picture of a media player drawn with QPainter, for Qt Quick's software
// renderer, where VideoOutput draws nothing (its frames are textures for a
// GPU shader). The player writes its frames to `videoSink`; each is shown
// whole, centred, at its aspect ratio. It lives in a library of its own, with
// Qt Multimedia, loaded when first needed (see MediaTypes.cpp).
class VideoFrameView : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVideoSink *videoSink READ videoSink CONSTANT)

public:
    explicit VideoFrameView(QQuickItem *parent = nullptr);

    QVideoSink *videoSink() { return &m_sink; }
    void paint(QPainter *painter) override;

private:
    QVideoSink m_sink;
    QVideoFrame m_frame;
};

} // namespace tavelin::app
