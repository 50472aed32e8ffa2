import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The way into the library of free books.
SiteCard {
    id: door
    property string title
    property string text
    property string button

    implicitHeight: body.implicitHeight + 56

    ColumnLayout {
        id: body
        x: 28
        y: 28
        width: parent.width - 56
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 60
            Layout.preferredHeight: 60
            radius: Theme.palette.radiusMd
            color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.12)
            border.width: 1
            border.color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.35)
            Icon {
                anchors.centerIn: parent
                name: "book"
                size: 30
                color: Theme.palette.cyanText
            }
        }
        Label {
            Layout.fillWidth: true
            text: SiteText.shown(door.title)
            textFormat: Text.PlainText
            font: AppFont.head(24, AppFont.Bold)
            color: Theme.palette.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            Layout.fillWidth: true
            visible: door.text !== ""
            text: SiteText.shown(door.text)
            textFormat: Text.PlainText
            font: AppFont.body(16, AppFont.Regular)
            color: Theme.palette.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        AppButton {
            visible: door.button !== ""
            kind: "primary"
            text: door.button
            onClicked: App.router.pushKind("library")
        }
    }
}
