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
    required property LoadState state
    // Built with `value` (the loaded value) and `reload` in scope.
    property Component content

    Binding {
        target: loader.state
        property: "active"
        value: loader.visible && QQ.Window.window !== null
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: loader.state.status === LoadState.Loading
        visible: running
        palette.dark: Theme.palette.cyanText
    }

    ErrorView {
        anchors.fill: parent
        visible: loader.state.status === LoadState.Failed
        message: loader.state.error
        onRetry: loader.state.retry()
    }

    QQ.Loader {
        anchors.fill: parent
        active: loader.state.status === LoadState.Ready
        sourceComponent: loader.content
        property var value: loader.state.value
        function reload() { loader.state.reload() }
    }
}
