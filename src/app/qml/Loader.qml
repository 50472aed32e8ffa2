import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import Tavelin

// Used qualified (`import Tavelin as T`, `T.Loader`): QtQuick has a Loader too.
// A screen's loader: the spinner, the content, or the error panel with its
// retry, from the screen's LoadState. The load runs while the loader is on
// screen and again each time it comes back.
Item {
    id: loader
    required property LoadState load
    // Built with `value` (the loaded value) and `reload` in scope.
    property Component content

    // On screen means visible: a covered stack page or another tab is not.
    function follow() { load.active = visible && QQ.Window.window !== null }
    onVisibleChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: load.active = false

    BusyIndicator {
        anchors.centerIn: parent
        running: loader.load.status === LoadState.Loading
        visible: running
        palette.dark: Theme.palette.cyanText
    }

    ErrorView {
        anchors.fill: parent
        visible: loader.load.status === LoadState.Failed
        message: loader.load.error
        onRetry: loader.load.retry()
    }

    QQ.Loader {
        anchors.fill: parent
        active: loader.load.status === LoadState.Ready
        sourceComponent: loader.content
        property var value: loader.load.value
        function reload() { loader.load.reload() }
    }
}
