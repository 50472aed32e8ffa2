import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The page of a pushed form screen: its bar, and a scrolling column at most
// 560 wide, centred, inset 24. Scrolling puts the keyboard away.
Rectangle {
    id: page
    property string title
    property real spacing: 14
    default property alias content: column.data
    readonly property alias flickable: flick
    signal back()

    color: Theme.palette.page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            title: page.title
            onBack: page.back()
        }

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            // Qt 6.4 describes Qt.inputMethod as a plain QObject.
            onMovementStarted: Qt.inputMethod.hide() // qmllint disable type
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                y: 24
                width: Math.min(flick.width, 560) - 48
                x: (flick.width - width) / 2
                spacing: page.spacing
            }
        }
    }
}
