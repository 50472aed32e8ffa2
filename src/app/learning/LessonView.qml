pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// One lesson: its video (or the way to watch it on the site), the title,
// completion, the lesson text, its files, and the neighbouring items.
Rectangle {
    id: view
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    LessonScreen {
        id: screen
        model: App.model
        router: App.router.core
        // A 64-bit integer: Qt 6.4's type descriptions have no qlonglong.
        lessonId: view.route ? view.route.id : 0 // qmllint disable type
        onOpenExternally: (url) => App.openExternally(url)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            title: screen.title !== "" ? screen.title : App.pick("الدرس", "Lesson")
            onBack: App.router.truncate(view.tab, view.index - 1)
        }

        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: screen.load
            signInText: App.pick("سجّل الدخول بحساب الموقع علشان تفتح الدرس ده.", "Sign in with your website account to open this lesson.")
            content: Component {
                Flickable {
                    id: flick
                    readonly property var lesson: screen.page
                    contentHeight: column.implicitHeight + 32
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    ColumnLayout {
                        id: column
                        width: Math.min(flick.width - 32, 960)
                        x: (flick.width - width) / 2
                        y: 16
                        spacing: 14

                        // The video, 16:9 with rounded corners.
                        SiteCard {
                            id: videoArea
                            objectName: "videoArea"
                            Layout.fillWidth: true
                            implicitHeight: width * 9 / 16
                            visible: flick.lesson.hasVideo
                            BoundLoader {
                                anchors.fill: parent
                                active: flick.lesson.hasVideo && flick.lesson.playable
                                sourceComponent: VideoBox { video: flick.lesson.video }
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: !flick.lesson.playable
                                color: "black"
                                AppButton {
                                    objectName: "watchOnWebsite"
                                    anchors.centerIn: parent
                                    kind: "primary"
                                    text: App.pick("شاهد الدرس من الموقع", "Watch on the website")
                                    onClicked: screen.watchOnWebsite()
                                }
                            }
                        }

                        AbstractButton {
                            id: fallback
                            objectName: "videoFallback"
                            visible: flick.lesson.hasVideo && flick.lesson.playable
                            focusPolicy: Qt.StrongFocus
                            text: flick.lesson.fallbackText
                            Accessible.role: Accessible.Link
                            Accessible.name: text
                            Accessible.onPressAction: clicked()
                            ReturnPresses.enabled: true
                            onClicked: screen.openFallback()
                            contentItem: RowLayout {
                                spacing: 6
                                Icon {
                                    name: "arrow.up.right.square"
                                    size: 15
                                    color: Theme.palette.cyanText
                                }
                                Label {
                                    text: SiteText.shown(fallback.text)
                                    textFormat: Text.PlainText
                                    font: AppFont.body(14, AppFont.Regular)
                                    color: Theme.palette.cyanText
                                }
                            }
                            background: Rectangle {
                                color: "transparent"
                                radius: 6
                                border.width: fallback.visualFocus ? 2 : 0
                                border.color: Theme.tint
                            }
                        }

                        Label {
                            Layout.fillWidth: true
                            text: SiteText.shown(flick.lesson.title)
                            textFormat: Text.PlainText
                            font: AppFont.head(23, AppFont.Bold)
                            color: Theme.palette.text
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            Accessible.role: Accessible.Heading
                        }

                        // Completion, for a signed-in student only.
                        BusyButton {
                            objectName: "completeButton"
                            visible: App.session.signedIn && !screen.completed
                            label: App.pick("خلّصت الدرس", "Mark as complete")
                            symbol: screen.saving ? "" : "checkmark.circle"
                            busy: screen.saving
                            enabled: !screen.saving
                            onClicked: screen.complete()
                        }
                        Rectangle {
                            objectName: "finishedLabel"
                            visible: App.session.signedIn && screen.completed
                            implicitWidth: finished.implicitWidth + 28
                            implicitHeight: finished.implicitHeight + 14
                            radius: height / 2
                            color: Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.14)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: App.pick("أنهيت الدرس ده", "You finished this lesson")
                            Row {
                                id: finished
                                anchors.centerIn: parent
                                spacing: 8
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "checkmark.circle.fill"
                                    size: 18
                                    color: Theme.palette.turqText
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: App.pick("أنهيت الدرس ده", "You finished this lesson")
                                    font: AppFont.head(15, AppFont.Bold)
                                    color: Theme.palette.turqText
                                }
                            }
                        }

                        HTMLText {
                            Layout.fillWidth: true
                            visible: html !== ""
                            html: flick.lesson.contentHtml
                        }

                        // Files.
                        Rectangle {
                            Layout.fillWidth: true
                            visible: flick.lesson.attachments.length > 0
                            implicitHeight: 1
                            color: Theme.palette.line
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: flick.lesson.attachments.length > 0
                            text: App.pick("ملفات الدرس", "Lesson files")
                            font: AppFont.head(17, AppFont.Bold)
                            color: Theme.palette.text
                            horizontalAlignment: Text.AlignLeft
                            Accessible.role: Accessible.Heading
                        }
                        Repeater {
                            model: flick.lesson.attachments
                            delegate: AbstractButton {
                                id: file
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                focusPolicy: Qt.StrongFocus
                                padding: 4
                                text: modelData.title
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData.meta !== "" ? modelData.title + ", " + modelData.meta : modelData.title
                                Accessible.onPressAction: clicked()
                                ReturnPresses.enabled: true
                                onClicked: screen.openAttachment(index)
                                opacity: down ? 0.85 : 1
                                contentItem: RowLayout {
                                    spacing: 12
                                    Rectangle {
                                        implicitWidth: 40
                                        implicitHeight: 40
                                        radius: Theme.palette.radiusSm
                                        color: Theme.palette.glass
                                        border.width: 1
                                        border.color: Theme.palette.line
                                        Icon {
                                            anchors.centerIn: parent
                                            name: "paperclip"
                                            size: 18
                                            color: Theme.palette.cyanText
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Label {
                                            Layout.fillWidth: true
                                            text: SiteText.shown(file.modelData.title)
                                            textFormat: Text.PlainText
                                            font: AppFont.head(15, AppFont.Bold)
                                            color: Theme.palette.text
                                            elide: Text.ElideRight
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: SiteText.shown(file.modelData.meta)
                                            textFormat: Text.PlainText
                                            font: AppFont.body(13, AppFont.Regular)
                                            color: Theme.palette.muted
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                    }
                                    Icon {
                                        name: "arrow.down.circle"
                                        size: 20
                                        color: Theme.palette.cyanText
                                    }
                                }
                                background: Rectangle {
                                    color: "transparent"
                                    radius: Theme.palette.radiusSm
                                    border.width: file.visualFocus ? 2 : 0
                                    border.color: Theme.tint
                                }
                            }
                        }

                        // The neighbouring items.
                        Rectangle {
                            Layout.fillWidth: true
                            visible: flick.lesson.hasPrevious || flick.lesson.hasNext
                            implicitHeight: 1
                            color: Theme.palette.line
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: flick.lesson.hasPrevious || flick.lesson.hasNext
                            AppButton {
                                objectName: "previousButton"
                                visible: flick.lesson.hasPrevious
                                kind: "ghost"
                                symbol: "arrow.backward"
                                text: App.pick("السابق", "Previous")
                                onClicked: screen.goPrevious()
                            }
                            Item { Layout.fillWidth: true }
                            AppButton {
                                id: next
                                objectName: "nextButton"
                                visible: flick.lesson.hasNext
                                kind: "primary"
                                text: flick.lesson.nextLabel
                                onClicked: screen.goNext()
                                // The arrow after the words.
                                contentItem: Item {
                                    implicitWidth: nextLabel.implicitWidth
                                    implicitHeight: nextLabel.implicitHeight
                                    Row {
                                        id: nextLabel
                                        anchors.centerIn: parent
                                        spacing: 8
                                        Label {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: SiteText.shown(next.text)
                                            textFormat: Text.PlainText
                                            font: AppFont.head(15, AppFont.Bold)
                                            color: next.ink
                                        }
                                        Icon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "arrow.forward"
                                            size: 16
                                            color: next.ink
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AlertBox {
        objectName: "lessonNote"
        shown: screen.note !== ""
        title: screen.note
        onCancelled: screen.dismissNote()
    }
}
