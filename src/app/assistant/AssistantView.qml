pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The assistant tab: a chat with the institute's answer service. The
// conversation lives in the app model; this screen draws it and holds the
// composer.
Item {
    id: view
    objectName: "assistantView"
    property int tab

    readonly property bool onScreen: visible && Window.window !== null
    onOnScreenChanged: if (onScreen) conversation.appear()
    Component.onCompleted: if (onScreen) conversation.appear()

    Conversation {
        id: conversation
        app: App.model
        onTypingChanged: if (typing) messages.revealTyping()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.page
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header on the brand gradient.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 20
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.rightToLeft ? ChatPalette.brandEnd(Theme.dark) : ChatPalette.brandStart(Theme.dark) }
                GradientStop { position: 1; color: Theme.rightToLeft ? ChatPalette.brandStart(Theme.dark) : ChatPalette.brandEnd(Theme.dark) }
            }
            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 42
                    Layout.preferredHeight: 42
                    radius: 21
                    color: "white"
                    Icon {
                        anchors.fill: parent
                        anchors.margins: 3
                        size: 36
                        name: "Logo"
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: App.pick("مساعد المعهد", "Institute assistant")
                        font: AppFont.head(17, AppFont.Bold)
                        color: "white"
                        horizontalAlignment: Text.AlignLeft
                        Accessible.role: Accessible.Heading
                    }
                    Label {
                        Layout.fillWidth: true
                        text: App.pick("بيرد فوراً من بيانات موقع المعهد", "Answers instantly from the institute's website")
                        font: AppFont.body(13, AppFont.Regular)
                        color: Qt.rgba(1, 1, 1, 0.85)
                        // The English line is longer than a phone's header:
                        // it takes a second line rather than losing its end.
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
                ToolButton {
                    id: restart
                    objectName: "restartButton"
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: App.pick("ابدأ من جديد", "Start over")
                    Accessible.onPressAction: clicked()
                    ReturnPresses.enabled: true
                    onClicked: conversation.restart()
                    contentItem: Icon {
                        name: "arrow.counterclockwise"
                        size: 20
                        color: "white"
                    }
                    background: Rectangle {
                        radius: Theme.palette.radiusSm
                        color: restart.down ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
                        border.width: restart.visualFocus ? 2 : 0
                        border.color: "white"
                    }
                }
            }
        }

        // The messages.
        ListView {
            id: messages
            objectName: "messages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: conversation
            // A long conversation keeps few bubbles: the messages' fields are
            // required properties, so a bubble reused for another message
            // shows that one's.
            reuseItems: true
            spacing: 12
            topMargin: 16
            bottomMargin: 16
            ScrollBar.vertical: ScrollBar {}

            readonly property real columnWidth: Math.min(width - 28, 760)

            // The last message's top edge at the top of the view.
            function revealLast() {
                if (count === 0)
                    return
                scroller.stop()
                const from = contentY
                positionViewAtIndex(count - 1, ListView.Beginning)
                const to = contentY
                contentY = from
                scroller.to = to
                scroller.start()
            }
            // The typing indicator's bottom edge at the bottom of the view.
            function revealTyping() {
                // Qt 6.4 describes Qt.callLater as a property, not a method.
                Qt.callLater(() => { // qmllint disable type
                    scroller.stop()
                    scroller.to = Math.max(originY - topMargin, contentHeight + originY + bottomMargin - height)
                    scroller.start()
                })
            }
            onCountChanged: Qt.callLater(revealLast) // qmllint disable type

            NumberAnimation {
                id: scroller
                target: messages
                property: "contentY"
                duration: 300
                easing.type: Easing.InOutQuad
            }

            delegate: Item {
                id: message
                required property string messageId
                required property bool fromUser
                required property string html
                required property bool rightToLeft
                required property var links
                required property var cards
                width: ListView.view.width
                height: bubble.implicitHeight
                // Hidden while pooled: nothing finds the message it showed last.
                ListView.onPooled: visible = false
                ListView.onReused: visible = true
                MessageBubble {
                    id: bubble
                    width: messages.columnWidth
                    anchors.horizontalCenter: parent.horizontalCenter
                    fromUser: message.fromUser
                    html: message.html
                    rightToLeft: message.rightToLeft
                    links: message.links
                    cards: message.cards
                }
            }

            property Item footerPart: Item {
                id: typingRow
                width: messages.width
                height: conversation.typing ? dots.implicitHeight + 12 : 0
                visible: conversation.typing
                TypingDots {
                    id: dots
                    y: 12
                    x: Theme.rightToLeft ? typingRow.width - (typingRow.width - messages.columnWidth) / 2 - width
                                         : (typingRow.width - messages.columnWidth) / 2
                }
            }
            footer: ListParts.footer
        }

        // The chips offered after the last answer.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            visible: chipStrip.visible
            color: Theme.palette.line
        }
        ListView {
            id: chipStrip
            objectName: "chipStrip"
            Layout.fillWidth: true
            implicitHeight: 50
            visible: conversation.chips.length > 0
            orientation: ListView.Horizontal
            spacing: 6
            leftMargin: 12
            rightMargin: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: conversation.chips
            delegate: AbstractButton {
                id: chip
                required property var modelData
                required property int index
                readonly property color ink: Theme.dark ? Theme.palette.cyanText : Theme.navy
                y: 8
                height: Math.max(34, chipLabel.implicitHeight + 10)
                leftPadding: 14
                rightPadding: 14
                focusPolicy: Qt.StrongFocus
                text: modelData.label
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: clicked()
                ReturnPresses.enabled: true
                opacity: down ? 0.85 : 1
                onClicked: conversation.tapChip(index)
                contentItem: Text {
                    id: chipLabel
                    text: SiteText.shown(chip.text)
                    textFormat: Text.PlainText
                    font: AppFont.head(13, AppFont.Bold)
                    color: chip.ink
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: height / 2
                    color: Theme.palette.elevated
                    border.width: chip.visualFocus ? 2 : 1
                    border.color: chip.ink
                }
            }
        }

        // The composer.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: composer.implicitHeight
            color: Theme.palette.elevated
            ColumnLayout {
                id: composer
                width: parent.width
                spacing: 0
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.palette.line
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 760
                    Layout.alignment: Qt.AlignHCenter
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.topMargin: 10
                    spacing: 8

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(input.implicitHeight, input.fiveLines) + 2
                        Layout.alignment: Qt.AlignBottom
                        radius: 12
                        color: Theme.palette.page
                        border.width: input.activeFocus ? 2 : 1
                        border.color: input.activeFocus ? Theme.tint : Theme.palette.line

                        Flickable {
                            id: inputScroll
                            anchors.fill: parent
                            anchors.margins: 1
                            contentHeight: input.implicitHeight
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            flickableDirection: Flickable.VerticalFlick
                            TextArea.flickable: TextArea {
                                id: input
                                objectName: "composer"
                                readonly property real fiveLines: 5 * inputMetrics.lineSpacing + topPadding + bottomPadding
                                placeholderText: App.pick("اكتب سؤالك…", "Type your question…")
                                placeholderTextColor: Theme.palette.muted
                                font: AppFont.body(16, AppFont.Regular)
                                color: Theme.palette.text
                                wrapMode: TextEdit.Wrap
                                leftPadding: 12
                                rightPadding: 12
                                topPadding: 11
                                bottomPadding: 11
                                horizontalAlignment: Text.AlignLeft
                                background: null
                                Accessible.name: App.pick("سؤالك", "Your question")
                                // Tab moves on to the send button, as from any other
                                // field; a tab character has no place in a question.
                                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                                FontMetrics { id: inputMetrics; font: input.font }
                            }
                        }
                    }

                    AbstractButton {
                        id: sendButton
                        objectName: "sendButton"
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        Layout.alignment: Qt.AlignBottom
                        enabled: conversation.canSend(input.text) && !conversation.typing
                        opacity: enabled ? (down ? 0.85 : 1) : 0.55
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: App.pick("إرسال", "Send")
                        Accessible.onPressAction: clicked()
                        ReturnPresses.enabled: true
                        onClicked: if (conversation.send(input.text)) input.clear()
                        background: GradientPill {
                            radius: 12
                            startColor: ChatPalette.brandStart(Theme.dark)
                            endColor: ChatPalette.brandEnd(Theme.dark)
                            Rectangle {
                                anchors.fill: parent
                                radius: 12
                                color: "transparent"
                                border.width: sendButton.visualFocus ? 2 : 0
                                border.color: Theme.tint
                            }
                        }
                        contentItem: Item {
                            Icon {
                                anchors.centerIn: parent
                                name: "paperplane.fill"
                                size: 18
                                color: "white"
                            }
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 760
                    Layout.alignment: Qt.AlignHCenter
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    Layout.topMargin: 6
                    Layout.bottomMargin: 8
                    text: App.pick("الأسئلة بتتسجل من غير اسمك أو رقمك عشان نحسّن الردود.",
                                   "Questions are logged without your name or number to improve answers.")
                    font: AppFont.body(11, AppFont.Regular)
                    color: Theme.palette.muted
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
