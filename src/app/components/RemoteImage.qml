import QtQuick
import Tavelin

// A picture from the network over a glass placeholder. Nothing but the
// placeholder shows while it loads, when it fails, or when there is no
// usable address.
Rectangle {
    id: box
    property string url
    property bool fill: true

    // Only web addresses load (net/ImageAddress).
    readonly property url source: App.imageUrl(url)
    readonly property bool usable: String(source) !== ""

    color: Theme.palette.glass
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        source: box.source
        asynchronous: true
        cache: true
        fillMode: box.fill ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        sourceSize.width: Math.ceil(box.width)
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }
}
