pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The photo album: square thumbnails; a tap opens the photo full screen.
Rectangle {
    id: screen
    objectName: "galleryView"
    property var route
    property int tab
    property int index
    // The photo shown full screen (its large image's URL); "" when none.
    property string open

    color: Theme.palette.page

    ContentFeed {
        id: feed
        app: App.model
        kind: ContentFeed.Gallery
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            Layout.fillWidth: true
            title: App.pick("ألبوم الصور", "Photo album")
            onBack: App.router.truncate(screen.tab, screen.index - 1)
        }
        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: feed.load
            content: Component {
                AdaptiveGrid {
                    objectName: "galleryGrid"
                    records: feed.items
                    minCell: 110
                    spacing: 6
                    padding: 8
                    cell: Component {
                        AbstractButton {
                            id: thumb
                            required property var modelData
                            readonly property var record: modelData.record
                            readonly property int recordIndex: modelData.recordIndex
                            objectName: "photo_" + thumb.recordIndex
                            implicitHeight: thumb.width
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: thumb.record.caption
                            Accessible.onPressAction: thumb.clicked()
                            onClicked: screen.open = thumb.record.full
                            ReturnPresses.enabled: true
                            contentItem: Item {
                                RemoteImage {
                                    anchors.fill: parent
                                    url: thumb.record.thumb
                                    fill: true
                                }
                                CornerMask {
                                    anchors.fill: parent
                                    radius: 10
                                    color: Theme.palette.page
                                }
                            }
                            background: Rectangle {
                                anchors.fill: parent
                                anchors.margins: -2
                                radius: 12
                                color: "transparent"
                                border.width: thumb.visualFocus ? 2 : 0
                                border.color: Theme.tint
                                z: 1
                            }
                            opacity: thumb.down ? 0.85 : 1
                        }
                    }
                }
            }
        }
    }

    // Presented while a photo is open; each presentation starts afresh on
    // the tapped photo.
    BoundLoader {
        active: screen.open !== ""
        sourceComponent: Item {
            PhotoViewer {
                photos: feed.items
                start: screen.open
                onClosed: screen.open = ""
            }
        }
    }
}
