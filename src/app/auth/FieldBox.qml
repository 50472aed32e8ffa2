import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// A framed form input with its error line under it. The inputs placed in it
// go into one row inset 14 from the frame's sides.
ColumnLayout {
    id: box
    property string error
    default property alias content: row.data

    spacing: 4

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Math.max(52, row.implicitHeight)
        radius: 14
        color: Theme.palette.glass
        border.width: 1
        border.color: box.error !== "" ? Theme.palette.sale : Theme.palette.line

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 8
        }
    }

    Label {
        Layout.fillWidth: true
        visible: box.error !== ""
        text: SiteText.shown(box.error)
        textFormat: Text.PlainText
        font: AppFont.body(13, AppFont.Regular)
        color: Theme.palette.sale
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
}
