import QtQuick
import Tavelin

// One band of the home column: its content in a leading-aligned column
// capped at 1180 and centred, on the band colour when `band` is set.
Item {
    id: block
    property bool band: false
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
        y: 36
        width: Math.min(block.width - 40, 1180)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 22
    }
}
