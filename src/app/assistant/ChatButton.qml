import QtQuick
import QtQuick.Controls
import Tavelin

// A button under an answer or on a course card. `kind` "whatsapp" and
// "primary" have their own fills; any other kind is plain, and no kind at
// all adds a border.
AbstractButton {
    id: button
    property string kind
    // A long label is cut short rather than pushing the button off screen.
    property real maximumWidth: Infinity

    // Dark on the WhatsApp green in both themes: white on it is 2:1.
    readonly property color ink: kind === "whatsapp" ? Theme.darkPage
                               : kind === "primary" ? "white" : Theme.palette.text

    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()
    // Return and Enter press it too, once per key press.
    ReturnPresses.enabled: true
    leftPadding: 14
    rightPadding: 14
    implicitHeight: Math.max(34, label.implicitHeight + 12)
    implicitWidth: Math.min(label.implicitWidth + leftPadding + rightPadding, maximumWidth)
    opacity: down ? 0.85 : 1

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.kind === "whatsapp"
                name: "WhatsApp"
                size: 15
                color: button.ink
                template: true
                knockout: Theme.whatsapp
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.maximumWidth - button.leftPadding - button.rightPadding
                                               - (button.kind === "whatsapp" ? 21 : 0))
                elide: Text.ElideRight
                text: SiteText.shown(button.text)
                textFormat: Text.PlainText
                font: AppFont.head(13, AppFont.Bold)
                color: button.ink
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: button.kind === "whatsapp" ? Theme.whatsapp : Theme.palette.elevated
        border.width: button.kind === "" || button.visualFocus ? 1 : 0
        border.color: button.visualFocus ? Theme.tint : Theme.palette.line
        GradientPill {
            anchors.fill: parent
            visible: button.kind === "primary"
            startColor: Theme.rightToLeft ? ChatPalette.brandEnd(Theme.dark) : ChatPalette.brandStart(Theme.dark)
            endColor: Theme.rightToLeft ? ChatPalette.brandStart(Theme.dark) : ChatPalette.brandEnd(Theme.dark)
        }
    }
}
