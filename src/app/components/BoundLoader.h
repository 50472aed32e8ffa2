#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// One instance of `sourceComponent` while `active`, as Qt's Loader makes
// it: built at once, in the component's own context, and given this item's
// size before it completes, so its layout never runs at a width of zero.
// This item takes the instance's implicit size. Unlike Qt 6.4's Loader, it
// builds components bound to their file's scope (pragma ComponentBehavior:
// Bound), whose reads of the ids around them are checked ahead of time: the
// Loader gives the instance a context of its own, which those refuse. A new
// component replaces the instance; a focus scope, as the Loader is.
class BoundLoader : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent *sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY sourceComponentChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // The instance; null while there is none.
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)

public:
    explicit BoundLoader(QQuickItem *parent = nullptr);
    ~BoundLoader() override;

    QQmlComponent *sourceComponent() const { return m_component; }
    void setSourceComponent(QQmlComponent *component);
    bool active() const { return m_active; }
    void setActive(bool active);
    QQuickItem *item() const { return m_item; }

Q_SIGNALS:
    void sourceComponentChanged();
    void activeChanged();
    void itemChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void rebuild();
    void drop();
    void followImplicitSize();

    QPointer<QQmlComponent> m_component;
    QPointer<QQuickItem> m_item;
    bool m_active = true;
};

} // namespace tavelin::app
