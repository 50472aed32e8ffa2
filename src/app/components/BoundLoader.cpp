/*
 * Creates one item from a QML component while active and keeps it as its child. It rebuilds
 * whenever the component, the active flag or completion changes. rebuild first drops any earlier
 * instance and waits for a component that is still loading. It then creates the item in the
 * component's creation context and sizes it before completing it. Afterwards this item copies the
 * instance's implicit size, and each change of this item's size is passed down to the instance.
 */
#include "components/BoundLoader.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>

namespace tavelin::app {

BoundLoader::BoundLoader(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

BoundLoader::~BoundLoader()
{
    // Detaches the instance from the visual tree before QObject destruction deletes it as a child.
    if (m_item)
        m_item->setParentItem(nullptr);
}

void BoundLoader::setSourceComponent(QQmlComponent *component)
{
    if (m_component == component)
        return;
    m_component = component;
    Q_EMIT sourceComponentChanged();
    rebuild();
}

void BoundLoader::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
    rebuild();
}

void BoundLoader::componentComplete()
{
    QQuickItem::componentComplete();
    rebuild();
}

void BoundLoader::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_item && newGeometry.size() != oldGeometry.size())
        m_item->setSize(newGeometry.size());
}

void BoundLoader::drop()
{
    QQuickItem *old = m_item;
    if (!old)
        return;
    m_item = nullptr;
    // Its implicit-size signals no longer reach this item, so an instance on its way out cannot
    // resize it.
    old->disconnect(this);
    old->setVisible(false);
    old->setParentItem(nullptr);
    // Its own handlers may be on the stack (a press that switched screens).
    old->deleteLater();
    Q_EMIT itemChanged();
}

void BoundLoader::rebuild()
{
    // Setters called before completion only record the value; componentComplete then builds once.
    if (!isComponentComplete())
        return;
    drop();
    if (!m_active || !m_component)
        return;
    if (m_component->isLoading()) {
        // Single-shot: the next status change, ready or error, runs the whole rebuild once more.
        connect(m_component, &QQmlComponent::statusChanged, this, &BoundLoader::rebuild, Qt::SingleShotConnection);
        return;
    }
    QQmlContext *context = m_component->creationContext();
    if (!context)
        context = qmlContext(this);
    QObject *made = m_component->beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(made);
    if (!item) {
        if (made) {
            // A root that is not an item is still completed and then deleted at once.
            m_component->completeCreate();
            delete made;
            qmlWarning(this) << "the component's root is not an item";
        } else {
            qmlWarning(this) << m_component->errors();
        }
        return;
    }
    // C++ ownership keeps the engine's garbage collector from deleting the item this loader
    // parents.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(this);
    // Sized before its bindings and layouts complete, as a Loader does.
    if (width() > 0)
        item->setWidth(width());
    if (height() > 0)
        item->setHeight(height());
    m_item = item;
    m_component->completeCreate();
    // completeCreate runs the instance's own code, which may drop or destroy it. Then there is
    // nothing left to connect.
    if (!m_item)
        return;
    connect(item, &QQuickItem::implicitWidthChanged, this, &BoundLoader::followImplicitSize);
    connect(item, &QQuickItem::implicitHeightChanged, this, &BoundLoader::followImplicitSize);
    followImplicitSize();
    // Followed by this item's size, even when that is zero, so the instance always matches it.
    item->setSize(size());
    Q_EMIT itemChanged();
}

void BoundLoader::followImplicitSize()
{
    if (m_item)
        setImplicitSize(m_item->implicitWidth(), m_item->implicitHeight());
}

} // namespace tavelin::app
