import QtQuick
import Tavelin

// A short cyan label with a bar before it; takes no space when empty.
Row {
    id: eyebrow
    property string text
    visible: text !== ""
    spacing: 10
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 2
        color: Theme.palette.cyanText
    }
    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        anchors.verticalCenter: parent.verticalCenter
        text: SiteText.shown(eyebrow.text)
        textFormat: Text.PlainText
        font: AppFont.head(13, AppFont.Bold)
        color: Theme.palette.cyanText
    }
}
