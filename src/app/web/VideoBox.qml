import QtQuick
import QtQuick as QQ
import Tavelin

// Plays one video record (kind, url, html): the native player for a media
// file, the embedded web view for YouTube, Vimeo and the site's embed markup,
// nothing when the record cannot be played. The host gives the box its frame.
// The player and the web engine are loaded only when the box needs them.
Item {
    id: box
    property var video

    VideoSource {
        id: source
        video: box.video
    }

    QQ.Loader {
        id: player
        anchors.fill: parent
        active: source.show === VideoSource.File
        source: active ? "VideoPlayer.qml" : ""
        onLoaded: item.source = source.file
    }
    Binding {
        target: player.item
        when: player.status === QQ.Loader.Ready
        property: "source"
        value: source.file
    }

    QQ.Loader {
        id: embed
        anchors.fill: parent
        active: source.show === VideoSource.Page
        source: active ? WebProfile.view("EmbedView.qml") : ""
        onLoaded: {
            item.base = source.base
            item.html = source.page
            item.start()
        }
    }
    // A view loads its page once; another record (the next lesson) gets a
    // view of its own.
    Connections {
        target: source
        function onVideoChanged() {
            // The page is loaded by its URL, so that the web engine's module is imported
            // only when it is shown: its type is unknown here.
            if (embed.item && embed.item.html !== source.page) { // qmllint disable type
                embed.active = false
                embed.active = Qt.binding(() => source.show === VideoSource.Page)
            }
        }
    }
}
