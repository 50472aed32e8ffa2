import QtQuick
import QtQuick.Controls
import Tavelin

// The outcome of one attempt: a short label in its colour on a faint tint.
Rectangle {
    id: badge
    property string text
    property string tone // "sale", "cyan" or "turq"
    readonly property color ink: tone === "sale" ? Theme.palette.sale
                               : tone === "turq" ? Theme.palette.turqText : Theme.palette.cyanText

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: Qt.rgba(ink.r, ink.g, ink.b, 0.12)

    Label {
        id: label
        anchors.centerIn: parent
        text: SiteText.shown(badge.text)
        textFormat: Text.PlainText
        font: AppFont.head(12, AppFont.Bold)
        color: badge.ink
    }
}
