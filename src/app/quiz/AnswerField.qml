import QtQuick
import QtQuick.Controls
import Tavelin

// A single-line answer field on the page colour with a thin rounded line.
TextField {
    id: field
    padding: 12
    font: AppFont.body(16, AppFont.Regular)
    color: Theme.palette.text
    placeholderTextColor: Theme.palette.muted
    horizontalAlignment: TextInput.AlignLeft
    Accessible.name: placeholderText
    background: Rectangle {
        radius: 12
        color: Theme.palette.page
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.tint : Theme.palette.line
    }
}
