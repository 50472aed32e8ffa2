import QtQuick
import QtQuick as QQ
import Tavelin

// The registration check: the site's captcha widget on a page that runs on
// behalf of the site's address (`base`), handing each token it produces to
// `token`. The web engine is loaded once the site key is known; the page is
// loaded once and never reloaded.
Item {
    id: view
    property string siteKey
    property string base
    signal token(string token)

    implicitHeight: 500

    QQ.Loader {
        id: page
        anchors.fill: parent
        active: view.siteKey !== ""
        source: active ? WebProfile.view("CaptchaPageView.qml") : ""
        // The page is loaded by its URL, so that the web engine's module is imported
        // only when it is shown: its type is unknown here.
        onLoaded: item.start(view.siteKey, view.base) // qmllint disable type
    }
    Connections {
        target: page.item
        function onToken(token) { view.token(token) }
    }
}
