#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// Qt 6.4 presses a focused button with the space bar only. A control that
// sets `ReturnPresses.enabled: true` is pressed by Return and Enter as well,
// as a tap would: a checkable one toggles (`toggled`), then `clicked`. One
// key press is one click: the key is taken before the control's own `Keys`
// handlers see it, and a held key's repeats are swallowed, not repeated
// and not handed on to the screen behind.
class ReturnPresses : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an attached property")
    QML_ATTACHED(tavelin::app::ReturnPresses)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit ReturnPresses(QObject *control);
    static ReturnPresses *qmlAttachedProperties(QObject *control);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

Q_SIGNALS:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_enabled = false;
};

} // namespace tavelin::app
