#include "components/ReturnPresses.h"

#include <QKeyEvent>
#include <QQuickItem>

namespace tavelin::app {

namespace {

// Presses `control` as a tap would; false when it cannot be pressed now.
bool press(QObject *control)
{
    auto *item = qobject_cast<QQuickItem *>(control);
    if (!item || !item->isEnabled() || !item->isVisible())
        return false;
    // A tap on the checked button of an exclusive group (a tab) leaves it
    // checked; so does the key.
    const bool staysChecked = item->property("autoExclusive").toBool() && item->property("checked").toBool();
    if (item->property("checkable").toBool() && !staysChecked) {
        QMetaObject::invokeMethod(item, "toggle");
        QMetaObject::invokeMethod(item, "toggled");
    }
    QMetaObject::invokeMethod(item, "clicked");
    return true;
}

} // namespace

ReturnPresses::ReturnPresses(QObject *control) : QObject(control)
{
    // Before the control's own key handling: a `Keys.onReturnPressed` left
    // on it would otherwise click it a second time.
    control->installEventFilter(this);
}

ReturnPresses *ReturnPresses::qmlAttachedProperties(QObject *control)
{
    return new ReturnPresses(control);
}

void ReturnPresses::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

bool ReturnPresses::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_enabled || event->type() != QEvent::KeyPress || watched != parent())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->isAutoRepeat()) {
        event->accept();
        return true;
    }
    return press(watched);
}

} // namespace tavelin::app
