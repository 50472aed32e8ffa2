import QtQuick
import QtQuick.Layouts
import Tavelin

// Eyebrow, accent heading, intro and an optional link, stacked.
ColumnLayout {
    id: head
    property string eyebrow
    property var parts: []
    property string intro
    property string action
    signal activated()

    spacing: 10
    Eyebrow { text: head.eyebrow; Layout.alignment: Qt.AlignLeft }
    AccentText {
        Layout.fillWidth: true
        visible: head.parts.length > 0
        parts: head.parts
        size: 27
    }
    Text {
        Layout.fillWidth: true
        visible: head.intro !== ""
        text: head.intro
        font: AppFont.body(16, AppFont.regular)
        color: Theme.palette.muted
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: introMetrics.height + 5
        FontMetrics { id: introMetrics; font: AppFont.body(16, AppFont.regular) }
    }
    LinkArrow {
        visible: head.action !== ""
        text: head.action
        onClicked: head.activated()
    }
}
