import QtQuick
import QtQuick.Controls
import Tavelin

// The closing call to action: heading, intro and two buttons, centred.
Rectangle {
    id: cta
    property string eyebrow
    property var parts: []
    property string intro
    property string primaryLabel
    property string primaryUrl
    property string secondaryLabel
    property string secondaryUrl

    implicitHeight: body.implicitHeight + 72
    radius: Theme.palette.radiusLg
    color: Theme.palette.card
    border.width: 1
    border.color: Theme.palette.line

    Column {
        id: body
        y: 36
        width: parent.width - 48
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 16

        Eyebrow {
            anchors.horizontalCenter: parent.horizontalCenter
            text: cta.eyebrow
        }
        AccentText {
            width: parent.width
            visible: cta.parts.length > 0
            parts: cta.parts
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            width: Math.min(parent.width, 420)
            anchors.horizontalCenter: parent.horizontalCenter
            visible: cta.intro !== ""
            text: SiteText.shown(cta.intro)
            textFormat: Text.PlainText
            font: AppFont.body(16, AppFont.Regular)
            color: Theme.palette.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Flow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, implicitButtons.width)
            spacing: 12
            AppButton {
                id: primaryButton
                visible: cta.primaryUrl !== ""
                kind: "primary"
                text: cta.primaryLabel
                onClicked: App.router.site(cta.primaryUrl, cta.primaryLabel)
            }
            AppButton {
                id: secondaryButton
                visible: cta.secondaryUrl !== ""
                kind: "ghost"
                text: cta.secondaryLabel
                onClicked: App.router.site(cta.secondaryUrl, cta.secondaryLabel)
            }
        }
        Item {
            id: implicitButtons
            visible: false
            width: (primaryButton.visible ? primaryButton.implicitWidth : 0)
                   + (secondaryButton.visible ? secondaryButton.implicitWidth : 0)
                   + (primaryButton.visible && secondaryButton.visible ? 12 : 0) + 1
        }
    }
}
