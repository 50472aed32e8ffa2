/*
 * Keeps the photo viewer's page: the setters emit `changed` only on a real change, swipe records
 * the photo at a page, and index looks up `current`, else `start`, in the list.
 */
#include "content/PhotoPager.h"

namespace tavelin::app {

void PhotoPager::setPhotos(const QStringList &photos)
{
    if (m_photos == photos)
        return;
    m_photos = photos;
    Q_EMIT changed();
}

void PhotoPager::setStart(const QString &start)
{
    if (m_start == start)
        return;
    m_start = start;
    Q_EMIT changed();
}

int PhotoPager::index() const
{
    const qsizetype at = m_photos.indexOf(m_current.isEmpty() ? m_start : m_current);
    return at < 0 ? 0 : int(at);
}

void PhotoPager::swipe(int index)
{
    // Out of range, or already the current photo: nothing changes and nothing is emitted.
    if (index < 0 || index >= m_photos.size() || m_photos.at(index) == m_current)
        return;
    m_current = m_photos.at(index);
    Q_EMIT changed();
}

} // namespace tavelin::app
