pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Tavelin

// The price (or the learner's progress), the main action, the WhatsApp
// question and what the course includes.
SiteCard {
    id: card
    objectName: "buyCard"
    required property CoursePage page

    implicitHeight: content.implicitHeight

    ActionRunner {
        id: runner
        page: card.page
    }

    // The glow from the top trailing corner.
    Shape {
        width: card.width
        height: top.height
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: Theme.rightToLeft ? 0 : card.width
                centerY: 0
                centerRadius: 300
                focalX: centerX
                focalY: 0
                GradientStop { position: 0; color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.14) }
                GradientStop { position: 1; color: "transparent" }
            }
            PathLine { x: card.width; y: 0 }
            PathLine { x: card.width; y: top.height }
            PathLine { x: 0; y: top.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Column {
        id: content
        width: parent.width

        Column {
            id: top
            width: parent.width
            padding: 22
            spacing: 8
            readonly property real inner: width - 44

            Label {
                visible: card.page.showsProgress
                text: App.pick("أنت مشترك في الدورة", "You're enrolled")
                font: AppFont.head(17, AppFont.Bold)
                color: Theme.palette.text
            }
            ProgressLine {
                visible: card.page.showsProgress
                width: top.inner
                percent: card.page.percent
                completed: card.page.completed
            }
            PriceBlock {
                visible: !card.page.showsProgress
                width: top.inner
                info: card.page.price
                big: true
            }
            Label {
                visible: !card.page.showsProgress && card.page.savings !== ""
                text: SiteText.shown(card.page.savings)
                textFormat: Text.PlainText
                font: AppFont.head(14, AppFont.Bold)
                color: Theme.palette.sale
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.palette.line
        }

        ColumnLayout {
            x: 22
            width: parent.width - 44
            spacing: 12
            Item { Layout.preferredHeight: 10 } // with the spacing: 22 above

            AppButton {
                id: main
                objectName: "mainAction"
                visible: card.page.hasAction
                kind: "primary"
                full: true
                enabled: !runner.busy
                text: runner.busy ? "" : card.page.actionLabel
                symbol: runner.busy ? "" : card.page.actionIcon
                Accessible.name: card.page.actionLabel
                onClicked: runner.run()
                BusyIndicator {
                    anchors.centerIn: parent
                    running: runner.busy
                    visible: running
                    width: 28
                    height: 28
                    palette.dark: Theme.palette.buttonText
                }
            }
            Label {
                Layout.fillWidth: true
                visible: card.page.showsWebsiteNote
                text: App.pick("الاشتراك والدفع في الدورة بيتم من موقع المعهد. بعد ما تشترك، الدورة هتظهر هنا في «دوراتي».",
                               "Enrollment and payment happen on the institute's website. Once enrolled, the course appears here under My learning.")
                font: AppFont.body(14, AppFont.Regular)
                color: Theme.palette.textSoft
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            AppButton {
                objectName: "askAboutCourse"
                kind: "whatsapp"
                symbol: "WhatsApp"
                full: true
                text: App.pick("اسأل عن الدورة", "Ask about the course")
                onClicked: App.openExternally(card.page.askURL())
            }
            Column {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 8
                Repeater {
                    model: card.page.included
                    delegate: RowLayout {
                        id: perk
                        required property var modelData
                        width: parent.width
                        spacing: 10
                        Icon {
                            Layout.preferredWidth: 15
                            Layout.preferredHeight: 15
                            name: perk.modelData.icon
                            size: 15
                            color: Theme.palette.cyanText
                        }
                        Label {
                            Layout.fillWidth: true
                            text: SiteText.shown(perk.modelData.text)
                            textFormat: Text.PlainText
                            font: AppFont.body(14, AppFont.Regular)
                            color: Theme.palette.textSoft
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: App.pick("للاستفسار عن مواعيد المجموعات القادمة تواصل معنا.", "Contact us for the next groups' dates.")
                font: AppFont.body(12, AppFont.Regular)
                color: Theme.palette.muted
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Item { Layout.preferredHeight: 10 }
        }
    }
}
