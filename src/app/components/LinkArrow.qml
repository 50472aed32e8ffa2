import QtQuick
import QtQuick.Controls
import Tavelin

// A plain text link with a forward arrow.
AbstractButton {
    id: link
    focusPolicy: Qt.StrongFocus
    Accessible.name: SiteText.linkLabel(text)
    Accessible.role: Accessible.Link
    Accessible.onPressAction: if (enabled) clicked()
    ReturnPresses.enabled: true
    opacity: down ? 0.7 : 1
    contentItem: Row {
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            // The site's label may carry an arrow of its own: only ours shows.
            text: SiteText.linkLabel(link.text)
            textFormat: Text.PlainText
            font: AppFont.head(14, AppFont.Bold)
            color: Theme.palette.cyanText
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.forward"
            size: 13
            color: Theme.palette.cyanText
        }
    }
    background: Rectangle {
        color: "transparent"
        border.width: link.visualFocus ? 2 : 0
        border.color: Theme.tint
        radius: 4
    }
}
