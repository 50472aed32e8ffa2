pragma ComponentBehavior: Bound
import QtQuick
import Tavelin

// Up to three courses from the same track, and the way to all of them.
Column {
    id: related
    required property CoursePage page
    visible: page.related.length > 0
    topPadding: 40
    spacing: 18

    SectionHead {
        width: parent.width
        eyebrow: App.pick("من نفس المسار", "From the same track")
        parts: [{ text: App.pick("دورات", "Related"), accent: 0 }, { text: App.pick("ذات صلة", "courses"), accent: 1 }]
        action: App.pick("كل دورات المسار", "All courses in this track")
        onActivated: related.page.showCourses(true)
    }

    Grid {
        id: grid
        width: parent.width
        columns: Math.max(1, Math.floor((width + 16) / (296 + 16)))
        spacing: 16
        Repeater {
            model: related.page.related
            delegate: CourseCard {
                required property var modelData
                width: (grid.width - (grid.columns - 1) * 16) / grid.columns
                course: modelData
                onClicked: related.page.openCourse(modelData.id)
            }
        }
    }
}
