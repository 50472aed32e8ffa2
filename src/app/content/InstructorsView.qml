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
            // This file builds components through a Loader, a StackView or a list's header
            // or footer, which Qt 6.4 refuses for components bound to the file's scope
            // (pragma ComponentBehavior: Bound); unbound, a component's reads of the ids
            // around it resolve only at run time, out of qmllint's sight.
            // qmllint disable unqualified
            content: Component {
                AdaptiveGrid {
                    objectName: "instructorsGrid"
                    records: feed.items
                    minCell: 160
                    cell: Component {
                        InstructorCard {
                            member: record
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
