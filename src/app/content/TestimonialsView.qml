pragma ComponentBehavior: Bound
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
            content: Component {
                AdaptiveGrid {
                    objectName: "testimonialsGrid"
                    records: feed.items
                    minCell: 320
                    cell: Component {
                        ReviewCard {
                            id: review
                            required property var modelData
                            readonly property var record: modelData.record
                            stars: review.record.stars
                            text: review.record.text
                            name: review.record.name
                            course: review.record.course
                        }
                    }
                }
            }
        }
    }
}
