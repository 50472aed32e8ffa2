import QtQuick
import Tavelin

// Placeholder until the in-app web page is built.
NotYetView {
    property var route
    property int tab
    property int index
    title: route ? route.title : ""
    onBack: App.router.truncate(tab, index - 1)
}
