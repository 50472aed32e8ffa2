import QtQuick
import QtQuick.Shapes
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
    Shape {
        anchors.fill: parent
        antialiasing: true
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            fillColor: card.behind
            strokeColor: "transparent"
            fillRule: ShapePath.OddEvenFill
            startX: 0; startY: 0
            PathLine { x: card.width; y: 0 }
            PathLine { x: card.width; y: card.height }
            PathLine { x: 0; y: card.height }
            PathLine { x: 0; y: 0 }
            PathMove { x: card.radius; y: 0 }
            PathLine { x: card.width - card.radius; y: 0 }
            PathArc { x: card.width; y: card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: card.width; y: card.height - card.radius }
            PathArc { x: card.width - card.radius; y: card.height; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: card.radius; y: card.height }
            PathArc { x: 0; y: card.height - card.radius; radiusX: card.radius; radiusY: card.radius }
            PathLine { x: 0; y: card.radius }
            PathArc { x: card.radius; y: 0; radiusX: card.radius; radiusY: card.radius }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.palette.line
    }
}
