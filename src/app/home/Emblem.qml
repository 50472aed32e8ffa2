import QtQuick
import Tavelin

// The hero's emblem: the site's picture (or our logo) on a disc inside an
// accent ring.
Item {
    id: emblem
    property string url

    implicitWidth: 230
    implicitHeight: 230

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Theme.palette.cyanText
    }
    Rectangle {
        anchors.centerIn: parent
        width: 190
        height: 190
        radius: width / 2
        color: Theme.palette.card
        border.width: 1
        border.color: Theme.palette.line

        Image {
            id: picture
            anchors.centerIn: parent
            width: 150
            height: 150
            visible: emblem.url !== "" && status === Image.Ready
            source: emblem.url
            asynchronous: true
            sourceSize.width: 300
            sourceSize.height: 300
            fillMode: Image.PreserveAspectFit
        }
        Icon {
            anchors.centerIn: parent
            // Also when the site's picture cannot be had.
            visible: emblem.url === "" || picture.status === Image.Error
            name: "Logo"
            size: 150
        }
    }
}
