pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The five tabs, each a navigation stack, and the tab bar. The selected tab
// is the router's: the bar writes it, the router can switch it.
Item {
    id: root
    objectName: "rootView"

    readonly property var tabs: [
        { label: App.pick("الرئيسية", "Home"), icon: "house" },
        { label: App.pick("الدورات", "Courses"), icon: "graduationcap" },
        { label: App.pick("دوراتي", "My learning"), icon: "books.vertical" },
        { label: App.pick("المساعد", "Assistant"), icon: "message" },
        { label: App.pick("المزيد", "More"), icon: "square.grid.2x2" }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: App.router.tab
            // A tab is built the first time it is shown and kept from then
            // on, so start-up builds only the tab on screen.
            Repeater {
                model: 5
                delegate: QQ.Loader {
                    required property int index
                    readonly property bool selected: App.router.tab === index
                    // Once shown, the tab stays built.
                    property bool shown: false
                    onSelectedChanged: if (selected) shown = true
                    // The stack from its file with its tab: Qt 6.4's loader builds no
                    // component of this file's (bound) scope.
                    Component.onCompleted: {
                        setSource("TabStack.qml", { tab: index })
                        if (selected)
                            shown = true
                    }
                    active: shown || selected
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.palette.line
        }

        TabBar {
            id: bar
            objectName: "tabBar"
            Layout.fillWidth: true
            currentIndex: App.router.tab
            onCurrentIndexChanged: App.router.tab = currentIndex
            background: Rectangle { color: Theme.palette.elevated }
            Accessible.role: Accessible.PageTabList

            Repeater {
                model: root.tabs
                delegate: TabButton {
                    id: button
                    required property var modelData
                    required property int index
                    readonly property color tone: bar.currentIndex === index ? Theme.tint : Theme.palette.muted
                    implicitHeight: 60
                    focusPolicy: Qt.StrongFocus
                    text: modelData.label
                    Accessible.name: modelData.label
                    Accessible.onPressAction: App.router.tab = index
                    ReturnPresses.enabled: true
                    onClicked: App.router.tab = index
                    background: Rectangle {
                        color: "transparent"
                        border.width: button.visualFocus ? 2 : 0
                        border.color: Theme.tint
                        radius: Theme.palette.radiusSm
                    }
                    contentItem: Column {
                        spacing: 3
                        Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: button.modelData.icon
                            size: 22
                            color: button.tone
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: SiteText.shown(button.modelData.label)
                            textFormat: Text.PlainText
                            font: AppFont.head(11, button.checked ? AppFont.Bold : AppFont.SemiBold)
                            color: button.tone
                        }
                    }
                }
            }
        }
    }

    // When the secure store refuses the token, the sign-in lasts only this
    // run; the student hears it once, whichever screen signed them in.
    Connections {
        target: App.session
        function onSignInNotRemembered() { notRemembered.shown = true }
        function onTokenNotRemoved() { notRemoved.shown = true }
        function onStoreNotAnswering() { notAnswering.shown = true }
    }

    AlertBox {
        id: notRemembered
        objectName: "signInNotRemembered"
        title: App.pick("الدخول لهذه المرة بس", "Signed in for this session only")
        message: App.pick("دخلت، بس الجهاز مش قادر يحفظ تسجيل الدخول: هتحتاج تدخل تاني لما تفتح التطبيق المرة الجاية.",
                          "You're signed in, but this device can't keep the sign-in: you'll need to sign in again next time you open the app.")
        onCancelled: shown = false
    }

    // Signed out, but the secure store kept the token: the app tries again at
    // its next start.
    AlertBox {
        id: notRemoved
        objectName: "tokenNotRemoved"
        title: App.pick("تسجيل الدخول لسه على الجهاز", "The sign-in is still on this device")
        message: App.pick("خرجت من حسابك، بس مقدرناش نشيل تسجيل الدخول من على الجهاز ده. التطبيق هيحاول تاني أول ما تفتحه المرة الجاية.",
                          "You're signed out, but we couldn't remove the sign-in from this device. The app will try again the next time it opens.")
        onCancelled: shown = false
    }

    // The secure store did not answer in time (told once a run): requests
    // went out as a guest meanwhile.
    AlertBox {
        id: notAnswering
        objectName: "storeNotAnswering"
        title: App.pick("المخزن الآمن مش بيرد", "The secure store isn't answering")
        message: App.pick("الجهاز اتأخر في الرد بتسجيل دخولك، فكمّلنا من غيره لحد ما يرد. لو فضل كده، اقفل التطبيق وافتحه تاني.",
                          "The device took too long to hand over your sign-in, so the app carried on without it until it answers. If this keeps happening, close the app and open it again.")
        onCancelled: shown = false
    }
}
