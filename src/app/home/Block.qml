import QtQuick
import Tavelin

// One band of the home column: its content in a leading-aligned column
// capped at 1180 and centred, on the band colour when `band` is set.
Item {
    id: block
    property bool band: false
    // Room kept at the leading side for a button floating there (the home
    // screen's WhatsApp button): the column moves towards the trailing side,
    // or narrows, until it clears it.
    property real clearance: 0
    default property alias content: column.data
    readonly property real contentWidth: column.width

    implicitHeight: column.implicitHeight + 72

    Rectangle {
        anchors.fill: parent
        visible: block.band
        color: Theme.palette.band
    }
    Column {
        id: column
        objectName: "blockContent"
        y: 36
        width: Math.min(block.width - 20 - Math.max(20, block.clearance), 1180)
        anchors.horizontalCenter: parent.horizontalCenter
        // Mirrored with the layout: always towards the trailing side.
        anchors.horizontalCenterOffset: Math.max(0, block.clearance - (block.width - width) / 2)
        spacing: 22
    }
}
