import QtQuick
import QtQuick.Layouts
import Tavelin

// The page of a screen that is not built yet: its title and a plain note.
Rectangle {
    id: page
    property string title
    property bool showNavBar: true
    signal back()

    color: Theme.palette.page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            Layout.fillWidth: true
            visible: page.showNavBar
            title: page.title
            onBack: page.back()
        }
        EmptyStateView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            icon: "info.circle"
            text: (page.showNavBar ? "" : page.title + "\n")
                  + App.pick("الشاشة دي مش متاحة لسه", "Not available yet")
        }
    }
}
