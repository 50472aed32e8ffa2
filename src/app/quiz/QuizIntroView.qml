pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The introduction: the quiz's description, its facts, the start button
// and the earlier attempts.
Flickable {
    id: page
    required property QuizScreen screen
    readonly property var intro: screen.intro

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: page.width - 32
        spacing: 14

        Label {
            Layout.fillWidth: true
            text: SiteText.shown(page.intro.title)
            textFormat: Text.PlainText
            font: AppFont.head(23, AppFont.Bold)
            color: Theme.palette.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        HTMLText {
            Layout.fillWidth: true
            visible: html !== ""
            html: page.intro.descriptionHtml
        }

        SiteCard {
            Layout.fillWidth: true
            implicitHeight: facts.implicitHeight + 32
            ColumnLayout {
                id: facts
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                Repeater {
                    model: page.intro.facts
                    delegate: RowLayout {
                        id: fact
                        required property var modelData
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label + ": " + modelData.value
                        Label {
                            text: SiteText.shown(fact.modelData.label)
                            textFormat: Text.PlainText
                            font: AppFont.body(15, AppFont.Regular)
                            color: Theme.palette.muted
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            text: SiteText.shown(fact.modelData.value)
                            textFormat: Text.PlainText
                            font: AppFont.head(15, AppFont.Bold)
                            color: Theme.palette.text
                        }
                    }
                }
            }
        }

        Label {
            Layout.fillWidth: true
            visible: page.intro.onWebsite
            text: App.pick("الاختبار ده فيه أنواع أسئلة (ترتيب أو توصيل أو صور) بتتحل من صفحة الموقع جوه التطبيق.",
                           "This quiz has question types (ordering, matching, images) that are answered on the website page inside the app.")
            font: AppFont.body(14, AppFont.Regular)
            color: Theme.palette.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        BusyButton {
            objectName: "startButton"
            Layout.fillWidth: true
            label: page.intro.startLabel
            busy: page.screen.starting
            enabled: !page.intro.startBlocked && !page.screen.starting
            onClicked: page.screen.start()
        }

        Label {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: page.intro.attempts.length > 0
            text: App.pick("محاولاتك السابقة", "Your previous attempts")
            font: AppFont.head(17, AppFont.Bold)
            color: Theme.palette.text
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
        }

        Repeater {
            model: page.intro.attempts
            delegate: RowLayout {
                id: attempt
                required property var modelData
                Layout.fillWidth: true
                spacing: 10
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.number + " " + modelData.date + " " + modelData.percent + " " + modelData.badge
                Label {
                    text: SiteText.shown(attempt.modelData.number)
                    textFormat: Text.PlainText
                    font: AppFont.head(14, AppFont.Bold)
                    color: Theme.palette.text
                }
                Label {
                    text: SiteText.shown(attempt.modelData.date)
                    textFormat: Text.PlainText
                    font: AppFont.body(13, AppFont.Regular)
                    color: Theme.palette.muted
                    // A date reads left to right in both languages.
                    LayoutMirroring.enabled: false
                }
                Item { Layout.fillWidth: true }
                Label {
                    text: SiteText.shown(attempt.modelData.percent)
                    textFormat: Text.PlainText
                    font: AppFont.head(14, AppFont.Bold)
                    color: Theme.palette.text
                }
                StatusBadge {
                    text: attempt.modelData.badge
                    tone: attempt.modelData.tone
                }
            }
        }
    }
}
