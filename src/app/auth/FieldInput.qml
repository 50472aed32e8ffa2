import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The bare text input that sits in a FieldBox: no frame of its own, the
// placeholder as its accessible name. The return key moves on (`accepted`).
TextField {
    id: input
    Layout.fillWidth: true
    Layout.alignment: Qt.AlignVCenter
    padding: 0
    topPadding: 12
    bottomPadding: 12
    background: null
    font: AppFont.body(16, AppFont.Regular)
    color: Theme.palette.text
    placeholderTextColor: Theme.palette.muted
    selectionColor: Theme.palette.cyanText
    selectedTextColor: Theme.palette.page
    // The placeholder, the caret and the typed text start at the screen's
    // leading edge (left is mirrored to the right in Arabic); the typed text
    // reads in its own direction, so an e-mail address runs left to right.
    horizontalAlignment: Text.AlignLeft
    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
    Accessible.name: placeholderText
    Accessible.role: Accessible.EditableText
}
