pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The questions of a started attempt: the answered counter and the
// countdown on top, one card per question, the submit button below.
Item {
    id: taking
    required property QuizSession session

    // The countdown runs while the view is on screen (this tab, top of its
    // stack) and stops when it goes.
    property bool shown: false
    function follow() {
        const now = visible && QQ.Window.window !== null
        if (now === shown || !session)
            return
        shown = now
        if (now)
            session.appear()
        else
            session.disappear()
    }
    onVisibleChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: if (session && shown) session.disappear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: topRow.implicitHeight + 20
            color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.14)
            RowLayout {
                id: topRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                Label {
                    objectName: "answeredCounter"
                    text: SiteText.shown(taking.session.counterText)
                    textFormat: Text.PlainText
                    font: AppFont.head(14, AppFont.Bold)
                    color: Theme.palette.text
                }
                Item { Layout.fillWidth: true }
                Row {
                    objectName: "countdown"
                    visible: taking.session.timed
                    spacing: 6
                    // A clock reads left to right in both languages.
                    LayoutMirroring.enabled: false
                    Accessible.role: Accessible.Clock
                    Accessible.name: App.pick("الوقت المتبقي ", "Time left ") + taking.session.clockText
                    readonly property color ink: taking.session.lowTime ? Theme.palette.sale : Theme.palette.text
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "timer"
                        size: 16
                        color: parent.ink
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: taking.session.clockText
                        font: AppFont.head(14, AppFont.Bold)
                        color: parent.ink
                    }
                }
            }
        }

        // Answers that are not on the device (a failed write, or the quiz
        // open in another copy of the app): said plainly, above the questions.
        Label {
            objectName: "saveProblem"
            Layout.fillWidth: true
            visible: taking.session.saveProblem !== ""
            topPadding: 8
            bottomPadding: 8
            leftPadding: 16
            rightPadding: 16
            text: taking.session.saveProblem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: AppFont.body(13, AppFont.Bold)
            color: Theme.palette.sale
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
            background: Rectangle {
                color: Qt.rgba(Theme.palette.sale.r, Theme.palette.sale.g, Theme.palette.sale.b, 0.12)
            }
        }

        ListView {
            id: list
            objectName: "questionList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 14
            topMargin: 16
            bottomMargin: 16
            // Question cards hold text fields: keep them alive while the
            // student scrolls instead of rebuilding them under the cursor.
            cacheBuffer: 4000
            boundsBehavior: Flickable.StopAtBounds
            model: taking.session.questions
            ScrollBar.vertical: ScrollBar {}
            property Item headerPart: Label {
                width: list.width
                visible: taking.session.restored
                height: visible ? implicitHeight + 14 : 0
                leftPadding: 16
                rightPadding: 16
                text: App.pick("رجّعنا إجاباتك اللي كانت محفوظة على الجهاز.", "Your answers saved on this device are back.")
                font: AppFont.body(13, AppFont.Regular)
                color: Theme.palette.turqText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            header: ListParts.header
            delegate: QuestionCard {
                x: 16
                width: list.width - 32
                session: taking.session
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.palette.line
        }

        BusyButton {
            objectName: "submitButton"
            Layout.fillWidth: true
            Layout.margins: 16
            label: App.pick("سلّم الإجابات", "Submit answers")
            busy: taking.session.sending
            enabled: !taking.session.sending
            onClicked: taking.session.requestSubmit()
        }
    }

    AlertBox {
        objectName: "unansweredConfirm"
        shown: taking.session.confirming
        title: App.pick("فيه أسئلة من غير إجابة", "Some questions are unanswered")
        message: App.pick("لو سلّمت دلوقتي، الأسئلة دي هتتحسب غلط.", "Unanswered questions count as wrong.")
        actionText: App.pick("سلّم", "Submit")
        cancelText: App.pick("ارجع للأسئلة", "Back to questions")
        onAccepted: taking.session.submit()
        onCancelled: taking.session.cancelConfirm()
    }

    AlertBox {
        objectName: "takingNote"
        shown: taking.session.note !== ""
        title: taking.session.note
        // Signed out meanwhile: the sign-in screen, then back here to send
        // the same answers.
        actionText: taking.session.noteAsksSignIn ? App.pick("تسجيل الدخول", "Sign in") : ""
        onAccepted: {
            taking.session.dismissNote()
            App.router.pushKind("login")
        }
        onCancelled: taking.session.dismissNote()
    }
}
