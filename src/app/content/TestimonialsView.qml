import QtQuick
import QtQuick.Layouts
import Tavelin

// The students' reviews from the site's testimonials page.
Rectangle {
    id: screen
    objectName: "testimonialsView"
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    ContentFeed {
        id: feed
        app: App.model
        kind: ContentFeed.Testimonials
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            Layout.fillWidth: true
            title: App.pick("آراء الدارسين", "Testimonials")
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
                    objectName: "testimonialsGrid"
                    records: feed.items
                    minCell: 320
                    cell: Component {
                        ReviewCard {
                            stars: record.stars
                            text: record.text
                            name: record.name
                            course: record.course
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
