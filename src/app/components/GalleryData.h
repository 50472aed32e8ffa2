#pragma once

#include "components/LoadState.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// Sample records for the component gallery (--gallery), a page for looking
// at every shared component in its states. Never shown among the screens.
class GalleryData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList courses READ courses CONSTANT)
    Q_PROPERTY(tavelin::app::LoadState *loading READ loading CONSTANT)
    Q_PROPERTY(tavelin::app::LoadState *failed READ failed CONSTANT)
    Q_PROPERTY(tavelin::app::LoadState *ready READ ready CONSTANT)

public:
    explicit GalleryData(QObject *parent = nullptr);

    QVariantList courses() const;
    LoadState *loading() const { return m_loading; }
    LoadState *failed() const { return m_failed; }
    LoadState *ready() const { return m_ready; }
    Q_INVOKABLE QVariant price(bool free, double current, double regular, double sale, double intl,
                               const QString &currency) const;

private:
    LoadState *m_loading;
    LoadState *m_failed;
    LoadState *m_ready;
};

} // namespace tavelin::app
