pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// The album's photos full screen over everything, one page per photo,
// opening on `start` and remembering where the user swiped while it is
// open. Closed by its button or the Escape key (`closed` follows).
Popup {
    id: viewer
    objectName: "photoViewer"
    required property RecordModel photos
    required property string start
    readonly property alias pager: pager

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: open()

    PhotoPager {
        id: pager
        photos: {
            viewer.photos.revision
            return viewer.photos.column("full")
        }
        start: viewer.start
    }

    background: Rectangle { color: "black" }

    contentItem: Item {
        LayoutMirroring.enabled: Theme.rightToLeft
        LayoutMirroring.childrenInherit: true

        ListView {
            id: pages
            objectName: "photoPages"
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            focus: true
            model: viewer.photos
            currentIndex: pager.index
            // Only the user's own moves are written back: the index the list
            // takes while it builds is not a swipe.
            onMovementEnded: pager.swipe(currentIndex)
            Keys.onLeftPressed: step(Theme.rightToLeft ? 1 : -1)
            Keys.onRightPressed: step(Theme.rightToLeft ? -1 : 1)
            function step(by) {
                pager.swipe(Math.max(0, Math.min(count - 1, currentIndex + by)))
            }

            delegate: Item {
                id: page
                required property string full
                required property string caption
                width: pages.width
                height: pages.height

                RemoteImage {
                    anchors.fill: parent
                    url: page.full
                    fill: false
                    color: "black"
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    visible: page.caption !== ""
                    height: captionText.implicitHeight + 32
                    color: Qt.rgba(0, 0, 0, 0.5)
                    Label {
                        id: captionText
                        anchors.fill: parent
                        anchors.margins: 16
                        text: SiteText.shown(page.caption)
                        textFormat: Text.PlainText
                        font: AppFont.body(15, AppFont.Regular)
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        AbstractButton {
            id: closeButton
            objectName: "closePhoto"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 16
            width: 44
            height: 44
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: App.pick("إغلاق", "Close")
            Accessible.onPressAction: clicked()
            ReturnPresses.enabled: true
            onClicked: viewer.close()
            background: Rectangle {
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.4)
                border.width: closeButton.visualFocus ? 2 : 0
                border.color: Theme.tint
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 18
                    color: "white"
                }
            }
        }
    }
}
