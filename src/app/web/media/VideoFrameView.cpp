#include "VideoFrameView.h"

#include <QPainter>

namespace tavelin::app {

VideoFrameView::VideoFrameView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // The sink lives on this thread; a player delivering frames from its own
    // thread reaches the slot queued.
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        m_frame = frame;
        update();
    });
}

void VideoFrameView::paint(QPainter *painter)
{
    if (!m_frame.isValid())
        return;
    m_frame.paint(painter, boundingRect(), {}); // kept in proportion, centred
}

} // namespace tavelin::app
