import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin
import Tavelin as T

// The course page: header, body and curriculum in one lazily built list,
// the buy card (beside the content on wide screens, below it otherwise),
// related courses, and on phones and tablets a sticky bar with the price and
// the main action.
Rectangle {
    id: view
    property var route
    property int tab
    property int index

    color: Theme.palette.page
    readonly property int widthClass: WidthClass.of(width)

    CoursePage {
        id: page
        app: App.model
        router: App.router
        courseId: view.route ? view.route.id : 0
    }
    // Sign-in, sign-out and every enrolment or completion reload the course.
    Binding {
        target: page.load
        property: "key"
        value: [page.courseId, App.session.changes]
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            title: page.title
            onBack: App.router.truncate(view.tab, view.index - 1)

            ToolButton {
                id: share
                objectName: "share"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: page.canShare
                focusPolicy: Qt.StrongFocus
                Accessible.name: App.pick("شارك الدورة", "Share the course")
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                background: Rectangle {
                    radius: Theme.palette.radiusSm
                    color: share.down ? Theme.palette.glass : "transparent"
                    border.width: share.visualFocus ? 2 : 0
                    border.color: Theme.tint
                }
                contentItem: Icon {
                    name: "square.and.arrow.up"
                    size: 20
                    color: Theme.tint
                }
                onClicked: shareMenu.popup(share, 0, share.height)

                Menu {
                    id: shareMenu
                    MenuItem {
                        text: App.pick("انسخ الرابط", "Copy link")
                        onTriggered: page.copyLink()
                    }
                    MenuItem {
                        text: App.pick("شاركها بالبريد", "Share by e-mail")
                        onTriggered: App.openExternally(page.mailLink())
                    }
                }
            }
        }

        T.Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: page.load
            content: Component {
                ListView {
                    id: list
                    objectName: "courseList"
                    clip: true
                    model: page.curriculum
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    readonly property real column: Math.min(width, 1180) - 40
                    readonly property bool wide: view.widthClass === WidthClass.wide
                    // The start column: all of it, or what the buy card leaves.
                    readonly property real start: wide ? column - 340 - 28 : column
                    readonly property real inset: (width - column) / 2

                    add: Transition {
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
                    }
                    remove: Transition {
                        NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
                    }
                    displaced: Transition {
                        NumberAnimation { property: "y"; duration: 200; easing.type: Easing.InOutQuad }
                    }

                    header: Item {
                        width: list.width
                        height: list.wide ? Math.max(top.implicitHeight, buy.implicitHeight + 20 + 12) : top.implicitHeight
                        Column {
                            id: top
                            anchors.left: parent.left
                            anchors.leftMargin: list.inset
                            width: list.start
                            topPadding: 12
                            CourseHeader {
                                width: parent.width
                                page: page
                                widthClass: view.widthClass
                            }
                            CourseBodyTop {
                                width: parent.width
                                page: page
                            }
                            Item {
                                width: 1
                                height: 36
                                visible: page.curriculum.topicCount > 0
                            }
                            CurriculumHeader {
                                width: parent.width
                                visible: page.curriculum.topicCount > 0
                                page: page
                            }
                            Item {
                                width: 1
                                height: 12
                                visible: page.curriculum.topicCount > 0
                            }
                        }
                        // On wide screens the buy card sits beside the content.
                        BuyCard {
                            id: buy
                            visible: list.wide
                            anchors.right: parent.right
                            anchors.rightMargin: list.inset
                            y: 12 + 8
                            width: 340
                            page: page
                        }
                    }

                    delegate: Item {
                        id: cell
                        required property int index
                        required property var model
                        width: list.width
                        height: row.implicitHeight
                        CurriculumRow {
                            id: row
                            anchors.left: parent.left
                            anchors.leftMargin: list.inset
                            width: list.start
                            height: implicitHeight
                            page: page
                            index: cell.index
                            isTopic: cell.model.isTopic
                            topicId: cell.model.topicId
                            position: cell.model.position
                            title: cell.model.title
                            itemCount: cell.model.itemCount
                            open: cell.model.open
                            icon: cell.model.icon ?? ""
                            tag: cell.model.tag ?? ""
                            tagIsQuiz: cell.model.tagIsQuiz ?? false
                            mark: cell.model.mark ?? ""
                            lastInTopic: cell.model.lastInTopic
                        }
                    }

                    footer: Item {
                        width: list.width
                        height: bottom.implicitHeight
                        Column {
                            id: bottom
                            anchors.left: parent.left
                            anchors.leftMargin: list.inset
                            width: list.column
                            bottomPadding: 12
                            CourseBodyBottom {
                                width: list.start
                                page: page
                            }
                            Item {
                                width: 1
                                height: 28
                                visible: !list.wide
                            }
                            BuyCard {
                                width: list.start
                                visible: !list.wide
                                page: page
                            }
                            RelatedCourses {
                                width: parent.width
                                page: page
                            }
                        }
                    }
                }
            }
        }

        StickyBar {
            Layout.fillWidth: true
            visible: view.widthClass !== WidthClass.wide && page.load.status === LoadState.Ready
            page: page
        }
    }

    // The page's alert: a failed action or a locked item.
    Popup {
        id: alert
        objectName: "alert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(view.width - 48, 360)
        modal: true
        focus: true
        padding: 22
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: page.message = ""
        background: Rectangle {
            radius: Theme.palette.radiusLg
            color: Theme.palette.elevated
            border.width: 1
            border.color: Theme.palette.line
        }
        contentItem: ColumnLayout {
            spacing: 18
            Label {
                Layout.fillWidth: true
                text: page.message
                font: AppFont.head(16, AppFont.bold)
                color: Theme.palette.text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.AlertMessage
            }
            AppButton {
                objectName: "alertOK"
                Layout.alignment: Qt.AlignHCenter
                kind: "primary"
                text: App.pick("تمام", "OK")
                focus: true
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                onClicked: alert.close()
            }
        }
    }
    Connections {
        target: page
        function onMessageChanged() {
            if (page.message !== "")
                alert.open()
        }
    }
}
