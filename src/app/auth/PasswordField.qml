import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// A password input, masked until the eye is tapped.
FieldBox {
    id: field
    property string title
    property alias text: input.text
    property bool shown: false
    readonly property alias input: input
    signal accepted()

    FieldInput {
        id: input
        objectName: "passwordInput"
        placeholderText: field.title
        echoMode: field.shown ? TextInput.Normal : TextInput.Password
        // Marked as a password for the platform's keyboard and autofill;
        // never learned, never capitalised.
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                          | (field.shown ? 0 : Qt.ImhHiddenText)
        Accessible.passwordEdit: !field.shown
        onAccepted: field.accepted()
    }

    ToolButton {
        id: eye
        objectName: "passwordEye"
        Layout.alignment: Qt.AlignVCenter
        implicitWidth: 36
        implicitHeight: 36
        focusPolicy: Qt.StrongFocus
        // A toggle button: one name, and a screen reader tells whether it
        // is on.
        Accessible.name: App.pick("إظهار كلمة المرور", "Show password")
        Accessible.role: Accessible.Button
        Accessible.checkable: true
        Accessible.checked: field.shown
        Accessible.onPressAction: field.shown = !field.shown
        ReturnPresses.enabled: true
        onClicked: field.shown = !field.shown
        background: Rectangle {
            radius: 8
            color: eye.down ? Theme.palette.line : "transparent"
            border.width: eye.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: field.shown ? "eye.slash" : "eye"
                size: 20
                color: Theme.palette.muted
            }
        }
    }
}
