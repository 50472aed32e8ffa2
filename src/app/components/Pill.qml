import QtQuick
import Tavelin

// A capsule label in one of four tones: plain, accent, turq, sale.
Rectangle {
    id: pill
    property string text
    property string tone: "plain"
    property string icon

    readonly property color ink: tone === "accent" ? Theme.palette.cyanText
                               : tone === "turq" ? Theme.palette.turqText
                               : tone === "sale" ? Theme.palette.sale : Theme.palette.textSoft

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: tone === "accent" ? Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.10)
         : tone === "turq" ? Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.10)
         : tone === "sale" ? Qt.rgba(Theme.palette.sale.r, Theme.palette.sale.g, Theme.palette.sale.b, 0.16) : Theme.palette.glass
    border.width: tone === "sale" ? 0 : 1
    border.color: tone === "accent" ? Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.45)
                : tone === "turq" ? Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.42) : Theme.palette.line

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: pill.icon !== ""
            name: pill.icon
            size: 12
            color: pill.ink
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            anchors.verticalCenter: parent.verticalCenter
            text: SiteText.shown(pill.text)
            textFormat: Text.PlainText
            font: AppFont.head(13, AppFont.SemiBold)
            color: pill.ink
        }
    }
}
