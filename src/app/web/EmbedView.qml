// qmllint disable import
// Qt 6.4.2 describes QtWebChannel, which QtWebEngine imports, with a wrong revision.
import QtQuick
import QtWebEngine
import Tavelin

// A player page (a complete HTML document) in a non-scrolling web view over
// black, with inline playback allowed and no gesture needed to start media.
// The page is loaded once, when the view is made (or at `start()` when the
// document is given after creation); later changes of `html` do not reload it.
//
// The markup comes from the site (or names another service's player), so it
// runs apart from the site: in a profile of its own, off the record and
// without the site's cookies, at an address of the player's own (its links
// still resolve against the site, `base`), and it never navigates its top
// frame away; what the user opens in it leaves the app (AppWebView).
Rectangle {
    id: embed
    property string html
    property string base
    property bool started: false

    color: "black"

    function start() {
        if (started || html === "")
            return
        started = true
        web.loadHtml(WebRules.playerPage(html, base), WebRules.playerAddress())
    }
    Component.onCompleted: start()

    // Plays only in the student's sight. Going to the background pauses what
    // the page and the usual players answer to; leaving the screen or the
    // tab also freezes the page, which pauses every player in it, and a
    // frozen page does not start them again when it thaws: only the student
    // does, with the player's own button.
    function leave() {
        web.runJavaScript(VideoLinks.pauseMediaScript())
        if (!visible)
            web.lifecycleState = WebEngineView.LifecycleState.Frozen
    }
    Connections {
        target: Qt.application
        function onStateChanged() {
            // Qt 6.4's description of Qt.application lacks its state.
            // qmllint disable type
            if (Qt.application.state !== Qt.ApplicationActive)
                embed.leave()
            // qmllint enable type
        }
    }
    onVisibleChanged: {
        if (visible)
            web.lifecycleState = WebEngineView.LifecycleState.Active
        else
            leave()
    }

    AppWebView {
        id: web
        objectName: "embedWeb"
        anchors.fill: parent
        surface: WebGuard.Embedded
        profile: WebEngineProfile {
            objectName: "playerProfile"
            offTheRecord: true
            // The engine's own agent with the app's token added, once (a
            // binding on itself would loop).
            Component.onCompleted: httpUserAgent = WebRules.userAgent(httpUserAgent)
        }
        backgroundColor: "transparent"
        settings.playbackRequiresUserGesture: false
        settings.showScrollBars: false
        Accessible.name: App.pick("فيديو", "Video")
    }
}
