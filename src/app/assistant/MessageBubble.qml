pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// One message: its text bubble (written in the message's own direction),
// then the answer's course cards and link buttons. The user's messages sit
// at the trailing side, the assistant's at the leading side.
Item {
    id: row
    property bool fromUser: false
    property string html
    property bool rightToLeft: false
    property var links: []
    property var cards: []

    readonly property real maxWidth: Math.min(width, 560)

    implicitHeight: stack.implicitHeight

    Column {
        id: stack
        width: row.cards.length > 0 ? row.maxWidth : Math.max(bubble.width, linkRow.visible ? Math.min(linkRow.implicitWidth, row.maxWidth) : 0)
        anchors.left: row.fromUser ? undefined : parent.left
        anchors.right: row.fromUser ? parent.right : undefined
        spacing: 8

        Item {
            id: bubble
            objectName: "messageBubble"
            width: Math.min(message.implicitWidth, row.maxWidth - 26) + 26
            height: message.height + 18
            anchors.left: row.fromUser ? undefined : parent.left
            anchors.right: row.fromUser ? parent.right : undefined

            UnevenCorners {
                anchors.fill: parent
                sharpLeading: !row.fromUser
                sharpTrailing: row.fromUser
                fillColor: row.fromUser ? ChatPalette.userBubble(Theme.dark) : ChatPalette.botBubble(Theme.dark)
                strokeColor: Theme.palette.line
                strokeWidth: row.fromUser ? 0 : 1
            }
            Text {
                id: message
                objectName: "messageText"
                x: 13
                y: 9
                width: Math.min(implicitWidth, row.maxWidth - 26)
                text: row.html
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                font: AppFont.body(14.5, AppFont.Regular)
                lineHeightMode: Text.FixedHeight
                lineHeight: metrics.height + 4
                color: row.fromUser ? "white" : Theme.palette.text
                linkColor: Theme.palette.cyanText
                // The message's own direction, whatever the app's language.
                LayoutMirroring.enabled: false
                horizontalAlignment: row.rightToLeft ? Text.AlignRight : Text.AlignLeft
                Accessible.role: Accessible.StaticText
                Accessible.name: row.fromUser ? App.pick("أنت: ", "You: ") + plain : plain
                readonly property string plain: SpokenText.of(text)
                onLinkActivated: (link) => App.router.site(link, link)
                FontMetrics { id: metrics; font: message.font }
                HoverHandler {
                    enabled: message.hoveredLink !== ""
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }

        Repeater {
            model: row.cards
            delegate: Rectangle {
                id: card
                required property var modelData
                width: stack.width
                height: cardColumn.implicitHeight + 20
                radius: 12
                color: Theme.palette.elevated
                border.width: 1
                border.color: Theme.palette.line

                Column {
                    id: cardColumn
                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 3
                    AbstractButton {
                        width: parent.width
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Link
                        Accessible.name: card.modelData.title
                        Accessible.onPressAction: clicked()
                        ReturnPresses.enabled: true
                        onClicked: App.router.site(card.modelData.url, card.modelData.title)
                        contentItem: Text {
                            text: SiteText.shown(card.modelData.title)
                            textFormat: Text.PlainText
                            font: AppFont.head(14, AppFont.Heavy)
                            color: Theme.palette.text
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                        }
                        background: Item {}
                    }
                    Text {
                        width: parent.width
                        visible: card.modelData.price !== ""
                        text: SiteText.shown(card.modelData.price)
                        textFormat: Text.PlainText
                        font: AppFont.head(13.5, AppFont.Bold)
                        color: Theme.palette.cyanText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Text {
                        width: parent.width
                        visible: card.modelData.meta !== ""
                        text: SiteText.shown(card.modelData.meta)
                        textFormat: Text.PlainText
                        font: AppFont.body(12.5, AppFont.Regular)
                        color: Theme.palette.muted
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    Item { width: 1; height: 4 }
                    Row {
                        spacing: 6
                        ChatButton {
                            objectName: "cardDetails"
                            text: App.pick("التفاصيل", "Details")
                            kind: ""
                            onClicked: App.router.site(card.modelData.url, card.modelData.title)
                        }
                        ChatButton {
                            visible: card.modelData.buy !== ""
                            text: App.pick("سجّل", "Enrol")
                            kind: "primary"
                            onClicked: App.router.site(card.modelData.buy, card.modelData.title)
                        }
                    }
                }
            }
        }

        // As wide as the column it sits in: wider, it would reach past the
        // screen's edge on the column's trailing side.
        FlowLayout {
            id: linkRow
            width: stack.width
            visible: row.links.length > 0
            spacing: 6
            rightToLeft: Theme.rightToLeft
            Repeater {
                model: row.links
                delegate: ChatButton {
                    required property var modelData
                    maximumWidth: row.maxWidth
                    text: modelData.label
                    kind: modelData.kind
                    onClicked: App.router.site(modelData.url, modelData.label)
                }
            }
        }
    }
}
