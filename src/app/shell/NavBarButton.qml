import QtQuick
import QtQuick.Controls
import Tavelin

// An icon button of a navigation bar (reload, share, open in browser). Only
// the icon shows; `text` is what screen readers say.
ToolButton {
    id: button
    property string symbol

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.role: Accessible.Button
    Accessible.onPressAction: clicked()
    background: Rectangle {
        radius: Theme.palette.radiusSm
        color: button.down ? Theme.palette.glass : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.tint
    }
    contentItem: Icon {
        name: button.symbol
        size: 20
        color: Theme.tint
    }
    ReturnPresses.enabled: true
}
