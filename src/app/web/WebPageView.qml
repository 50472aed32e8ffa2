import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The screen of a web route: the site's page in the in-app browser, signed in
// to the site when the route asks for it and the user is signed in. The bar
// reloads the page or opens it (its own address) in the system browser.
Rectangle {
    id: screen
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    WebPage {
        id: page
        app: App.model
        url: screen.route ? screen.route.url : ""
        signedIn: screen.route ? screen.route.signedIn : false
        // The page is loaded by its URL, so that the web engine's module is imported
        // only when it is shown: its type is unknown here.
        pageLoading: browser.item ? browser.item.loading : false // qmllint disable type
    }
    Component.onCompleted: page.prepare()

    property int reload: 0
    // F5 reloads the page on screen (another tab's or a covered one is not visible).
    Connections {
        target: AppKeys
        function onReloadRequested() {
            if (screen.visible)
                screen.reload += 1
        }
    }
    readonly property real progress: browser.item ? browser.item.progress : 0 // qmllint disable type

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            // A page away from the site shows its host instead of the link's label.
            title: WebRules.barTitle(screen.route ? screen.route.title : "",
                                     browser.item ? browser.item.pageUrl : "") // qmllint disable type
            onBack: App.router.truncate(screen.tab, screen.index - 1)
            actions: [
                NavBarButton {
                    objectName: "reloadButton"
                    symbol: "arrow.clockwise"
                    text: App.pick("إعادة تحميل الصفحة", "Reload")
                    onClicked: screen.reload += 1
                },
                NavBarButton {
                    objectName: "openInBrowserButton"
                    symbol: "safari"
                    text: App.pick("افتح في المتصفح", "Open in browser")
                    onClicked: page.openInBrowser()
                }
            ]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ProgressBar {
                id: bar
                objectName: "pageProgress"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                z: 1
                visible: screen.progress > 0 && screen.progress < 1
                from: 0
                to: 1
                value: screen.progress
                Accessible.name: App.pick("جاري تحميل الصفحة", "Loading the page")
                background: Item { implicitHeight: 3 }
                contentItem: Item {
                    implicitHeight: 3
                    // Anchored to the leading edge: it fills in the reading direction.
                    Rectangle {
                        anchors.left: parent.left
                        width: bar.position * parent.width
                        height: parent.height
                        color: Theme.cyan
                    }
                }
            }

            ErrorView {
                anchors.fill: parent
                visible: page.load.status === LoadState.Failed
                message: page.load.error
                onRetry: page.load.retry()
            }

            BusyIndicator {
                anchors.centerIn: parent
                running: page.load.status === LoadState.Loading
                visible: running
                palette.dark: Theme.palette.cyanText
            }

            QQ.Loader {
                id: browser
                anchors.fill: parent
                active: page.load.status === LoadState.Ready
                source: active ? WebProfile.view("BrowserView.qml") : ""
                onLoaded: {
                    item.reload = Qt.binding(() => screen.reload)
                    item.url = page.start
                }
            }
        }
    }
}
