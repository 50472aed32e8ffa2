pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The graded attempt: the score ring, the headline and marks, the way back
// or to another attempt, and the review of every question.
Flickable {
    id: page
    required property QuizScreen screen
    readonly property var outcome: screen.outcome

    function ink(tone) {
        return tone === "sale" ? Theme.palette.sale : tone === "turq" ? Theme.palette.turqText : Theme.palette.cyanText
    }

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: page.width - 32
        spacing: 14

        ScoreRing {
            objectName: "scoreRing"
            Layout.alignment: Qt.AlignHCenter
            fraction: page.outcome.fraction
            label: page.outcome.percent
            ink: page.ink(page.outcome.tone)
        }

        Label {
            objectName: "headline"
            Layout.fillWidth: true
            text: SiteText.shown(page.outcome.headline)
            textFormat: Text.PlainText
            font: AppFont.head(17, AppFont.Bold)
            color: Theme.palette.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Label {
            objectName: "scoreLine"
            Layout.alignment: Qt.AlignHCenter
            text: SiteText.shown(page.outcome.scoreLine)
            textFormat: Text.PlainText
            font: AppFont.body(15, AppFont.Regular)
            color: Theme.palette.muted
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            AppButton {
                objectName: "backToCourse"
                kind: "primary"
                full: true
                text: App.pick("رجوع للدورة", "Back to course")
                Accessible.onPressAction: clicked()
                onClicked: page.screen.leave()
            }
            AppButton {
                objectName: "tryAgain"
                visible: page.outcome.tryAgain
                kind: "ghost"
                full: true
                text: App.pick("محاولة تانية", "Try again")
                Accessible.onPressAction: clicked()
                onClicked: page.screen.again()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: page.outcome.hasReview
            implicitHeight: 1
            color: Theme.palette.line
        }

        Label {
            Layout.fillWidth: true
            visible: page.outcome.hasReview
            text: App.pick("مراجعة الإجابات", "Answer review")
            font: AppFont.head(17, AppFont.Bold)
            color: Theme.palette.text
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
        }

        Repeater {
            model: page.outcome.review
            delegate: RowLayout {
                id: outcome
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: [modelData.title, modelData.correct,
                                  modelData.notAnswered ? App.pick("لم تُجب", "Not answered") : ""]
                                 .filter(t => t !== "").join(". ")
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: outcome.modelData.icon
                    size: 18
                    color: page.ink(outcome.modelData.tone)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: SiteText.shown(outcome.modelData.title)
                        textFormat: Text.PlainText
                        font: AppFont.body(15, AppFont.Regular)
                        color: Theme.palette.text
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: outcome.modelData.correct !== ""
                        text: SiteText.shown(outcome.modelData.correct)
                        textFormat: Text.PlainText
                        font: AppFont.body(13, AppFont.Regular)
                        color: Theme.palette.turqText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: outcome.modelData.notAnswered
                        text: App.pick("لم تُجب", "Not answered")
                        font: AppFont.body(13, AppFont.Regular)
                        color: Theme.palette.muted
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }
}
