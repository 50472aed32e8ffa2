pragma ComponentBehavior: Bound
import QtQuick
import Tavelin

// Three dots breathing out of step, redrawn every frame, on an assistant
// bubble: the answer is on its way.
Item {
    id: dots
    objectName: "typingDots"
    property real t: Date.now() / 1000

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 28
    Accessible.role: Accessible.StaticText
    Accessible.name: App.pick("المساعد بيكتب…", "The assistant is typing…")

    FrameAnimation {
        running: dots.visible
        onTriggered: dots.t = Date.now() / 1000
    }

    UnevenCorners {
        anchors.fill: parent
        sharpLeading: true
        fillColor: ChatPalette.botBubble(Theme.dark)
        strokeColor: Theme.palette.line
        strokeWidth: 1
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Repeater {
            model: 3
            delegate: Rectangle {
                required property int index
                width: 7
                height: 7
                radius: 3.5
                color: Theme.palette.muted
                opacity: 0.3 + 0.7 * Math.abs(Math.sin(3 * dots.t + 0.5 * index))
            }
        }
    }
}
