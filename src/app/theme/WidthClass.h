#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The three layout widths, from the width available to a screen.
class WidthClass : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind { phone, tablet, wide };
    Q_ENUM(Kind)

    using QObject::QObject;

    static Kind classify(qreal width) { return width >= 840 ? wide : width >= 600 ? tablet : phone; }
    Q_INVOKABLE int of(qreal width) const { return classify(width); }
};

} // namespace tavelin::app
