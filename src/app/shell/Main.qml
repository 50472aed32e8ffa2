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

    // The desktop's habits (listed on the More screen, AppKeys.help).
    Shortcut {
        sequences: ["Back", "Alt+Left"]
        onActivated: App.router.back()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: App.router.back()
    }
    Repeater {
        model: 5
        delegate: Item {
            id: tabKey
            required property int index
            Shortcut {
                sequence: "Ctrl+" + (tabKey.index + 1)
                onActivated: App.router.tab = tabKey.index
            }
        }
    }
    Shortcut {
        sequence: "Ctrl+F"
        onActivated: {
            // The catalogue itself, with its search field.
            App.router.tab = 1
            App.router.truncate(1, 0)
            AppKeys.find()
        }
    }
    Shortcut {
        sequences: ["Ctrl+R", "F5"]
        onActivated: AppKeys.reload()
    }
}
