import QtQuick
import Tavelin

// Site HTML shown as styled text. Placeholder: the empty 20-point box.
Item {
    property string html
    implicitHeight: 20
}
