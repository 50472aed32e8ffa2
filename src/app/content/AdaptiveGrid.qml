pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import Tavelin

// A lazy vertical grid of adaptive columns: as many columns of at least
// `minCell` as fit, `spacing` between columns and lines, each line as tall
// as its tallest cell (cells top-aligned). Lines are the list's delegates,
// so only the lines on screen are built. `cell` is built with `record` (the
// record's fields) and `recordIndex` in scope, at the column's width.
ListView {
    id: grid
    required property RecordModel records
    property real minCell: 160
    property real padding: 16
    property Component cell

    readonly property real innerWidth: Math.max(0, width - 2 * padding)
    readonly property int columns: Math.max(1, Math.floor((innerWidth + spacing) / (minCell + spacing)))
    readonly property real cellWidth: (innerWidth - (columns - 1) * spacing) / columns

    spacing: 12
    clip: true
    model: Math.ceil(records.count / columns)
    topMargin: padding
    bottomMargin: padding
    leftMargin: padding
    rightMargin: padding
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: true
    ScrollBar.vertical: ScrollBar {}

    // A line scrolled away is kept for the next one to come in: its index is
    // a required property, so its records and the cells' bindings follow.
    reuseItems: true

    delegate: Row {
        id: line
        required property int index
        spacing: grid.spacing
        width: grid.innerWidth

        Repeater {
            model: grid.columns
            delegate: QQ.Loader {
                required property int index
                readonly property int recordIndex: line.index * grid.columns + index
                readonly property var record: {
                    grid.records.revision // a reload of the same length
                    return recordIndex < grid.records.count ? grid.records.at(recordIndex) : null
                }
                width: grid.cellWidth
                active: record !== null
                sourceComponent: grid.cell
            }
        }
    }
}
