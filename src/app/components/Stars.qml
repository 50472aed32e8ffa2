import QtQuick
import Tavelin

// A rating: five stars, the average and the count, or "No ratings yet".
Item {
    id: stars
    property var symbols: []      // from CardRules.stars / CourseItem.stars
    property string averageText
    property int count: 0

    implicitWidth: symbols.length > 0 ? row.implicitWidth : none.implicitWidth
    implicitHeight: symbols.length > 0 ? row.implicitHeight : none.implicitHeight

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        id: none
        anchors.left: parent.left
        visible: stars.symbols.length === 0
        text: App.pick("لا توجد تقييمات بعد", "No ratings yet")
        font: AppFont.body(13, AppFont.Regular)
        color: Theme.palette.muted
    }
    Row {
        id: row
        anchors.left: parent.left
        visible: stars.symbols.length > 0
        spacing: 2
        Repeater {
            model: stars.symbols
            delegate: Icon {
                required property string modelData
                // A delegate is made before the row takes it in.
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                name: modelData
                size: 11
                color: Theme.palette.turqText
            }
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 2
            text: SiteText.shown(stars.averageText)
            textFormat: Text.PlainText
            font: AppFont.head(13, AppFont.Bold)
            color: Theme.palette.cyanText
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            text: "(" + stars.count + ")"
            font: AppFont.body(13, AppFont.Regular)
            color: Theme.palette.muted
        }
    }
}
