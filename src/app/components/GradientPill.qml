import QtQuick
import QtQuick.Shapes

// A rounded rectangle filled with a horizontal gradient from `startColor` to
// `endColor`. Qt Quick's software renderer draws a Rectangle that has both a
// radius and a gradient without smoothing its edges, so there the shape is
// drawn as a path, which it does smooth; with a GPU it is a plain Rectangle.
Item {
    id: fill
    property real radius: height / 2
    property color startColor
    property color endColor

    readonly property real corner: Math.max(0, Math.min(radius, width / 2, height / 2))

    Rectangle {
        anchors.fill: parent
        visible: GraphicsInfo.api !== GraphicsInfo.Software
        radius: fill.corner
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: fill.startColor }
            GradientStop { position: 1; color: fill.endColor }
        }
    }
    Shape {
        anchors.fill: parent
        visible: GraphicsInfo.api === GraphicsInfo.Software
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: fill.width; y2: 0
                GradientStop { position: 0; color: fill.startColor }
                GradientStop { position: 1; color: fill.endColor }
            }
            startX: fill.corner; startY: 0
            PathLine { x: fill.width - fill.corner; y: 0 }
            PathArc { x: fill.width; y: fill.corner; radiusX: fill.corner; radiusY: fill.corner }
            PathLine { x: fill.width; y: fill.height - fill.corner }
            PathArc { x: fill.width - fill.corner; y: fill.height; radiusX: fill.corner; radiusY: fill.corner }
            PathLine { x: fill.corner; y: fill.height }
            PathArc { x: 0; y: fill.height - fill.corner; radiusX: fill.corner; radiusY: fill.corner }
            PathLine { x: 0; y: fill.corner }
            PathArc { x: fill.corner; y: 0; radiusX: fill.corner; radiusY: fill.corner }
        }
    }
}
