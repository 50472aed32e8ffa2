#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The page state of the full-screen photo viewer. Photos are named by their
// large image's URL (their identity in the album). The viewer opens on
// `start`, and once the user swipes it shows `current` instead; a new
// viewer (a new pager) starts again from `start`.
class PhotoPager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList photos READ photos WRITE setPhotos NOTIFY changed)
    Q_PROPERTY(QString start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QString current READ current NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)

public:
    using QObject::QObject;

    QStringList photos() const { return m_photos; }
    void setPhotos(const QStringList &photos);
    QString start() const { return m_start; }
    void setStart(const QString &start);
    // Empty until the first swipe.
    QString current() const { return m_current; }
    // The page shown: `current` when set, else `start`; the first page when
    // neither is among the photos.
    int index() const;

    // The user swiped to page `index`.
    Q_INVOKABLE void swipe(int index);

Q_SIGNALS:
    void changed();

private:
    QStringList m_photos;
    QString m_start;
    QString m_current;
};

} // namespace tavelin::app
