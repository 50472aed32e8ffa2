import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// A screen's alert: a title, an optional message, an optional action and
// the cancel button. Shown while `shown` is true; every way of closing it
// (the cancel button, Escape) reports `cancelled`. A notice that only needs
// acknowledging drops the cancel button (`cancellable: false`): its one
// button is the primary action, "OK" by default.
Dialog {
    id: alert
    property bool shown: false
    property string message
    property string actionText: cancellable ? "" : App.pick("تمام", "OK")
    property string cancelText: App.pick("تمام", "OK")
    property bool cancellable: true
    // The buttons' object names, for a screen's own tests.
    property string actionName: "alertAction"
    property string cancelName: "alertCancel"
    signal accepted()
    signal cancelled()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 340, 420)
    modal: true
    // Opened and closed from `shown`: a binding on `visible` would be broken
    // the first time the popup closes itself.
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    closePolicy: Popup.CloseOnEscape
    // Closed by Escape: the owner clears what keeps it shown.
    onClosed: if (shown) cancelled()
    onOpened: (actionText !== "" ? actionButton : cancelButton).forceActiveFocus()

    background: Rectangle {
        color: Theme.palette.elevated
        radius: Theme.palette.radiusLg
        border.width: 1
        border.color: Theme.palette.line
    }
    // The title wraps at the alert's width, in an item of no width of its
    // own: the dialog reads its header's natural width, which for a wrapping
    // label means laying the title out on one line and back, its height
    // changing while the dialog's height is being worked out (a binding loop
    // on implicitHeight).
    header: Item {
        implicitHeight: titleLabel.implicitHeight
        Label {
            id: titleLabel
            width: parent.width
            padding: 20
            bottomPadding: alert.message === "" ? 4 : 0
            text: SiteText.shown(alert.title)
            // A note with no message says it all in its title.
            Accessible.role: alert.message === "" ? Accessible.AlertMessage : Accessible.StaticText
            textFormat: Text.PlainText
            font: AppFont.head(17, AppFont.Bold)
            color: Theme.palette.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
    contentItem: Label {
        visible: alert.message !== ""
        text: SiteText.shown(alert.message)
        textFormat: Text.PlainText
        font: AppFont.body(15, AppFont.Regular)
        color: Theme.palette.textSoft
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.AlertMessage
    }
    footer: ColumnLayout {
        spacing: 10
        AppButton {
            id: actionButton
            objectName: alert.actionName
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: cancelButton.visible ? 0 : 20
            visible: alert.actionText !== ""
            kind: "primary"
            text: alert.actionText
            onClicked: alert.accepted()
        }
        AppButton {
            id: cancelButton
            objectName: alert.cancelName
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            visible: alert.cancellable
            kind: "ghost"
            text: alert.cancelText
            onClicked: alert.cancelled()
        }
    }
}
