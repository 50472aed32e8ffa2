pragma Singleton
import QtQuick

// A list's header and footer made of items built beside the list:
//
//     ListView {
//         id: list
//         property Item headerPart: Label { width: list.width; ... }
//         header: ListParts.header
//     }
//
// Qt 6.4's views build their header and footer components in a context of
// their own, which a component bound to its file's scope (pragma
// ComponentBehavior: Bound) refuses. These two components are unbound; the
// parts they show are plain items of the list's own file, so their reads of
// the ids around them are checked ahead of time like the rest of the file.
QtObject {
    readonly property Component header: Component { PartHost { role: "header" } }
    readonly property Component footer: Component { PartHost { role: "footer" } }
}
