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

    AppWebView {
        id: web
        objectName: "embedWeb"
        anchors.fill: parent
        surface: WebGuard.Embedded
        profile: WebEngineProfile {
            objectName: "playerProfile"
            offTheRecord: true
            httpUserAgent: WebRules.userAgent(httpUserAgent)
        }
        backgroundColor: "transparent"
        settings.playbackRequiresUserGesture: false
        settings.showScrollBars: false
        Accessible.name: App.pick("فيديو", "Video")
    }
}
