pragma ComponentBehavior: Bound
import QtQuick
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
        BoundLoader {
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

                        // Columns of at least 300 points in a column of at
                        // most 1180 inset 16 all round; on a phone, a list.
                        CourseGrid {
                            anchors.fill: parent
                            visible: mine.count > 0
                            viewName: "myCoursesGrid"
                            model: mine
                            tallest: mine.tallestCard
                            inset: 16
                            widest: 1180
                            topMargin: 16
                            barAlwaysShown: true
                            // The next cards are ready before they scroll in.
                            cacheBuffer: 320
                            // Pull to refresh, silently over the shown cards.
                            onRefreshRequested: mine.load.refresh()
                        }
                    }
                }
            }
        }
    }
}
