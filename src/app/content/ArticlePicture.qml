import QtQuick
import Tavelin

// A picture of an article's body, in place: as wide as the column at most
// (never wider than the picture itself), its proportions kept, loaded only
// once it comes near the screen, its alternative text as its name. Until it
// has loaded (or when it cannot be), a box of its expected size in the
// card colour.
Item {
    id: picture
    required property string url
    required property string alt
    // The size the body's markup gives; 0 when it gives none.
    property int givenWidth: 0
    property int givenHeight: 0
    // The scrolling view the body is in, to load only what comes near it.
    property Flickable viewport

    property bool wanted: false

    readonly property real naturalWidth: image.status === Image.Ready ? image.implicitWidth : givenWidth
    readonly property real naturalHeight: image.status === Image.Ready ? image.implicitHeight : givenHeight
    readonly property real shownWidth: naturalWidth > 0 ? Math.min(width, naturalWidth) : width
    readonly property real ratio: naturalWidth > 0 && naturalHeight > 0 ? naturalHeight / naturalWidth : 9 / 16

    implicitHeight: Math.round(shownWidth * ratio)

    function checkNear() {
        if (wanted || !viewport) {
            wanted = true
            return
        }
        const top = picture.mapToItem(viewport.contentItem, 0, 0).y
        // A screen ahead of the one shown, so a picture is there when reached.
        wanted = top < viewport.contentY + 2 * viewport.height && top + height > viewport.contentY - viewport.height
    }
    // Qt 6.4 describes Qt.callLater as a property, not a method.
    Component.onCompleted: Qt.callLater(checkNear) // qmllint disable type
    onYChanged: Qt.callLater(checkNear) // qmllint disable type
    Connections {
        target: picture.viewport
        enabled: !picture.wanted
        function onContentYChanged() { picture.checkNear() }
        function onHeightChanged() { picture.checkNear() }
    }

    Rectangle {
        width: picture.shownWidth
        height: picture.height
        x: Theme.rightToLeft ? picture.width - width : 0
        radius: Theme.palette.radiusSm
        color: Theme.palette.card
        visible: image.status !== Image.Ready
    }

    Image {
        id: image
        objectName: "articlePicture"
        width: picture.shownWidth
        height: picture.height
        x: Theme.rightToLeft ? picture.width - width : 0
        source: picture.wanted ? picture.url : ""
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectFit
        // Decoded no larger than shown on the widest column, whatever was sent.
        sourceSize.width: 1720
        Accessible.role: Accessible.Graphic
        Accessible.name: picture.alt
    }
}
