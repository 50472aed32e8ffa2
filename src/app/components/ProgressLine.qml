import QtQuick
import QtQuick.Layouts
import Tavelin

// The progress label, the percentage and a bar that fills from the leading
// edge (the fill is clamped; the printed number is not).
ColumnLayout {
    id: line
    property int percent: 0
    property bool completed: false
    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: line.completed ? App.pick("مكتملة ✓", "Completed ✓") : App.pick("تقدّمك في الدورة", "Your progress")
            font: AppFont.head(13, AppFont.SemiBold)
            color: line.completed ? Theme.palette.turqText : Theme.palette.muted
        }
        Item { Layout.fillWidth: true }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: line.percent + "%"
            font: AppFont.head(14, AppFont.Bold)
            color: Theme.palette.cyanText
        }
    }
    Rectangle {
        id: track
        Layout.fillWidth: true
        implicitHeight: 7
        radius: height / 2
        color: Theme.palette.glass
        border.width: 1
        border.color: Theme.palette.line
        Rectangle {
            anchors.left: parent.left
            height: parent.height
            width: parent.width * CardRules.progressFraction(line.percent)
            radius: height / 2
            color: line.completed ? Theme.turquoise : Theme.cyan
        }
    }
}
