import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The signed-in student's first unfinished course, one tap from its page.
AbstractButton {
    id: card
    objectName: "continueCard"
    property var course // a CourseItem

    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: App.pick("كمّل التعلّم", "Continue learning") + ": " + (course ? course.title : "")
    Accessible.onPressAction: clicked()
    ReturnPresses.enabled: true
    padding: 0
    implicitHeight: body.implicitHeight
    opacity: down ? 0.92 : 1
    onClicked: App.router.pushKind("course", course.id)

    background: Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: Theme.palette.radiusLg + 3
        color: "transparent"
        border.width: card.visualFocus ? 2 : 0
        border.color: Theme.tint
    }

    contentItem: SiteCard {
        id: body
        implicitHeight: row.implicitHeight + 32
        RowLayout {
            id: row
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 14
            RemoteImage {
                Layout.preferredWidth: 76
                Layout.preferredHeight: 76
                Layout.alignment: Qt.AlignTop
                url: card.course ? card.course.image : ""
                fill: true
                radius: Theme.palette.radiusMd
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Eyebrow { text: App.pick("كمّل التعلّم", "Continue learning") }
                Label {
                    Layout.fillWidth: true
                    text: SiteText.shown(card.course ? card.course.title : "")
                    textFormat: Text.PlainText
                    font: AppFont.head(16, AppFont.Bold)
                    color: Theme.palette.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                ProgressLine {
                    Layout.fillWidth: true
                    percent: card.course ? card.course.percent : 0
                    completed: card.course ? card.course.completed : false
                }
            }
        }
    }
}
