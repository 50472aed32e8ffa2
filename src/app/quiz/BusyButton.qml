import QtQuick
import QtQuick.Controls
import Tavelin

// A primary button whose label gives way to a spinner while its request
// runs; it keeps its accessible name meanwhile.
AppButton {
    id: button
    property string label
    property bool busy: false

    kind: "primary"
    text: busy ? "" : label
    Accessible.name: label
    Accessible.onPressAction: if (enabled) clicked()

    BusyIndicator {
        anchors.centerIn: parent
        implicitWidth: 28
        implicitHeight: 28
        running: button.busy
        visible: running
        palette.dark: Theme.palette.buttonText
    }
}
