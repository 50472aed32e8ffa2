// qmllint disable import
// Qt 6.4.2 describes QtWebChannel, which QtWebEngine imports, with a wrong revision.
import QtQuick
import QtWebEngine
import Tavelin

// The web view of every screen that shows web content. Its gatekeeper
// decides each navigation and each new window (web/WebGuard): only what the
// user opens in the top frame leaves the app, through the app's one way out;
// a frame's own loads stay in the frame or go nowhere. It answers every
// request for a device or a permission (camera, microphone, location,
// notifications, screen capture, the clipboard), for a file picker or for a
// protocol handler with a refusal, without asking the user; downloads are
// refused by the profile (web/engine).
WebEngineView {
    id: web
    // Browser: follows the page from link to link. Embedded: shows the
    // app's own page and never navigates its top frame away.
    property alias surface: guard.surface

    WebGuard {
        id: guard
        view: web
    }

    settings.javascriptCanAccessClipboard: false
    settings.javascriptCanPaste: false
    settings.screenCaptureEnabled: false
    settings.localContentCanAccessFileUrls: false
    settings.allowGeolocationOnInsecureOrigins: false
    // The engine asks about other schemes (mail, telephone, apps) only after
    // a tap, and opens nothing itself: the gatekeeper refuses every such
    // navigation and hands out what may leave.
    settings.unknownUrlSchemePolicy: WebEngineSettings.AllowUnknownUrlSchemesFromUserInteraction

    onNavigationRequested: (request) => {
        const appLoad = request.navigationType === WebEngineNavigationRequest.TypedNavigation
        if (guard.navigation(request.url, request.isMainFrame, appLoad))
            request.accept()
        else
            request.reject()
    }
    // The browser opens what the policy keeps inside in its own view.
    onNewWindowRequested: (request) => {
        if (guard.newWindow(request.requestedUrl, request.userInitiated))
            web.url = request.requestedUrl
    }
    onFeaturePermissionRequested: (securityOrigin, feature) => web.grantFeaturePermission(securityOrigin, feature, false)
    onFileDialogRequested: (request) => {
        request.accepted = true
        request.dialogReject()
    }
    onRegisterProtocolHandlerRequested: (request) => request.reject()
    onFileSystemAccessRequested: (request) => request.reject()

    // Nothing is downloaded: the app keeps no files from the web.
    Connections {
        target: web.profile
        function onDownloadRequested(download) { download.cancel() }
    }
}
