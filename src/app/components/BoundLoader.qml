import QtQuick

// One instance of `sourceComponent` while `active`, sized as a Loader sizes
// its item: to this item when it is given a size, else this item takes the
// instance's implicit size. Unlike Qt's Loader it builds components bound to
// their file's scope (pragma ComponentBehavior: Bound), whose reads of the
// ids around them are checked ahead of time; Qt 6.4's Loader refuses those.
// A new component replaces the instance; a new `active` makes or drops it.
FocusScope {
    id: holder
    property Component sourceComponent
    property bool active: true
    // The instance, null while there is none.
    readonly property Item item: built

    property Item built: null

    implicitWidth: built ? built.implicitWidth : 0
    implicitHeight: built ? built.implicitHeight : 0

    Repeater {
        model: holder.active && holder.sourceComponent ? 1 : 0
        delegate: holder.sourceComponent
        onItemAdded: (index, made) => {
            made.width = Qt.binding(() => holder.width)
            made.height = Qt.binding(() => holder.height)
            holder.built = made
        }
        onItemRemoved: (index, made) => {
            if (holder.built === made)
                holder.built = null
        }
    }
}
