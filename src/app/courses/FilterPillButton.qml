import QtQuick
import QtQuick.Controls
import Tavelin

// One category chip of the catalogue: its name and how many courses it
// holds; cyan while it is the selection.
AbstractButton {
    id: pill
    property string label
    property int count: 0
    property bool active: false
    // The category's id; null for "All courses".
    property var pillId: null

    focusPolicy: Qt.StrongFocus
    checkable: false
    Accessible.role: Accessible.Button
    Accessible.name: label + ", " + count
    Accessible.checkable: true
    Accessible.checked: active
    Accessible.onPressAction: pill.clicked()
    ReturnPresses.enabled: true

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 40
    opacity: down ? 0.85 : 1

    background: Rectangle {
        radius: height / 2
        color: pill.active ? Theme.cyan : Theme.palette.glass
        border.width: 1
        border.color: pill.active ? Theme.cyan : Theme.palette.line
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: pill.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
    }

    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: SiteText.shown(pill.label)
                textFormat: Text.PlainText
                font: AppFont.head(14, AppFont.Bold)
                color: pill.active ? Theme.darkPage : Theme.palette.text
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: Math.max(countText.implicitWidth + 14, height)
                implicitHeight: countText.implicitHeight + 2
                radius: height / 2
                color: pill.active ? Qt.rgba(Theme.darkPage.r, Theme.darkPage.g, Theme.darkPage.b, 0.12) : Theme.palette.card
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: SiteText.shown(pill.count)
                    textFormat: Text.PlainText
                    font: AppFont.head(12, AppFont.SemiBold)
                    color: pill.active ? Theme.darkPage : Theme.palette.muted
                }
            }
        }
    }
}
