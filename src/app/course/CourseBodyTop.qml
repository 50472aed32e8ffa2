pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The body above the curriculum: announcements, what the course teaches and
// its overview. Each section shows only when it has something to say.
Column {
    id: body
    required property CoursePage page

    Column {
        width: parent.width
        visible: body.page.announcements.length > 0
        topPadding: 14
        spacing: 10
        Repeater {
            model: body.page.announcements
            delegate: Rectangle {
                id: notice
                required property var modelData
                width: body.width
                implicitHeight: note.implicitHeight + 28
                radius: Theme.palette.radiusMd
                color: Theme.palette.card
                border.width: 1
                border.color: Theme.palette.line
                RowLayout {
                    id: note
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        name: "megaphone"
                        size: 20
                        color: Theme.cyan
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            Layout.fillWidth: true
                            text: SiteText.shown(notice.modelData.title)
                            textFormat: Text.PlainText
                            font: AppFont.head(15, AppFont.Bold)
                            color: Theme.palette.text
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            Layout.fillWidth: true
                            text: SiteText.shown(notice.modelData.text)
                            textFormat: Text.PlainText
                            font: AppFont.body(13, AppFont.Regular)
                            color: Theme.palette.textSoft
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }
    }

    Column {
        width: parent.width
        visible: body.page.benefits.length > 0
        AccentText {
            width: parent.width
            topPadding: 36
            bottomPadding: 16
            parts: [{ text: App.pick("ماذا", "What you'll"), accent: 0 }, { text: App.pick("ستتعلّم", "learn"), accent: 1 }]
            Accessible.role: Accessible.Heading
            Accessible.name: parts.map(p => p.text).join(" ")
        }
        SiteCard {
            width: parent.width
            implicitHeight: benefits.implicitHeight + 36
            Grid {
                id: benefits
                x: 18
                y: 18
                width: parent.width - 36
                columns: Math.max(1, Math.floor((width + 12) / (260 + 12)))
                spacing: 12
                Repeater {
                    model: body.page.benefits
                    delegate: RowLayout {
                        id: benefit
                        required property string modelData
                        width: (benefits.width - (benefits.columns - 1) * 12) / benefits.columns
                        spacing: 10
                        Icon {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 2
                            Layout.preferredWidth: 18
                            Layout.preferredHeight: 18
                            name: "checkmark.circle"
                            size: 18
                            color: Theme.palette.turqText
                        }
                        Label {
                            Layout.fillWidth: true
                            text: SiteText.shown(benefit.modelData)
                            textFormat: Text.PlainText
                            font: AppFont.body(15, AppFont.Regular)
                            color: Theme.palette.textSoft
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }
    }

    Column {
        width: parent.width
        visible: body.page.contentHtml !== ""
        AccentText {
            width: parent.width
            topPadding: 36
            bottomPadding: 16
            parts: [{ text: App.pick("نظرة عامة على", "Course"), accent: 0 }, { text: App.pick("الدورة", "overview"), accent: 1 }]
            Accessible.role: Accessible.Heading
            Accessible.name: parts.map(p => p.text).join(" ")
        }
        HTMLText {
            width: parent.width
            html: body.page.contentHtml
        }
    }
}
