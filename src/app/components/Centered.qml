import QtQuick

// Caps its content at `maxWidth` and centres it in the full width.
Item {
    id: box
    property real maxWidth: 720
    default property alias content: column.data
    readonly property real contentWidth: column.width

    implicitHeight: column.implicitHeight
    Column {
        id: column
        width: Math.min(box.width, box.maxWidth)
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
