#pragma once

#include "model/Course.h"
#include "web/VideoLinks.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// What a video box shows for its record: the native player with a media
// address, a player page for the embedded web view (YouTube, Vimeo, the
// site's embed markup), or nothing. The record comes from QML as any object
// with `kind`, `url` and `html` (a JavaScript object, a gadget or a QObject).
class VideoSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant video READ video WRITE setVideo NOTIFY videoChanged)
    Q_PROPERTY(Show show READ show NOTIFY videoChanged)
    Q_PROPERTY(QUrl file READ file NOTIFY videoChanged)
    Q_PROPERTY(QString page READ page NOTIFY videoChanged)
    Q_PROPERTY(bool playable READ playable NOTIFY videoChanged)
    // The site's address, as an EmbedView takes it (it adds the "/").
    Q_PROPERTY(QString base READ base CONSTANT)

public:
    enum Show { Nothing, File, Page };
    Q_ENUM(Show)

    explicit VideoSource(QObject *parent = nullptr);

    QVariant video() const { return m_video; }
    void setVideo(const QVariant &video);

    Show show() const;
    QUrl file() const { return m_content.file; }
    QString page() const { return m_content.page; }
    bool playable() const { return m_playable; }
    QString base() const;

    // The record behind a QML value; missing members stay empty.
    static Video fromVariant(const QVariant &value);

Q_SIGNALS:
    void videoChanged();

private:
    QVariant m_video;
    VideoLinks::Content m_content;
    bool m_playable = false;
};

} // namespace tavelin::app
