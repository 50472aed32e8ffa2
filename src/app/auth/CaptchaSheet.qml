import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The captcha in a modal sheet of its own: titled, cancellable (the button,
// the Escape key or a tap outside). Its owner closes it once the captcha
// yields a token, and reads any other closing as a cancel. The captcha page only
// exists while the sheet is open.
Popup {
    id: sheet
    property string siteKey
    property string base
    // Each token the captcha yields.
    signal token(string token)

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    width: parent ? Math.min(parent.width, 640) : 390
    height: parent ? Math.min(parent.height - 40, 720) : 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Rectangle {
        color: Theme.palette.page
        radius: Theme.palette.radiusLg
        border.width: 1
        border.color: Theme.palette.line
        // Square bottom corners: the sheet sits on the window's lower edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: Theme.palette.page
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: 52
            Label {
                anchors.centerIn: parent
                text: App.pick("خطوة أخيرة", "One last step")
                font: AppFont.head(16, AppFont.Bold)
                color: Theme.palette.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            TextLink {
                objectName: "captchaCancel"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: App.pick("إلغاء", "Cancel")
                onClicked: sheet.close()
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.palette.line
            }
        }

        QQ.Loader {
            id: page
            objectName: "captchaPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: sheet.visible
            source: active ? "../web/CaptchaView.qml" : ""
        }
    }

    // The captcha loads its page once it has a site key: the address first.
    Binding {
        target: page.item
        when: page.status === QQ.Loader.Ready
        property: "base"
        value: sheet.base
    }
    Binding {
        target: page.item
        when: page.status === QQ.Loader.Ready
        property: "siteKey"
        value: sheet.siteKey
    }
    Connections {
        target: page.item
        function onToken(token) { sheet.token(token) }
    }
}
