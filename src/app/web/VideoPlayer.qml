import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtMultimedia
import Tavelin

// The native player of a media file: the picture, and under it our controls
// (play/pause, the position slider, elapsed and total time). Playback starts
// only when asked.
Rectangle {
    id: view
    property url source

    color: "black"

    // VideoOutput draws with a GPU shader only: on Qt Quick's software
    // renderer the frames go to a view that paints them.
    readonly property bool softwareScene: GraphicsInfo.api === GraphicsInfo.Software

    MediaPlayer {
        id: player
        objectName: "mediaPlayer"
        source: view.source
        videoOutput: view.softwareScene ? (painted.item ? painted.item.videoSink : null) : output // qmllint disable type
        audioOutput: AudioOutput {}
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        visible: !view.softwareScene
        fillMode: VideoOutput.PreserveAspectFit
    }
    QQ.Loader {
        id: painted
        anchors.fill: parent
        active: view.softwareScene
        source: active ? VideoLinks.paintedView() : ""
    }

    // Plays only in the student's sight: a screen pushed over it, another
    // tab or the app going to the background pauses it, and nothing but the
    // play button starts it again.
    onVisibleChanged: if (!visible) player.pause()
    Connections {
        target: Qt.application
        function onStateChanged() {
            // Qt 6.4's description of Qt.application lacks its state.
            // qmllint disable type
            if (Qt.application.state !== Qt.ApplicationActive)
                player.pause()
            // qmllint enable type
        }
    }

    // A tap on the picture plays or pauses, as the button does.
    TapHandler {
        onTapped: view.toggle()
    }

    function toggle() {
        if (player.playbackState === MediaPlayer.PlayingState)
            player.pause()
        else
            player.play()
    }

    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 44
        color: Qt.rgba(Theme.palette.page.r, Theme.palette.page.g, Theme.palette.page.b, 0.85)

        ToolButton {
            id: playButton
            objectName: "playButton"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            readonly property bool playing: player.playbackState === MediaPlayer.PlayingState
            Accessible.name: playing ? App.pick("إيقاف مؤقت", "Pause") : App.pick("تشغيل", "Play")
            Accessible.role: Accessible.Button
            Accessible.onPressAction: view.toggle()
            onClicked: view.toggle()
            background: Rectangle {
                radius: Theme.palette.radiusSm
                color: playButton.down ? Theme.palette.glass : "transparent"
                border.width: playButton.visualFocus ? 2 : 0
                border.color: Theme.tint
            }
            contentItem: Icon {
                name: playButton.playing ? "pause.fill" : "play.fill"
                size: 18
                color: Theme.palette.cyanText
            }
        }

        Slider {
            id: seek
            objectName: "seekSlider"
            anchors.left: playButton.right
            anchors.right: time.left
            anchors.leftMargin: 4
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            from: 0
            // A 64-bit integer: Qt 6.4's type descriptions have no qlonglong.
            to: Math.max(1, player.duration) // qmllint disable type
            value: pressed ? value : player.position // qmllint disable type
            enabled: player.seekable
            focusPolicy: Qt.StrongFocus
            stepSize: 5000
            Accessible.name: App.pick("موضع التشغيل", "Playback position")
            onMoved: player.position = value
        }

        Label {
            id: time
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            // Clocks read left to right in both languages.
            LayoutMirroring.enabled: false
            text: VideoLinks.clock(player.position) + " / " + VideoLinks.clock(player.duration) // qmllint disable type
            font: AppFont.head(13, AppFont.SemiBold)
            color: Theme.palette.text
            Accessible.name: text
        }
    }
}
