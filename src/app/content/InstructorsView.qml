import QtQuick
import Tavelin

// Placeholder until this screen is built: its title and a plain note.
NotYetView {
    property var route
    property int tab
    property int index
    title: App.pick("المدربون", "Instructors")
    onBack: App.router.truncate(tab, index - 1)
}
