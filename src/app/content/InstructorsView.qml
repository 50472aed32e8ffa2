pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavelin

// The institute's instructors, as the site's instructors page lists them.
Rectangle {
    id: screen
    objectName: "instructorsView"
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    ContentFeed {
        id: feed
        app: App.model
        kind: ContentFeed.Instructors
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            Layout.fillWidth: true
            title: App.pick("المدربون والمحاضرون", "Instructors")
            onBack: App.router.truncate(screen.tab, screen.index - 1)
        }
        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: feed.load
            content: Component {
                AdaptiveGrid {
                    objectName: "instructorsGrid"
                    records: feed.items
                    minCell: 160
                    cell: Component {
                        InstructorCard {
                            id: instructor
                            required property var modelData
                            readonly property var record: modelData.record
                            member: instructor.record
                        }
                    }
                }
            }
        }
    }
}
