import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The three button styles: "primary" (gradient fill, dimmed when disabled),
// "ghost" (glass with a strong line) and "whatsapp" (turquoise tint).
// `full` stretches the button over the width it is given.
AbstractButton {
    id: button
    property string kind: "primary"
    property bool full: false
    property string symbol
    readonly property bool arrowed: symbol.startsWith("arrow") || symbol.startsWith("chevron")

    readonly property color ink: kind === "primary" ? Theme.palette.buttonText
                               : kind === "whatsapp" ? Theme.palette.turqText : Theme.palette.text

    focusPolicy: Qt.StrongFocus
    Accessible.name: arrowed ? SiteText.linkLabel(text) : text
    Accessible.role: Accessible.Button
    // A screen reader's Press reaches a button only through this handler.
    Accessible.onPressAction: if (enabled) clicked()
    // Return and Enter press it too, once per key press.
    ReturnPresses.enabled: true
    leftPadding: kind === "primary" ? 24 : kind === "ghost" ? 22 : 20
    rightPadding: leftPadding
    implicitHeight: kind === "whatsapp" ? 48 : 52
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    Layout.fillWidth: full
    opacity: kind === "primary" && !enabled ? 0.5 : down ? 0.85 : 1

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.symbol !== ""
                name: button.symbol
                size: 18
                color: button.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                // Beside the app's own arrow, a site label's arrow goes.
                text: button.arrowed ? SiteText.linkLabel(button.text) : SiteText.shown(button.text)
                textFormat: Text.PlainText
                font: AppFont.head(15, AppFont.Bold)
                color: button.ink
            }
        }
    }

    background: Rectangle {
        radius: height / 2
        color: button.kind === "ghost" ? Theme.palette.glass
             : button.kind === "whatsapp" ? Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.11)
             : "transparent"
        border.width: button.kind === "primary" ? 0 : 1
        border.color: button.kind === "whatsapp" ? Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.45)
                                                 : Theme.palette.lineStrong
        GradientPill {
            anchors.fill: parent
            visible: button.kind === "primary"
            // From the leading edge to the trailing one.
            startColor: Theme.rightToLeft ? Theme.palette.buttonFillEnd : Theme.palette.buttonFillStart
            endColor: Theme.rightToLeft ? Theme.palette.buttonFillStart : Theme.palette.buttonFillEnd
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: button.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
    }
}
