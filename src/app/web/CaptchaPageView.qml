// qmllint disable import
// Qt 6.4.2 describes QtWebChannel with a wrong revision.
import QtQuick
import QtWebChannel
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

    AppWebView {
        id: web
        objectName: "captchaWeb"
        // The check's page is the app's own; only what the user opens in it
        // (the widget's privacy and terms links) leaves the app.
        surface: WebGuard.Embedded
        anchors.fill: parent
        // qmllint disable type
        // The engine's profile, made at run time and typed QObject here (web/WebProfile).
        profile: WebProfile.profile
        // qmllint enable type
        webChannel: channel
        backgroundColor: "white"
        Accessible.name: App.pick("التحقق إنك مش روبوت", "Captcha check")
    }
}
