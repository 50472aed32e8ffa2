pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// The opening block: rotating background pictures under the hero veil, the
// badge, title, subtitle, trust pills, the two calls to action and the
// emblem beside the text (wide) or under it.
Item {
    id: hero
    objectName: "heroBlock"
    property string title
    // Room kept at the leading side for the floating WhatsApp button.
    property real clearance: 0
    property string badge
    property string sub
    property string primaryLabel
    property string primaryUrl
    property string secondaryLabel
    property string secondaryUrl
    property var pills: []
    property var images: []
    property string emblem
    property bool wide: false
    property int shot: 0

    implicitHeight: body.height + (wide ? 120 : 88)
    clip: true

    // Only the current picture is opaque; the others fade out as it fades in.
    Repeater {
        model: hero.images
        delegate: Image {
            required property string modelData
            required property int index
            anchors.fill: parent
            source: modelData
            asynchronous: true
            sourceSize.width: Math.ceil(hero.width)
            fillMode: Image.PreserveAspectCrop
            opacity: index === hero.shot % hero.images.length && status === Image.Ready
                     ? (Theme.dark ? 0.35 : 0.22) : 0
            Behavior on opacity { NumberAnimation { duration: 1200; easing.type: Easing.InOutQuad } }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.palette.heroVeilTop }
            GradientStop { position: 0.6; color: Theme.palette.heroVeilMiddle }
            GradientStop { position: 1; color: Theme.palette.heroVeilBottom }
        }
    }

    Timer {
        interval: 5000
        repeat: true
        // Only while in sight: a hidden tab or a covered screen stops it.
        running: hero.visible
        onTriggered: if (hero.images.length >= 2) hero.shot += 1
    }

    // Beside the text when wide (32 apart), under it otherwise.
    Item {
        id: body
        objectName: "blockContent"
        width: Math.min(hero.width - 20 - Math.max(20, hero.clearance), 1180)
        height: hero.wide ? Math.max(text.height, emblem.height) : text.height + 32 + emblem.height
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: Math.max(0, hero.clearance - (hero.width - width) / 2)
        y: hero.wide ? 60 : 40

        Column {
            id: text
            anchors.left: parent.left
            anchors.verticalCenter: hero.wide ? parent.verticalCenter : undefined
            width: hero.wide ? parent.width - emblem.width - 32 : parent.width
            spacing: 18

            Pill {
                anchors.left: parent.left
                visible: hero.badge !== ""
                text: hero.badge
                tone: "accent"
                icon: "star.fill"
            }
            Label {
                width: parent.width
                text: SiteText.shown(hero.title)
                textFormat: Text.PlainText
                font: AppFont.head(hero.wide ? 46 : 32, AppFont.Heavy)
                // The face's line spacing leaves room for Arabic marks above
                // and below; a Latin title closes up.
                lineHeight: SiteText.rightToLeft(hero.title) ? 1 : 0.8
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Accessible.role: Accessible.Heading
            }
            Label {
                width: parent.width
                visible: hero.sub !== ""
                text: SiteText.shown(hero.sub)
                textFormat: Text.PlainText
                font: AppFont.body(hero.wide ? 20 : 17, AppFont.Regular)
                color: Theme.palette.textSoft
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Flow {
                width: parent.width
                visible: hero.pills.length > 0
                spacing: 8
                Repeater {
                    model: hero.pills
                    delegate: Pill {
                        required property var modelData
                        text: modelData.text
                        tone: modelData.accent ? "accent" : "plain"
                        icon: modelData.icon
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: 12
                AppButton {
                    visible: hero.primaryUrl !== ""
                    kind: "primary"
                    text: hero.primaryLabel
                    symbol: "arrow.forward"
                    onClicked: App.router.site(hero.primaryUrl, hero.primaryLabel)
                }
                AppButton {
                    visible: hero.secondaryUrl !== ""
                    kind: "ghost"
                    text: hero.secondaryLabel
                    onClicked: App.router.site(hero.secondaryUrl, hero.secondaryLabel)
                }
            }
        }

        Item {
            id: emblem
            width: hero.wide ? 230 : Math.min(280, body.width)
            height: 230
            anchors.right: hero.wide ? parent.right : undefined
            anchors.horizontalCenter: hero.wide ? undefined : parent.horizontalCenter
            anchors.verticalCenter: hero.wide ? parent.verticalCenter : undefined
            y: hero.wide ? 0 : text.height + 32
            Emblem {
                anchors.centerIn: parent
                url: hero.emblem
            }
        }
    }
}
