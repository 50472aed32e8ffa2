pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// What students say: one quote a page, turning every 7 seconds, with dots
// that follow the page in the reading direction.
Column {
    id: block
    objectName: "testimonialsBlock"
    property string eyebrow
    property var parts: []
    property string intro
    property var items: []
    property int page: 0

    spacing: 18

    Timer {
        interval: 7000
        repeat: true
        // Only while in sight: a hidden tab or a covered screen stops it.
        running: block.visible
        onTriggered: if (block.items.length >= 2) block.page = (block.page + 1) % block.items.length
    }

    Eyebrow {
        anchors.horizontalCenter: parent.horizontalCenter
        text: block.eyebrow
    }
    AccentText {
        width: block.width
        visible: block.parts.length > 0
        parts: block.parts
        horizontalAlignment: Text.AlignHCenter
    }
    Label {
        width: block.width
        visible: block.intro !== ""
        text: SiteText.shown(block.intro)
        textFormat: Text.PlainText
        font: AppFont.body(16, AppFont.Regular)
        color: Theme.palette.muted
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    ListView {
        id: pager
        objectName: "testimonialsPager"
        width: block.width
        height: 280
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        // The current card fills the view, from its leading edge.
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: width
        highlightMoveDuration: 450
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: block.items
        currentIndex: block.page
        onCurrentIndexChanged: block.page = currentIndex
        // Cards are as wide as the view: when it changes width (the first
        // layout, a turned tablet, a resized window) the current card is put
        // back whole at the leading edge instead of where the old width had it.
        onWidthChanged: if (count > 0) positionViewAtIndex(currentIndex, ListView.Beginning)
        delegate: Item {
            id: slide
            required property var modelData
            width: pager.width
            height: pager.height
            SiteCard {
                // Sized by the page, never by its content.
                implicitHeight: 0
                implicitWidth: 0
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                behind: Theme.palette.band
                Icon {
                    x: Theme.rightToLeft ? parent.width - width - 24 : 24
                    y: 22
                    name: "quote.opening"
                    size: 30
                    color: Theme.palette.cyanText
                }
                Label {
                    x: 24
                    y: 62
                    width: parent.width - 48
                    height: parent.height - 62 - 76
                    text: SiteText.shown(slide.modelData.text)
                    textFormat: Text.PlainText
                    font: AppFont.body(16, AppFont.Regular)
                    color: Theme.palette.textSoft
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: 1.15
                }
                Row {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: 22
                    spacing: 12
                    Rectangle {
                        width: 42
                        height: 42
                        radius: 21
                        color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.15)
                        Label {
                            anchors.centerIn: parent
                            text: SiteText.shown(slide.modelData.initial)
                            textFormat: Text.PlainText
                            font: AppFont.head(17, AppFont.Bold)
                            color: Theme.palette.cyanText
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Label {
                            text: SiteText.shown(slide.modelData.name)
                            textFormat: Text.PlainText
                            font: AppFont.head(15, AppFont.Bold)
                            color: Theme.palette.text
                        }
                        Label {
                            visible: text !== ""
                            text: SiteText.shown(slide.modelData.role)
                            textFormat: Text.PlainText
                            font: AppFont.body(13, AppFont.Regular)
                            color: Theme.palette.muted
                        }
                    }
                }
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Repeater {
            model: block.items.length
            delegate: Rectangle {
                required property int index
                width: index === block.page ? 22 : 8
                height: 8
                radius: 4
                color: index === block.page ? Theme.palette.cyanText : Theme.palette.lineStrong
                Behavior on width { NumberAnimation { duration: 250 } }
            }
        }
    }

    AppButton {
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "ghost"
        text: App.pick("كل الآراء", "All testimonials")
        onClicked: App.router.pushKind("testimonials")
    }
}
