pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// The course cards of a courses section; while the catalogue is not there,
// a spinner, or the reason it could not be had.
Item {
    id: area
    property var courses: []
    property string error

    implicitHeight: courses.length > 0 ? grid.implicitHeight : error !== "" ? message.implicitHeight : 200

    CardGrid {
        id: grid
        objectName: "coursesGrid"
        width: area.width
        visible: area.courses.length > 0
        minColumn: 300
        Repeater {
            model: area.courses
            delegate: CourseCard {
                required property var modelData
                width: grid.cellWidth
                course: modelData
                behind: Theme.palette.page
                onClicked: App.router.pushKind("course", modelData.id)
                Accessible.onPressAction: clicked()
            }
        }
    }
    Label {
        id: message
        width: area.width
        visible: area.courses.length === 0 && area.error !== ""
        text: SiteText.shown(area.error)
        textFormat: Text.PlainText
        font: AppFont.body(16, AppFont.Regular)
        color: Theme.palette.muted
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: area.courses.length === 0 && area.error === ""
        running: visible
        palette.dark: Theme.palette.cyanText
    }
}
