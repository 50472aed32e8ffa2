import QtQuick
import QtQuick.Shapes
import Tavelin

// Paints `color` outside a rounded rectangle of `radius` that fills the
// item. Laid over a picture, it rounds the picture's corners against a
// background of that colour, since Qt Quick clips only to rectangles.
Shape {
    id: mask
    property real radius: 10
    property color color: Theme.palette.page

    antialiasing: true
    layer.enabled: true
    layer.samples: 4
    ShapePath {
        fillColor: mask.color
        strokeColor: "transparent"
        fillRule: ShapePath.OddEvenFill
        startX: 0; startY: 0
        PathLine { x: mask.width; y: 0 }
        PathLine { x: mask.width; y: mask.height }
        PathLine { x: 0; y: mask.height }
        PathLine { x: 0; y: 0 }
        PathMove { x: mask.radius; y: 0 }
        PathLine { x: mask.width - mask.radius; y: 0 }
        PathArc { x: mask.width; y: mask.radius; radiusX: mask.radius; radiusY: mask.radius }
        PathLine { x: mask.width; y: mask.height - mask.radius }
        PathArc { x: mask.width - mask.radius; y: mask.height; radiusX: mask.radius; radiusY: mask.radius }
        PathLine { x: mask.radius; y: mask.height }
        PathArc { x: 0; y: mask.height - mask.radius; radiusX: mask.radius; radiusY: mask.radius }
        PathLine { x: 0; y: mask.radius }
        PathArc { x: mask.radius; y: 0; radiusX: mask.radius; radiusY: mask.radius }
    }
}
