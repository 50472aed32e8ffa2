pragma ComponentBehavior: Bound
import QtQuick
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
            ComponentGallery {
                anchors.fill: parent
                visible: App.gallery
                active: App.gallery
            }
        }
    }
}
