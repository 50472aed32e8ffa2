import QtQuick
import Tavelin

// Eyebrow, accent heading, intro and an optional link, stacked at the
// leading edge over the full width.
Column {
    id: head
    property string eyebrow
    property var parts: []
    property string intro
    property string action
    signal activated()

    spacing: 10
    Eyebrow { anchors.left: parent.left; text: head.eyebrow }
    AccentText {
        width: head.width
        visible: head.parts.length > 0
        parts: head.parts
        size: 27
    }
    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        width: head.width
        visible: head.intro !== ""
        text: SiteText.shown(head.intro)
        textFormat: Text.PlainText
        font: AppFont.body(16, AppFont.Regular)
        color: Theme.palette.muted
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        lineHeightMode: Text.FixedHeight
        lineHeight: introMetrics.height + 5
        FontMetrics { id: introMetrics; font: AppFont.body(16, AppFont.Regular) }
    }
    LinkArrow {
        anchors.left: parent.left
        visible: head.action !== ""
        // A hidden link stays out of a screen reader's way as well.
        Accessible.ignored: !visible
        text: head.action
        onClicked: head.activated()
    }
}
