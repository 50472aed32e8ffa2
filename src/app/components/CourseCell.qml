import QtQuick
import Tavelin

// One course of a CourseGrid: its card, placed in the cell where the grid's
// centred column puts it. A grid's cells share the full width (so headers,
// footers and the mirrored layout need no margins) and are `rowHeight` tall,
// the card filling all but the gap below it; a list's rows (`rowHeight` 0)
// are as tall as their own card.
Item {
    id: cell
    required property var course // a CourseItem
    required property int index
    property int columns: 1
    property real cardWidth
    // From the view's leading edge to the first column.
    property real edge
    property real rowHeight: 0
    property real footerMinimum: 0
    readonly property int column: index % columns

    height: rowHeight > 0 ? rowHeight : card.implicitHeight + 16

    // A cell taken out of sight and back for another course keeps nothing
    // of the last one: the keyboard's focus stays with the course it was on.
    // While it waits in the view's pool it is hidden, not only left undrawn,
    // so a screen reader never finds the course it showed last.
    function release() {
        card.focus = false
        visible = false
    }
    GridView.onPooled: release()
    ListView.onPooled: release()
    GridView.onReused: visible = true
    ListView.onReused: visible = true

    CourseCard {
        id: card
        // From the cell's leading edge (mirrored with the view).
        anchors.left: parent.left
        anchors.leftMargin: cell.edge + cell.column * (cell.cardWidth + 16) - cell.column * cell.width
        anchors.top: parent.top
        width: cell.cardWidth
        height: cell.rowHeight > 0 ? cell.rowHeight - 16 : implicitHeight
        footerMinimum: cell.footerMinimum
        course: cell.course
        onClicked: App.router.pushKind("course", cell.course.id)
    }
}
