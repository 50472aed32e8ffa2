import QtQuick
import QtQuick.Layouts
import Tavelin

// The panel of an empty result: an icon, a line of text, and an optional
// action under them.
Item {
    id: view
    property string icon
    property string text
    default property alias action: actionSlot.data

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 520)
        spacing: 14
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: view.icon
            size: 48
            color: Theme.palette.cyanText
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: SiteText.shown(view.text)
            textFormat: Text.PlainText
            font: AppFont.body(16, AppFont.Regular)
            color: Theme.palette.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item {
            id: actionSlot
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            visible: children.length > 0
        }
    }
}
