pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// The figures band: rows of `columns` cells split by thin rules, each a big
// figure over its caption.
Rectangle {
    id: block
    // Room kept at the leading side for the floating WhatsApp button.
    property real clearance: 0
    objectName: "statsBlock"
    property var stats: []
    property int columns: 4

    readonly property int rows: Math.ceil(stats.length / columns)

    color: Theme.palette.band
    implicitHeight: grid.implicitHeight + 60

    Column {
        id: grid
        objectName: "blockContent"
        y: 30
        width: Math.min(block.width - 16 - Math.max(16, block.clearance), 1180)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: Math.max(0, block.clearance - (block.width - width) / 2)
        spacing: 22

        Repeater {
            model: block.rows
            delegate: Row {
                id: row
                required property int index
                readonly property var cells: block.stats.slice(index * block.columns, (index + 1) * block.columns)
                width: grid.width
                Repeater {
                    model: row.cells
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        width: (row.width - (row.cells.length - 1)) / row.cells.length + (index > 0 ? 1 : 0)
                        height: 64
                        Rectangle {
                            visible: cell.index > 0
                            anchors.left: parent.left
                            width: 1
                            height: 64
                            color: Theme.palette.line
                        }
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 12
                            spacing: 2
                            Label {
                                width: parent.width
                                // Figures read left to right in both languages.
                                text: "\u2066" + cell.modelData.value + "\u2069"
                                font: AppFont.head(28, AppFont.Heavy)
                                color: Theme.palette.turqText
                                horizontalAlignment: Text.AlignHCenter
                                fontSizeMode: Text.HorizontalFit
                                minimumPointSize: 16
                            }
                            Label {
                                width: parent.width
                                text: SiteText.shown(cell.modelData.label)
                                textFormat: Text.PlainText
                                font: AppFont.body(14, AppFont.Regular)
                                color: Theme.palette.muted
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }
}
