import QtQuick
import QtQuick.Controls
import Tavelin

// The full-width primary button of a form: a spinner in place of its label
// while the form's request runs.
AppButton {
    id: button
    property string label
    property bool busy: false

    kind: "primary"
    full: true
    text: busy ? "" : label
    Accessible.name: label

    BusyIndicator {
        anchors.centerIn: parent
        implicitWidth: 28
        implicitHeight: 28
        running: button.busy
        visible: running
        palette.dark: Theme.palette.buttonText
    }
}
