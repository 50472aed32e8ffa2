import QtQuick
import Tavelin

// One heading from parts ({text, accent}): accent 1 in cyan, 2 in
// turquoise, any other in `color` (or the text colour).
Text {
    id: heading
    property var parts: []
    property real size: 27

    function escapeHtml(s) {
        return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    function colourOf(accent) {
        return accent === 1 ? Theme.palette.cyanText : accent === 2 ? Theme.palette.turqText : heading.color
    }

    // The words without their colour markup.
    Accessible.role: Accessible.StaticText
    Accessible.name: parts.map(p => p.text).join(" ")
    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    font: AppFont.head(size, AppFont.Bold)
    lineHeightMode: Text.FixedHeight
    lineHeight: fontMetrics.height + 2
    color: Theme.palette.text
    // Led by a direction mark where the heading's first letter would lay it
    // out the other way ("VO2max ..." in an Arabic heading).
    text: SiteText.leadingMark(Accessible.name)
          + parts.map(p => "<font color=\"" + colourOf(p.accent) + "\">" + escapeHtml(p.text) + "</font>").join(" ")

    FontMetrics { id: fontMetrics; font: heading.font }
}
