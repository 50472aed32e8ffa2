import QtQuick
import Tavelin

// Site HTML (course descriptions, lesson bodies, articles) as styled text in
// the app's fonts and colours, right to left in Arabic, without images or
// frames. Until the text is rendered, and when the fragment shows nothing,
// an empty 20-point box. Links open outside the app.
Item {
    id: view
    property string html

    implicitWidth: text.implicitWidth
    implicitHeight: renderer.ready ? text.implicitHeight : 20

    HtmlTextRenderer {
        id: renderer
        html: view.html
        dark: Theme.palette.isDark
        rightToLeft: Theme.rightToLeft
        target: text.textDocument
    }

    TextEdit {
        id: text
        objectName: "htmlText"
        width: parent.width
        visible: renderer.ready
        readOnly: true
        selectByMouse: false
        activeFocusOnPress: false
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        font: AppFont.body(16, AppFont.Regular)
        color: Theme.palette.textSoft
        selectionColor: Theme.palette.cyanText
        onLinkActivated: (link) => App.openExternally(renderer.linkTarget(link))

        Accessible.role: Accessible.StaticText
        Accessible.name: renderer.plainText
        Accessible.readOnly: true

        HoverHandler {
            cursorShape: text.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
