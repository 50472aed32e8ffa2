import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The bar pinned under the course page on phones and tablets: the price, the
// WhatsApp question and the main action, always in reach.
Rectangle {
    id: bar
    objectName: "stickyBar"
    required property CoursePage page

    color: Theme.palette.elevated
    implicitHeight: row.implicitHeight + 21

    ActionRunner {
        id: runner
        page: bar.page
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.palette.line
    }

    RowLayout {
        id: row
        y: 11
        x: 16
        width: parent.width - 32
        spacing: 10
        PriceBlock {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            visible: !bar.page.enrolled
            info: bar.page.price
            big: false
        }
        Item {
            Layout.fillWidth: true
            visible: bar.page.enrolled
        }
        AbstractButton {
            id: ask
            objectName: "stickyAsk"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 44
            implicitHeight: 44
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: App.pick("اسأل عن الدورة", "Ask about the course")
            Accessible.onPressAction: clicked()
            ReturnPresses.enabled: true
            opacity: down ? 0.7 : 1
            background: Rectangle {
                radius: width / 2
                color: Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.11)
                border.width: ask.visualFocus ? 2 : 1
                border.color: ask.visualFocus ? Theme.tint : Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.45)
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "WhatsApp"
                    size: 24
                }
            }
            onClicked: App.openExternally(bar.page.askURL())
        }
        AppButton {
            objectName: "stickyAction"
            Layout.alignment: Qt.AlignVCenter
            visible: bar.page.hasAction
            kind: "primary"
            enabled: !runner.busy
            text: bar.page.actionLabel
            onClicked: runner.run()
        }
    }
}
