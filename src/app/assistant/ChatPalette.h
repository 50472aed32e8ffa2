#pragma once

#include "theme/Palette.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The assistant's own colours, by appearance: the two bubbles and the
// brand gradient of the header and the send button.
class ChatPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QColor userBubble(bool dark) { return dark ? QColor(0x0A, 0x5A, 0xB4) : Brand::navy; }
    Q_INVOKABLE static QColor botBubble(bool dark) { return dark ? QColor(0x0C, 0x2C, 0x4E) : QColor(0xF8, 0xFB, 0xFE); }
    Q_INVOKABLE static QColor brandStart(bool) { return Brand::navy; }
    Q_INVOKABLE static QColor brandEnd(bool dark) { return dark ? QColor(0x0A, 0x5A, 0xB4) : Brand::navyLit; }
};

} // namespace tavelin::app
