import QtQuick
import QtQuick.Controls
import Tavelin

// A text button in the accent colour.
AbstractButton {
    id: link
    property real size: 15

    focusPolicy: Qt.StrongFocus
    padding: 4
    Accessible.name: text
    Accessible.role: Accessible.Button
    Accessible.onPressAction: clicked()
    ReturnPresses.enabled: true

    contentItem: Label {
        text: SiteText.shown(link.text)
        textFormat: Text.PlainText
        font: AppFont.head(link.size, AppFont.Bold)
        color: Theme.palette.cyanText
        opacity: link.down ? 0.7 : 1
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    background: Rectangle {
        radius: 6
        color: "transparent"
        border.width: link.visualFocus ? 2 : 0
        border.color: Theme.tint
    }
}
