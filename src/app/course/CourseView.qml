pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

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
    // WidthClass's kinds in order: phone, tablet, wide (lower-case enum keys
    // do not reach QML, so by number).
    readonly property int widthClass: WidthClass.of(width)
    readonly property bool wide: widthClass === 2

    CoursePage {
        id: coursePage
        app: App.model
        router: App.router.core
        // A 64-bit integer: Qt 6.4's type descriptions have no qlonglong.
        courseId: view.route ? view.route.id : 0 // qmllint disable type
    }
    // Sign-in, sign-out and every enrolment or completion reload the course.
    Binding {
        target: coursePage.load
        property: "key"
        value: [coursePage.courseId, App.session.changes] // qmllint disable type
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            title: coursePage.title
            onBack: App.router.truncate(view.tab, view.index - 1)

            ToolButton {
                id: share
                objectName: "share"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: coursePage.canShare
                focusPolicy: Qt.StrongFocus
                Accessible.name: App.pick("شارك الدورة", "Share the course")
                Accessible.onPressAction: clicked()
                ReturnPresses.enabled: true
                background: Rectangle {
                    radius: Theme.palette.radiusSm
                    color: share.down ? Theme.palette.glass : "transparent"
                    border.width: share.visualFocus ? 2 : 0
                    border.color: Theme.tint
                }
                implicitWidth: 44
                implicitHeight: 44
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "square.and.arrow.up"
                        size: 20
                        color: Theme.tint
                    }
                }
                onClicked: shareMenu.popup(share, 0, share.height)

                Menu {
                    id: shareMenu
                    MenuItem {
                        text: App.pick("انسخ الرابط", "Copy link")
                        onTriggered: coursePage.copyLink()
                    }
                    MenuItem {
                        text: App.pick("شاركها بالبريد", "Share by e-mail")
                        onTriggered: App.openExternally(coursePage.mailLink())
                    }
                }
            }
        }

        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: coursePage.load
            content: Component {
                ListView {
                    id: list
                    objectName: "courseList"
                    clip: true
                    model: coursePage.curriculum
                    // Rows scrolled away serve the rows scrolling in; see the delegate.
                    reuseItems: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    readonly property real column: Math.min(width, 1180) - 40
                    readonly property bool wide: view.wide
                    // The start column: all of it, or what the buy card leaves.
                    readonly property real start: wide ? column - 340 - 28 : column
                    readonly property real inset: (width - column) / 2
                    // The header grows as its parts arrive; until the user
                    // scrolls, the page stays at its top.
                    property bool pinned: true
                    onMovementStarted: pinned = false
                    Component.onCompleted: positionViewAtBeginning()
                    // The header's host, not the part in it: the list has taken
                    // the new height by the time the host tells it.
                    Connections {
                        target: list.headerItem
                        function onHeightChanged() {
                            if (list.pinned)
                                list.positionViewAtBeginning()
                        }
                    }

                    add: Transition {
                        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.InOutQuad }
                    }
                    remove: Transition {
                        NumberAnimation { property: "opacity"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
                    }
                    displaced: Transition {
                        NumberAnimation { property: "y"; duration: 200; easing.type: Easing.InOutQuad }
                    }

                    property Item headerPart: Item {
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
                                page: coursePage
                                widthClass: view.widthClass
                            }
                            CourseBodyTop {
                                width: parent.width
                                page: coursePage
                            }
                            Item {
                                width: 1
                                height: 36
                                visible: coursePage.curriculum.topicCount > 0
                            }
                            CurriculumHeader {
                                width: parent.width
                                visible: coursePage.curriculum.topicCount > 0
                                page: coursePage
                            }
                            Item {
                                width: 1
                                height: 12
                                visible: coursePage.curriculum.topicCount > 0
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
                            page: coursePage
                        }
                    }
                    header: ListParts.header

                    delegate: Item {
                        id: cell
                        required property int index
                        required property var model
                        width: list.width
                        height: row.implicitHeight
                        // A row kept for reuse may have left in the middle of the
                        // remove transition; its chevron turns only for a press.
                        // Hidden while pooled: nothing finds the lesson it showed last.
                        ListView.onPooled: {
                            row.animated = false
                            visible = false
                        }
                        ListView.onReused: {
                            visible = true
                            opacity = 1
                            row.animated = true
                        }
                        CurriculumRow {
                            id: row
                            anchors.left: parent.left
                            anchors.leftMargin: list.inset
                            width: list.start
                            height: implicitHeight
                            page: coursePage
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

                    property Item footerPart: Item {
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
                                page: coursePage
                            }
                            Item {
                                width: 1
                                height: 28
                                visible: !list.wide
                            }
                            BuyCard {
                                width: list.start
                                visible: !list.wide
                                page: coursePage
                            }
                            RelatedCourses {
                                width: parent.width
                                page: coursePage
                            }
                        }
                    }
                    footer: ListParts.footer
                }
            }
        }

        StickyBar {
            Layout.fillWidth: true
            visible: !view.wide && coursePage.load.status === LoadState.Ready
            page: coursePage
        }
    }

    // The page's alert: a failed action or a locked item.
    AlertBox {
        objectName: "alert"
        shown: coursePage.message !== ""
        title: coursePage.message
        cancellable: false
        actionName: "alertOK"
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAccepted: coursePage.message = ""
        onCancelled: coursePage.message = ""
    }
}
