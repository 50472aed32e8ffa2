import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// One row of the curriculum list: a topic's header button, or one of its
// items while the topic is open. Rows of one topic draw one card between
// them: the header its top, the last item its bottom.
Item {
    id: row
    required property CoursePage page
    required property int index
    required property bool isTopic
    required property var topicId
    required property int position
    required property string title
    required property int itemCount
    required property bool open
    required property string icon
    required property string tag
    required property bool tagIsQuiz
    required property string mark
    required property bool lastInTopic

    // Off while the row waits to be reused: it comes back with another
    // row's state, and the chevron does not turn to it.
    property bool animated: true
    readonly property real radius: Theme.palette.radiusLg
    // A closed topic, or an open one without items, is a whole card.
    readonly property bool endsCard: isTopic ? (!open || itemCount === 0) : lastInTopic
    readonly property real gap: endsCard ? 12 : 0

    implicitHeight: (isTopic ? topic.implicitHeight : item.implicitHeight + (lastInTopic ? 10 : 0)) + gap
    clip: true

    // The card's slice for this row.
    Rectangle {
        y: row.isTopic ? 0 : -row.radius * 2
        width: parent.width
        height: row.height - row.gap - y + (row.endsCard ? 0 : row.radius * 2)
        radius: row.radius
        color: Theme.palette.card
        border.width: 1
        border.color: Theme.palette.line
    }

    AbstractButton {
        id: topic
        objectName: "topic" + row.position
        visible: row.isTopic
        width: parent.width
        implicitHeight: Math.max(34, topicTitle.implicitHeight) + 32
        padding: 16
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: row.position + ". " + row.title + ", " + row.itemCount
        Accessible.checkable: true
        Accessible.checked: row.open
        Accessible.onPressAction: clicked()
        ReturnPresses.enabled: true
        onClicked: row.page.curriculum.toggle(row.topicId)
        background: Rectangle {
            color: "transparent"
            radius: row.radius
            border.width: topic.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
        contentItem: RowLayout {
            spacing: 14
            Rectangle {
                implicitWidth: 34
                implicitHeight: 34
                radius: Theme.palette.radiusSm
                color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.14)
                Text {
                    anchors.centerIn: parent
                    text: SiteText.shown(row.position)
                    textFormat: Text.PlainText
                    font: AppFont.head(14, AppFont.Bold)
                    color: Theme.palette.cyanText
                }
            }
            Text {
                id: topicTitle
                Layout.fillWidth: true
                text: SiteText.shown(row.title)
                textFormat: Text.PlainText
                font: AppFont.head(15, AppFont.Bold)
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                text: SiteText.shown(row.itemCount)
                textFormat: Text.PlainText
                font: AppFont.head(12, AppFont.SemiBold)
                color: Theme.palette.muted
            }
            Icon {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                name: "chevron.down"
                size: 16
                color: Theme.palette.muted
                rotation: row.open ? 180 : 0
                Behavior on rotation {
                    enabled: row.animated
                    NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                }
            }
        }
    }

    AbstractButton {
        id: item
        objectName: "item" + row.index
        visible: !row.isTopic
        x: 10
        width: parent.width - 20
        implicitHeight: Math.max(26, itemTitle.implicitHeight) + 22
        leftPadding: 8
        rightPadding: 8
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: row.title + (row.tag !== "" ? ", " + row.tag : "") + (markText.text !== "" ? ", " + markText.text : "")
        Accessible.onPressAction: clicked()
        ReturnPresses.enabled: true
        onClicked: row.page.openItem(row.index)
        background: Rectangle {
            radius: Theme.palette.radiusSm
            color: item.down ? Theme.palette.glass : "transparent"
            border.width: item.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
        contentItem: RowLayout {
            spacing: 10
            Item {
                implicitWidth: 26
                implicitHeight: 26
                Icon {
                    anchors.centerIn: parent
                    name: row.icon
                    size: 16
                    color: Theme.palette.cyanText
                }
            }
            Text {
                id: itemTitle
                Layout.fillWidth: true
                text: SiteText.shown(row.title)
                textFormat: Text.PlainText
                font: AppFont.body(15, AppFont.Regular)
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Rectangle {
                visible: row.tagIsQuiz
                implicitWidth: quizTag.implicitWidth + 16
                implicitHeight: quizTag.implicitHeight + 4
                radius: height / 2
                color: Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.18)
                Text {
                    id: quizTag
                    anchors.centerIn: parent
                    text: SiteText.shown(row.tag)
                    textFormat: Text.PlainText
                    font: AppFont.head(12, AppFont.Bold)
                    color: Theme.palette.turqText
                }
            }
            Text {
                visible: !row.tagIsQuiz && row.tag !== ""
                text: "\u2066%1\u2069".arg(row.tag)
                font: AppFont.body(13, AppFont.Regular)
                color: Theme.palette.muted
            }
            Icon {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                visible: row.mark === "completed" || row.mark === "locked"
                name: row.mark === "completed" ? "checkmark.circle.fill" : "lock"
                size: 16
                color: row.mark === "completed" ? Theme.palette.turqText : Theme.palette.muted
            }
            Pill {
                visible: row.mark === "preview"
                text: App.pick("معاينة", "Preview")
                tone: "turq"
            }
            Text {
                id: markText
                visible: false
                text: row.mark === "completed" ? App.pick("مكتمل", "Completed")
                    : row.mark === "locked" ? App.pick("مقفول", "Locked")
                    : row.mark === "preview" ? App.pick("معاينة", "Preview") : ""
            }
        }
    }
}
