import QtQuick
import QtWebChannel
import QtWebEngine
import Tavelin

// The web view of the captcha page. Its script reaches the app through the
// web channel object "tnCaptcha"; the channel lives and goes with the view.
Item {
    id: view
    signal token(string token)
    property bool started: false

    function start(siteKey, base) {
        if (started)
            return
        started = true
        web.loadHtml(WebRules.captchaPage(siteKey), WebRules.baseUrl(base))
    }

    CaptchaBridge {
        id: bridge
        // Qt 6.4 rejects a string literal for this string property.
        WebChannel.id: "tnCaptcha" // qmllint disable type
        onToken: (token) => view.token(token)
    }

    WebChannel {
        id: channel
        registeredObjects: [bridge]
    }

    WebEngineView {
        id: web
        objectName: "captchaWeb"
        anchors.fill: parent
        // qmllint disable type
        // The engine's profile, made at run time and typed QObject here (web/WebProfile).
        profile: WebProfile.profile
        // qmllint enable type
        webChannel: channel
        backgroundColor: "white"
        Accessible.name: App.pick("التحقق إنك مش روبوت", "Captcha check")
        // The widget's own links (privacy, terms) open outside the app.
        onNewWindowRequested: (request) => App.openExternally(request.requestedUrl)
    }
}
