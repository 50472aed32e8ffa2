// qmllint disable import
// Qt 6.4.2 describes QtWebChannel, which QtWebEngine imports, with a wrong revision.
import QtQuick
import QtWebEngine
import Tavelin

// The in-app browser: the app's profile (its own cookies, the app's user
// agent), the navigation policy on every navigation (messaging, social and
// video links, PDF files and non-web links the user opens go to the system,
// through the app's one way out; see AppWebView), progress, and a reload
// each time `reload` moves.
Item {
    id: view
    property url url
    property int reload: 0
    readonly property real progress: web.loadProgress / 100
    readonly property bool loading: web.loading
    // The address of the page on screen.
    readonly property url pageUrl: web.url
    property int lastReload: 0
    property bool started: false

    function start() {
        if (started || String(url) === "")
            return
        started = true
        lastReload = reload
        web.url = url
        firstLoad.restart()
    }
    Component.onCompleted: start()
    onUrlChanged: start()

    onReloadChanged: {
        if (reload === lastReload)
            return
        lastReload = reload
        if (started)
            web.reload()
    }

    // The first load gives up after a minute; the page shows what it has.
    Timer {
        id: firstLoad
        interval: 60000
        onTriggered: if (web.loading) web.stop()
    }

    AppWebView {
        id: web
        objectName: "browser"
        anchors.fill: parent
        // qmllint disable type
        // The engine's profile, made at run time and typed QObject here (web/WebProfile).
        profile: WebProfile.profile
        // qmllint enable type
        Accessible.name: App.pick("صفحة الموقع", "Web page")

        onLoadingChanged: (request) => {
            if (request.status !== WebEngineView.LoadStartedStatus)
                firstLoad.stop()
        }
    }
}
