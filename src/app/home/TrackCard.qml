import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// A course track: opens the catalogue filtered by its category when the
// link names one, otherwise the link itself.
AbstractButton {
    id: card
    property var track // a TrackItem
    property int index

    objectName: "trackCard"
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: track.title
    Accessible.onPressAction: clicked()
    ReturnPresses.enabled: true
    padding: 0
    implicitHeight: Math.max(230, body.implicitHeight + 44)
    opacity: down ? 0.9 : 1

    onClicked: {
        if (track.categoryId !== null && track.categoryId !== undefined)
            App.router.showCategory(track.categoryId)
        else
            App.router.site(track.url, track.title)
    }

    background: Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: Theme.palette.radiusLg + 3
        color: "transparent"
        border.width: card.visualFocus ? 2 : 0
        border.color: Theme.tint
    }

    contentItem: SiteCard {
        behind: Theme.palette.band
        // The track's picture is a decoration: it stays in the band beside
        // the icon and fades out before the texts begin, whatever it draws.
        Image {
            id: decoration
            width: parent.width
            height: 86
            clip: true
            visible: card.track.image !== ""
            source: card.track.image
            asynchronous: true
            sourceSize.width: Math.ceil(width)
            fillMode: Image.PreserveAspectCrop
            opacity: Theme.dark ? 0.28 : 0.16
        }
        Rectangle {
            visible: decoration.visible
            y: decoration.height - 40
            width: parent.width
            height: 40
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.palette.card }
            }
        }
        ColumnLayout {
            id: body
            x: 22
            y: 22
            width: parent.width - 44
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 52
                Layout.preferredHeight: 52
                radius: Theme.palette.radiusMd
                color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.12)
                border.width: 1
                border.color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.35)
                Icon {
                    anchors.centerIn: parent
                    name: card.track.icon
                    size: 26
                    color: Theme.palette.cyanText
                }
            }
            Label {
                Layout.fillWidth: true
                text: SiteText.shown(card.track.title)
                textFormat: Text.PlainText
                font: AppFont.head(19, AppFont.Bold)
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: SiteText.shown(card.track.count)
                textFormat: Text.PlainText
                font: AppFont.head(13, AppFont.SemiBold)
                color: Theme.palette.turqText
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: SiteText.shown(card.track.blurb)
                textFormat: Text.PlainText
                font: AppFont.body(15, AppFont.Regular)
                color: Theme.palette.muted
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Row {
                spacing: 8
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: App.pick("استعرض المسار", "Explore the track")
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
        }
    }
}
