import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The curriculum's heading: its title, how many units and lessons, and the
// button that opens or closes every topic.
RowLayout {
    id: head
    required property CoursePage page
    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignBottom
        spacing: 4
        AccentText {
            Layout.fillWidth: true
            parts: [{ text: App.pick("محتوى", "Course"), accent: 0 }, { text: App.pick("الدورة", "content"), accent: 1 }]
            Accessible.role: Accessible.Heading
            Accessible.name: parts.map(p => p.text).join(" ")
        }
        Label {
            Layout.fillWidth: true
            text: SiteText.shown(head.page.curriculum.countLine)
            textFormat: Text.PlainText
            font: AppFont.body(13, AppFont.Regular)
            color: Theme.palette.muted
            horizontalAlignment: Text.AlignLeft
        }
    }
    AbstractButton {
        id: all
        objectName: "expandAll"
        Layout.alignment: Qt.AlignBottom
        text: head.page.curriculum.expandLabel
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: clicked()
        ReturnPresses.enabled: true
        opacity: down ? 0.7 : 1
        padding: 4
        contentItem: Text {
            text: SiteText.shown(all.text)
            textFormat: Text.PlainText
            font: AppFont.head(14, AppFont.Bold)
            color: Theme.palette.cyanText
        }
        background: Rectangle {
            color: "transparent"
            radius: 4
            border.width: all.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
        onClicked: head.page.curriculum.toggleAll()
    }
}
