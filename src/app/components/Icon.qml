import QtQuick
import Tavelin

// A system symbol from the icon table, tinted. Decorative: the control
// that holds it carries the accessible name.
Image {
    id: icon
    property string name
    property color color: Theme.palette.text
    property real size: 16
    // Our own two-tone artwork drawn in `color`, its detail in `knockout`.
    property bool template: false
    property color knockout: "transparent"

    function hex(c) {
        const part = (v) => ("0" + Math.round(v * 255).toString(16)).slice(-2)
        return "#" + part(c.r) + part(c.g) + part(c.b)
    }

    width: size
    height: size
    sourceSize.width: Math.ceil(size * 2)
    sourceSize.height: Math.ceil(size * 2)
    source: name === "" ? "" : "image://icon/" + name + "?color=" + encodeURIComponent(hex(color))
                               + "&rtl=" + (Theme.rightToLeft ? 1 : 0)
                               + (template ? "&template=1&knockout=" + encodeURIComponent(hex(knockout)) : "")
    opacity: color.a
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    Accessible.ignored: true
}
