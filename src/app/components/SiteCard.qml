import QtQuick
import Tavelin

// The card look: card fill, corners of radiusLg, a 1-point line border.
// Content is clipped to the rounded shape by masking the corners with the
// colour behind the card (`behind`), since Qt Quick clips only rectangles.
Item {
    id: card
    default property alias content: inner.data
    property color behind: Theme.palette.page
    readonly property real radius: Theme.palette.radiusLg

    implicitWidth: inner.childrenRect.width
    implicitHeight: inner.childrenRect.height

    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: Theme.palette.card
    }
    Item {
        id: inner
        anchors.fill: parent
        clip: true
    }
    CornerMask {
        anchors.fill: parent
        radius: card.radius
        color: card.behind
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.palette.line
    }
}
