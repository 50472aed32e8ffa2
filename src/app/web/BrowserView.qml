import QtQuick
import QtWebEngine
import Tavelin

// The in-app browser: the app's profile (its own cookies, the app's user
// agent), the navigation policy on every navigation (messaging, social and
// video links, PDF files and non-web links go to the system), progress, and
// a reload each time `reload` moves.
Item {
    id: view
    property url url
    property int reload: 0
    readonly property real progress: web.loadProgress / 100
    readonly property bool loading: web.loading
    property int lastReload: 0
    property bool started: false

    function open(target) {
        if (WebRules.opensExternally(target)) {
            App.openExternally(target)
            return
        }
        web.url = target
    }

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

    WebEngineView {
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
        onNavigationRequested: (request) => {
            if (WebRules.opensExternally(request.url)) {
                request.reject()
                App.openExternally(request.url)
            }
        }
        // Links that ask for a window of their own open here (or leave the
        // app, by the same policy).
        onNewWindowRequested: (request) => view.open(request.requestedUrl)
    }
}
