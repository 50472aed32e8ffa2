import QtQuick
import Tavelin

// One instructor (a staff member record: name, role, image, ...). Placeholder.
Item {
    property var member
    implicitHeight: 120
}
