import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tavelin

// The score as a ring: a track and an arc from the top, clockwise, over the
// share of the circle scored, with the percentage in the middle.
Item {
    id: ring
    property real fraction: 0
    property string label
    property color ink: Theme.palette.cyanText
    readonly property real stroke: 10
    readonly property real radius: (Math.min(width, height) - stroke) / 2

    implicitWidth: 140
    implicitHeight: 140
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label

    Shape {
        anchors.fill: parent
        antialiasing: true
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            fillColor: "transparent"
            strokeColor: Theme.palette.glass
            strokeWidth: ring.stroke
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
    Shape {
        anchors.fill: parent
        // A zero sweep with round caps would still draw a dot.
        visible: ring.fraction > 0
        antialiasing: true
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            fillColor: "transparent"
            strokeColor: ring.ink
            strokeWidth: ring.stroke
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * ring.fraction
            }
        }
    }
    Label {
        anchors.centerIn: parent
        text: SiteText.shown(ring.label)
        textFormat: Text.PlainText
        font: AppFont.head(30, AppFont.Bold)
        color: ring.ink
        LayoutMirroring.enabled: false
    }
}
