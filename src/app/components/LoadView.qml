import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import Tavelin

// A screen's loader: the spinner, the content, or the error panel with its
// retry, from the screen's LoadState. The load runs while the loader is on
// screen and again each time it comes back. A refresh the student asked for
// that fails is told in a short notice over the kept content.
Item {
    id: loader
    required property LoadState load
    // Built once the load is ready; bound components are welcome. It reads
    // what it shows from the screen's own object.
    property Component content

    // On screen means visible: a covered stack page or another tab is not.
    function follow() { load.active = visible && QQ.Window.window !== null }
    onVisibleChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: load.active = false

    // F5 or Ctrl+R reloads what is on screen as a pull to refresh would: a
    // failure is told and the content stays; a failed load tries again.
    Connections {
        target: AppKeys
        function onReloadRequested() {
            if (!loader.visible)
                return
            if (loader.load.status === LoadState.Failed)
                loader.load.retry()
            else
                loader.load.refresh()
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: loader.load.status === LoadState.Loading
        visible: running
        palette.dark: Theme.palette.cyanText
    }

    // What a signed-out student is told where the site wants a signed-in
    // one (a lesson, a quiz); empty: the error panel as for any failure.
    property string signInText
    readonly property bool asksForSignIn: signInText !== "" && load.status === LoadState.Failed && load.wantsSignIn

    ErrorView {
        anchors.fill: parent
        visible: loader.load.status === LoadState.Failed && !loader.asksForSignIn
        message: loader.load.error
        onRetry: loader.load.retry()
    }

    EmptyStateView {
        objectName: "signInPrompt"
        anchors.fill: parent
        visible: loader.asksForSignIn
        icon: "person.crop.circle.badge.questionmark"
        text: loader.signInText
        AppButton {
            objectName: "signInButton"
            kind: "primary"
            text: App.pick("تسجيل الدخول", "Sign in")
            // Back from the sign-in, the screen loads again.
            onClicked: App.router.pushKind("login")
        }
    }

    BoundLoader {
        anchors.fill: parent
        active: loader.load.status === LoadState.Ready
        sourceComponent: loader.content
    }

    Rectangle {
        id: notice
        objectName: "refreshNotice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, noticeText.implicitWidth + 32)
        height: noticeText.implicitHeight + 20
        radius: Theme.palette.radiusSm
        color: Theme.palette.elevated
        border.width: 1
        border.color: Theme.palette.line
        visible: loader.load.notice !== "" && loader.load.status === LoadState.Ready
        Accessible.role: Accessible.AlertMessage
        Accessible.name: loader.load.notice

        Label {
            id: noticeText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, notice.parent.width - 64)
            text: SiteText.shown(loader.load.notice)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: AppFont.body(14, AppFont.Regular)
            color: Theme.palette.text
        }
        TapHandler { onTapped: loader.load.dismissNotice() }
        Timer {
            running: notice.visible
            interval: 4000
            onTriggered: loader.load.dismissNotice()
        }
    }
}
