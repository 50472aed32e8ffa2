pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// A lazy vertical grid of adaptive columns: as many columns of at least
// `minCell` as fit, `spacing` between columns and lines, each line as tall
// as its tallest cell (cells top-aligned). Lines are the list's delegates,
// so only the lines on screen are built. `cell` is built at the column's
// width by a Repeater, so it may be bound to its file's scope; it declares
//     required property var modelData
// whose `record` is the record's fields and `recordIndex` its place.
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
    // a required property, so it takes the records of its new place.
    reuseItems: true

    delegate: Row {
        id: line
        required property int index
        spacing: grid.spacing
        width: grid.innerWidth
        // Hidden while it waits in the pool, so nothing that walks the
        // visible items (a screen reader) finds the records it showed last.
        ListView.onPooled: visible = false
        ListView.onReused: visible = true

        // The line's records. Cells are built anew only when they differ
        // (the Repeater keeps its cells for an equal list): a reused line,
        // a reload that changed them, the last line of a page grown.
        Repeater {
            id: cells
            // The record whose cell had the keys as the line was built anew:
            // the cell built for it takes them back, so the keys stay where
            // they were as the records change under them.
            property int refocus: -1
            function holds(cell, item) {
                for (; item; item = item.parent) {
                    if (item === cell)
                        return true
                }
                return false
            }

            model: {
                grid.records.revision // a reload of the same length
                const made = []
                const first = line.index * grid.columns
                const end = Math.min(first + grid.columns, grid.records.count)
                for (let i = first; i < end; ++i)
                    made.push({record: grid.records.at(i), recordIndex: i})
                return made
            }
            delegate: grid.cell
            onItemRemoved: (index, made) => {
                if (cells.holds(made, line.Window.activeFocusItem))
                    cells.refocus = made.modelData.recordIndex
            }
            onItemAdded: (index, made) => {
                made.width = Qt.binding(() => grid.cellWidth)
                if (made.modelData.recordIndex !== cells.refocus)
                    return
                // The cell, or the first control in it (a book's download button).
                const target = made.activeFocusOnTab ? made : made.nextItemInFocusChain(true)
                if (cells.holds(made, target))
                    target.forceActiveFocus(Qt.OtherFocusReason)
            }
            // Removals and additions are over by now.
            onModelChanged: cells.refocus = -1
        }
    }
}
