import QtQuick
import QtQuick.Controls
import Tavelin

// The single window. Mirroring and the locale follow the language setting.
ApplicationWindow {
    id: window
    width: 390
    height: 844
    visible: true
    title: App.pick("معهد تافلين الدولي لعلوم الرياضة", "International Tavelin Institute for Sports Sciences")
    color: Theme.palette.page
    // qmllint disable type
    // Qt 6.4's type descriptions have no QLocale (the type of both sides).
    locale: Theme.locale
    // qmllint enable type
    LayoutMirroring.enabled: Theme.rightToLeft
    LayoutMirroring.childrenInherit: true
    palette.highlight: Theme.tint
    palette.window: Theme.palette.page
    palette.windowText: Theme.palette.text
    palette.base: Theme.palette.glass
    palette.text: Theme.palette.text
    palette.button: Theme.palette.glass
    palette.buttonText: Theme.palette.text

    ThemedRoot {
        objectName: "themedRoot"
        anchors.fill: parent
    }
}
