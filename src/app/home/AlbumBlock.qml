import QtQuick
import QtQuick.Controls
import Tavelin

// The photo album's teaser: a title, the link to the album and a row of
// thumbnails that open it.
Column {
    id: album
    property string title
    property string more
    property var photos: []

    spacing: 16

    Item {
        width: album.width
        height: Math.max(heading.implicitHeight, link.implicitHeight)
        Label {
            id: heading
            anchors.left: parent.left
            anchors.right: link.visible ? link.left : parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: SiteText.shown(album.title)
            textFormat: Text.PlainText
            font: AppFont.head(24, AppFont.Bold)
            color: Theme.palette.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        LinkArrow {
            id: link
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: album.more !== ""
            text: album.more
            onClicked: App.router.pushKind("gallery")
            Accessible.onPressAction: clicked()
        }
    }

    ListView {
        width: album.width
        height: 188
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: album.photos
        delegate: AbstractButton {
            id: photo
            required property var modelData
            width: 250
            height: 188
            padding: 0
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.caption !== "" ? modelData.caption : App.pick("ألبوم الصور", "Photo album")
            Accessible.onPressAction: clicked()
            ReturnPresses.enabled: true
            onClicked: App.router.pushKind("gallery")
            contentItem: SiteCard {
                behind: Theme.palette.page
                RemoteImage {
                    anchors.fill: parent
                    url: photo.modelData.thumb
                    fill: true
                }
            }
            background: Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: Theme.palette.radiusLg + 3
                color: "transparent"
                border.width: photo.visualFocus ? 2 : 0
                border.color: Theme.tint
            }
        }
    }
}
