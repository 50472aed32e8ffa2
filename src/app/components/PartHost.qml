import QtQuick

// Shows a view's `headerPart` or `footerPart` (by `role`) as the view's
// header or footer: the part is moved into this item, which takes its size.
// Built by the view from ListParts; see there why. A part handed from one
// view to another (the course grid's grid and list) goes to the newer host.
Item {
    id: host
    property string role
    // A header or footer sits in the view's content item.
    readonly property var view: parent ? parent.parent : null
    readonly property Item part: view ? (role === "footer" ? view.footerPart : view.headerPart) || null : null
    property Item shown: null

    width: part ? part.width : 0
    height: part ? part.height : 0

    function take() {
        if (shown && shown !== part && shown.parent === host)
            shown.parent = null
        shown = part
        if (part)
            part.parent = host
    }
    onPartChanged: take()

    // A view at its top stays there as its header takes its height (a part
    // moved in from another view, or its text wrapping anew as the width
    // arrives grows above the first row). The view nudges itself to a whole
    // pixel as the header grows: still its top.
    property bool viewAtTop: true
    property real lastY: 0
    Connections {
        target: host.role === "header" ? host.view : null
        function onContentYChanged() {
            const v = host.view
            host.viewAtTop = v.contentY <= v.originY - v.topMargin + 0.5
                             || (host.viewAtTop && Math.abs(v.contentY - host.lastY) < 1)
            host.lastY = v.contentY
        }
    }
    onHeightChanged: if (role === "header" && view && viewAtTop) view.contentY = view.originY - view.topMargin
    Component.onDestruction: if (shown && shown.parent === host) shown.parent = null
}
