pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// Course cards in adaptive columns of at least 300 points, 16 apart, in a
// centred column at most `widest` wide and inset `inset` at the sides. One
// column (a phone): a list, every card as tall as its own content. Several:
// a grid whose rows take the tallest card's height (measured on a card that
// is never shown), the cards' footers in line. Only the view in use is
// given the rows; it carries `viewName`. Cards are made only as they
// scroll in, and cells are used again for the next ones.
Item {
    id: area
    // Rows with a `course` role (a CourseItem).
    property var model
    // A course as tall as any can be at the cards' width.
    property var tallest
    property real inset: 20
    property real widest: 1140
    property real topMargin: 0
    property string viewName
    // How far past the view's edges cards are made ahead of time.
    property int cacheBuffer: 0
    // Scrolled with the cards, above and below them: items of the caller's
    // file, moved into the view in use (see ListParts). The same items go
    // from the list to the grid and back, so what they hold (a search's
    // text, the keys) stays as the width crosses between them.
    property Item headerPart
    property Item footerPart
    // The scroll bar stays in sight whenever there is more to scroll to.
    property bool barAlwaysShown: false
    // Pulled down past the top and let go.
    signal refreshRequested()

    readonly property real inner: Math.min(width - 2 * inset, widest)
    readonly property int columns: Math.max(1, Math.floor((inner + 16) / (300 + 16)))
    readonly property real cardWidth: (inner - (columns - 1) * 16) / columns
    readonly property bool gridShown: columns > 1
    // Rows are given once the width is known: cards made at no width would
    // be measured, placed and scrolled to for nothing.
    readonly property var rows: width > 0 ? model : null
    // The view in use.
    readonly property Flickable view: gridShown ? grid : list

    // The keys follow the parts from one view to the other. A view is the
    // scope of the keys within it: the field that moved over has them again
    // once the view in use takes them, after the move this change sets off.
    // Qt 6.4 describes Qt.callLater as a property, not a method.
    onGridShownChanged: if ((gridShown ? list : grid).activeFocus) Qt.callLater(area.takeKeys) // qmllint disable type
    function takeKeys() { view.forceActiveFocus() }

    GridView {
        id: grid
        objectName: area.gridShown ? area.viewName : ""
        anchors.fill: parent
        visible: area.gridShown
        model: area.gridShown ? area.rows : null
        property Item headerPart: area.gridShown ? area.headerPart : null
        header: ListParts.header
        property Item footerPart: area.gridShown ? area.footerPart : null
        footer: ListParts.footer
        clip: true
        topMargin: area.topMargin
        boundsBehavior: Flickable.DragOverBounds
        keyNavigationEnabled: true
        // No current card until the arrow keys pick one: a view hands its
        // current card the focus whenever that card changes, which took
        // the keys from the search field in the header as rows arrived or
        // a typed letter filtered them.
        currentIndex: -1
        reuseItems: true
        cacheBuffer: area.cacheBuffer
        ScrollBar.vertical: ScrollBar {
            policy: area.barAlwaysShown ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            visible: !area.barAlwaysShown || grid.contentHeight > grid.height
        }
        cellWidth: width / area.columns
        cellHeight: probe.implicitHeight + 16
        onDragEnded: if (verticalOvershoot < -72) area.refreshRequested()
        // Laid out as soon as the rows arrive, not at the next frame: who
        // sees the new count (a scroll to a kept place) finds the rows'
        // heights and the room to scroll already there.
        onCountChanged: forceLayout()

        delegate: CourseCell {
            width: grid.cellWidth
            rowHeight: grid.cellHeight
            columns: area.columns
            cardWidth: area.cardWidth
            edge: (area.width - area.inner) / 2
            footerMinimum: probe.footerHeight
        }

        // Measures the tallest card at the cards' width; never shown.
        CourseCard {
            id: probe
            parent: grid
            opacity: 0
            enabled: false
            z: -1
            width: area.cardWidth
            course: area.tallest
            Accessible.ignored: true
            focusPolicy: Qt.NoFocus
        }
    }

    ListView {
        id: list
        objectName: area.gridShown ? "" : area.viewName
        anchors.fill: parent
        visible: !area.gridShown
        model: area.gridShown ? null : area.rows
        property Item headerPart: area.gridShown ? null : area.headerPart
        header: ListParts.header
        property Item footerPart: area.gridShown ? null : area.footerPart
        footer: ListParts.footer
        clip: true
        topMargin: area.topMargin
        boundsBehavior: Flickable.DragOverBounds
        keyNavigationEnabled: true
        // No current card until the arrow keys pick one: a view hands its
        // current card the focus whenever that card changes, which took
        // the keys from the search field in the header as rows arrived or
        // a typed letter filtered them.
        currentIndex: -1
        reuseItems: true
        cacheBuffer: area.cacheBuffer
        ScrollBar.vertical: ScrollBar {
            policy: area.barAlwaysShown ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            visible: !area.barAlwaysShown || list.contentHeight > list.height
        }
        onDragEnded: if (verticalOvershoot < -72) area.refreshRequested()
        onCountChanged: forceLayout()

        delegate: CourseCell {
            width: list.width
            cardWidth: area.cardWidth
            edge: (area.width - area.inner) / 2
        }
    }

    Icon {
        // The pull-to-refresh hint above the first row.
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        visible: area.view.verticalOvershoot < -8
        opacity: Math.min(1, -area.view.verticalOvershoot / 72)
        rotation: -area.view.verticalOvershoot * 3
        name: "arrow.clockwise"
        size: 22
        color: Theme.palette.cyanText
    }
}
