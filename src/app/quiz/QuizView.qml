pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavelin

// The quiz screen: the introduction, the questions of an attempt, or the
// graded result, all on one page under the quiz's title.
Rectangle {
    id: view
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    QuizScreen {
        id: quizScreen
        model: App.model
        router: App.router.core
        // A 64-bit integer: Qt 6.4's type descriptions have no qlonglong.
        quizId: view.route ? view.route.id : 0 // qmllint disable type
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            title: quizScreen.title !== "" ? quizScreen.title : App.pick("الاختبار", "Quiz")
            // No way out mid-attempt but the submission (the answers are
            // kept on the device all the same).
            backVisible: quizScreen.phase !== "taking"
            onBack: App.router.truncate(view.tab, view.index - 1)
        }

        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: quizScreen.load
            signInText: App.pick("سجّل الدخول بحساب الموقع علشان تفتح الاختبار ده.", "Sign in with your website account to open this quiz.")
            content: Component {
                Item {
                    Item {
                        width: Math.min(parent.width, 900)
                        height: parent.height
                        anchors.horizontalCenter: parent.horizontalCenter
                        BoundLoader {
                            anchors.fill: parent
                            focus: true
                            sourceComponent: quizScreen.phase === "taking" ? takingPhase
                                           : quizScreen.phase === "result" ? resultPhase : introPhase
                        }
                    }
                }
            }
        }
    }

    Component {
        id: introPhase
        QuizIntroView { screen: quizScreen }
    }
    Component {
        id: takingPhase
        TakingView { session: quizScreen.session }
    }
    Component {
        id: resultPhase
        ResultView { screen: quizScreen }
    }

    AlertBox {
        objectName: "quizNote"
        shown: quizScreen.note !== ""
        title: quizScreen.note
        onCancelled: quizScreen.dismissNote()
    }
}
