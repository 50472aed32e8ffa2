pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Tavelin

// Everything below is identified by the language: a change of language
// throws the whole tree away and builds it again, so every screen reloads
// in the new language with fresh state. The model and the router live in
// C++ above it and survive.
Item {
    id: root

    Repeater {
        model: [Theme.lang]
        delegate: Item {
            objectName: "languageTree"
            width: root.width
            height: root.height
            LayoutMirroring.enabled: Theme.rightToLeft
            LayoutMirroring.childrenInherit: true

            RootView {
                anchors.fill: parent
                visible: !App.gallery
                enabled: visible
            }
            // Built only when asked for (tavelin --gallery): it holds every
            // component in every state, far more than a first frame needs.
            QQ.Loader {
                anchors.fill: parent
                active: App.gallery
                source: "../components/ComponentGallery.qml"
                onLoaded: (item as ComponentGallery).active = true
            }
        }
    }
}
