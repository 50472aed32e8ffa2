import QtQuick
import Tavelin

// Placeholder until this screen is built: its title and a plain note.
NotYetView {
    property var route
    property int tab
    property int index
    title: App.pick("التحقق من الشهادات", "Verify a certificate")
    onBack: App.router.truncate(tab, index - 1)
}
