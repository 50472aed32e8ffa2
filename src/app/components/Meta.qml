import QtQuick
import Tavelin

// An icon and a short text; nothing when the text is empty.
Row {
    id: meta
    property string icon
    property string text
    visible: text !== ""
    spacing: 5
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: meta.icon
        size: 13
        color: Theme.palette.cyanText
    }
    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        anchors.verticalCenter: parent.verticalCenter
        text: SiteText.shown(meta.text)
        textFormat: Text.PlainText
        font: AppFont.body(13, AppFont.Regular)
        color: Theme.palette.muted
    }
}
