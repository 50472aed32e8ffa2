import QtQuick
import QtQuick.Shapes
import Tavelin

// A bubble: round corners of 14 with a sharper (4) top corner on the
// leading and/or trailing side of the reading direction.
Shape {
    id: shape
    property bool sharpLeading: false
    property bool sharpTrailing: false
    property color fillColor: "transparent"
    property color strokeColor: "transparent"
    property real strokeWidth: 0

    readonly property real topLeft: (Theme.rightToLeft ? sharpTrailing : sharpLeading) ? 4 : 14
    readonly property real topRight: (Theme.rightToLeft ? sharpLeading : sharpTrailing) ? 4 : 14
    readonly property real bottomRadius: 14
    readonly property real inset: strokeWidth / 2

    antialiasing: true
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        fillColor: shape.fillColor
        strokeColor: shape.strokeWidth > 0 ? shape.strokeColor : "transparent"
        strokeWidth: shape.strokeWidth
        startX: shape.inset + shape.topLeft
        startY: shape.inset
        PathLine { x: shape.width - shape.inset - shape.topRight; y: shape.inset }
        PathArc {
            x: shape.width - shape.inset; y: shape.inset + shape.topRight
            radiusX: shape.topRight; radiusY: shape.topRight
        }
        PathLine { x: shape.width - shape.inset; y: shape.height - shape.inset - shape.bottomRadius }
        PathArc {
            x: shape.width - shape.inset - shape.bottomRadius; y: shape.height - shape.inset
            radiusX: shape.bottomRadius; radiusY: shape.bottomRadius
        }
        PathLine { x: shape.inset + shape.bottomRadius; y: shape.height - shape.inset }
        PathArc {
            x: shape.inset; y: shape.height - shape.inset - shape.bottomRadius
            radiusX: shape.bottomRadius; radiusY: shape.bottomRadius
        }
        PathLine { x: shape.inset; y: shape.inset + shape.topLeft }
        PathArc {
            x: shape.inset + shape.topLeft; y: shape.inset
            radiusX: shape.topLeft; radiusY: shape.topLeft
        }
    }
}
