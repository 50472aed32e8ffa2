import QtQuick
import Tavelin

// Placeholder until this screen is built: its title and a plain note.
NotYetView {
    property int tab
    title: App.pick("المساعد", "Assistant")
    showNavBar: false
}
