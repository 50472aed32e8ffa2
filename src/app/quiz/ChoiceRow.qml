import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// One answer option: the whole row is the button. Checkbox look for
// multiple choice, radio look otherwise; a faint cyan tint when selected.
AbstractButton {
    id: row
    property bool selected: false
    property bool multiple: false

    focusPolicy: Qt.StrongFocus
    padding: 10
    checkable: false
    checked: selected
    Accessible.role: multiple ? Accessible.CheckBox : Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: clicked()
    Accessible.onToggleAction: clicked()
    ReturnPresses.enabled: true

    contentItem: RowLayout {
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignTop
            name: row.multiple ? (row.selected ? "checkmark.square.fill" : "square")
                               : (row.selected ? "largecircle.fill.circle" : "circle")
            size: 20
            color: row.selected ? Theme.palette.cyanText : Theme.palette.muted
        }
        Label {
            Layout.fillWidth: true
            text: SiteText.shown(row.text)
            textFormat: Text.PlainText
            font: AppFont.body(16, AppFont.Regular)
            color: Theme.palette.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    background: Rectangle {
        radius: 10
        color: row.selected ? Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.14) : "transparent"
        border.width: row.visualFocus ? 2 : 0
        border.color: Theme.tint
    }
}
