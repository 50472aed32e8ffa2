import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// "My learning": the signed-in student's courses, unfinished first, or an
// invitation to sign in, or a way to the catalogue when there are none.
Rectangle {
    id: view
    property int tab

    color: Theme.palette.page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            title: App.pick("دوراتي", "My learning")
            backVisible: false
        }

        // Signing in or out switches the face at once; the signed-out face
        // asks nothing of the site.
        QQ.Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: App.session.signedIn ? signedInFace : signedOutFace
        }
    }

    Component {
        id: signedOutFace
        EmptyStateView {
            objectName: "signInInvitation"
            icon: "person.crop.circle.badge.questionmark"
            text: App.pick("سجّل الدخول بحساب الموقع علشان تشوف دوراتك وتكمّل من مكان ما وقفت.",
                           "Sign in with your website account to see your courses.")
            AppButton {
                objectName: "signInButton"
                kind: "primary"
                text: App.pick("تسجيل الدخول", "Sign in")
                onClicked: App.router.pushKind("login")
            }
        }
    }

    // This file builds components through a Loader, a StackView or a list's header
    // or footer, which Qt 6.4 refuses for components bound to the file's scope
    // (pragma ComponentBehavior: Bound); unbound, a component's reads of the ids
    // around it resolve only at run time, out of qmllint's sight.
    // qmllint disable unqualified
    Component {
        id: signedInFace
        Item {
            MyCourses {
                id: mine
                app: App.model
            }
            LoadView {
                anchors.fill: parent
                load: mine.load
                content: Component {
                    Item {
                        EmptyStateView {
                            objectName: "noCourses"
                            anchors.fill: parent
                            visible: mine.count === 0
                            icon: "books.vertical"
                            text: App.pick("لسه مشتركتش في أي دورة.", "You haven't enrolled in a course yet.")
                            AppButton {
                                kind: "primary"
                                text: App.pick("تصفّح الدورات", "Browse courses")
                                onClicked: App.router.showCategory(undefined)
                            }
                        }

                        GridView {
                            id: grid
                            objectName: "myCoursesGrid"
                            anchors.fill: parent
                            visible: mine.count > 0
                            clip: true
                            model: mine
                            boundsBehavior: Flickable.DragOverBounds
                            keyNavigationEnabled: true
                            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; visible: grid.contentHeight > grid.height }

                            // Adaptive columns of at least 300 points, 16 apart,
                            // in a column of at most 1180 inset 16 all round.
                            readonly property real inner: Math.min(width - 32, 1180)
                            readonly property int columns: Math.max(1, Math.floor((inner + 16) / (300 + 16)))
                            readonly property real cardWidth: (inner - (columns - 1) * 16) / columns
                            // Cells share the full width: side margins would
                            // push a mirrored (Arabic) grid's cells out of
                            // sight. Each card sits in its cell where the
                            // centred column puts it.
                            topMargin: 16
                            bottomMargin: 0
                            cellWidth: width / columns
                            cellHeight: probe.implicitHeight + 16

                            // Pull to refresh, silently over the shown cards.
                            onDragEnded: if (verticalOvershoot < -72) mine.load.refresh()

                            delegate: Item {
                                id: cell
                                required property var course
                                required property int index
                                readonly property int column: index % grid.columns
                                width: grid.cellWidth
                                height: grid.cellHeight
                                CourseCard {
                                    // From the cell's leading edge (mirrored with the grid).
                                    anchors.left: parent.left
                                    anchors.leftMargin: (grid.width - grid.inner) / 2 + cell.column * (grid.cardWidth + 16)
                                                        - cell.column * grid.cellWidth
                                    anchors.top: parent.top
                                    width: grid.cardWidth
                                    height: cell.height - 16
                                    course: cell.course
                                    onClicked: App.router.pushKind("course", cell.course.id)
                                }
                            }

                            Icon {
                                // The pull-to-refresh hint above the first row.
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: 12
                                visible: grid.verticalOvershoot < -8
                                opacity: Math.min(1, -grid.verticalOvershoot / 72)
                                rotation: -grid.verticalOvershoot * 3
                                name: "arrow.clockwise"
                                size: 22
                                color: Theme.palette.cyanText
                            }

                            // Measures the tallest card at the cell's width; never shown.
                            CourseCard {
                                id: probe
                                parent: grid
                                opacity: 0
                                enabled: false
                                z: -1
                                width: grid.cardWidth
                                course: mine.tallestCard
                                Accessible.ignored: true
                                focusPolicy: Qt.NoFocus
                            }
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
