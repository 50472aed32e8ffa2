import QtQuick
import QtQuick.Controls
import Tavelin

// The bar of a pushed screen: a back button (no previous title) and the
// screen's title, small and centred, on the page colour.
Rectangle {
    id: bar
    property string title
    // A tab's root screen has nowhere to go back to.
    property bool backVisible: true
    // Buttons at the trailing edge (NavBarButton), in reading order.
    property alias actions: actionRow.data
    signal back()

    implicitHeight: 52
    color: Theme.palette.page

    ToolButton {
        id: backButton
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.backVisible
        focusPolicy: Qt.StrongFocus
        Accessible.name: App.pick("رجوع", "Back")
        Accessible.role: Accessible.Button
        Accessible.onPressAction: bar.back()
        ReturnPresses.enabled: true
        onClicked: bar.back()
        background: Rectangle {
            radius: Theme.palette.radiusSm
            color: backButton.down ? Theme.palette.glass : "transparent"
            border.width: backButton.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
        contentItem: Icon {
            name: "chevron.forward"
            size: 20
            color: Theme.tint
            // "forward" points towards the reading direction; back is its mirror.
            mirror: true
        }
    }
    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        anchors.centerIn: parent
        width: parent.width - 2 * 56
        text: SiteText.shown(bar.title)
        textFormat: Text.PlainText
        font: AppFont.head(16, AppFont.Bold)
        color: Theme.palette.text
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.palette.line
    }
}
