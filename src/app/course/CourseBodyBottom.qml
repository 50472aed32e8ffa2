pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The body below the curriculum: who the course is for and what its
// students said.
Column {
    id: body
    required property CoursePage page

    Column {
        width: parent.width
        visible: body.page.audience.length > 0
        spacing: 8
        Label {
            width: parent.width
            topPadding: 32
            bottomPadding: 2 // with the spacing: 10 below
            text: App.pick("لمن هذه الدورة", "Who it's for")
            font: AppFont.head(23, AppFont.Bold)
            color: Theme.palette.text
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: body.page.audience
            delegate: RowLayout {
                id: audience
                required property string modelData
                width: body.width
                spacing: 10
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 9
                    implicitWidth: 6
                    implicitHeight: 6
                    radius: 3
                    color: Theme.palette.cyanText
                }
                Label {
                    Layout.fillWidth: true
                    text: SiteText.shown(audience.modelData)
                    textFormat: Text.PlainText
                    font: AppFont.body(15, AppFont.Regular)
                    color: Theme.palette.textSoft
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }

    Column {
        width: parent.width
        visible: body.page.reviews.length > 0
        AccentText {
            width: parent.width
            topPadding: 36
            bottomPadding: 16
            parts: [{ text: App.pick("آراء", "Student"), accent: 0 }, { text: App.pick("الدارسين", "reviews"), accent: 1 }]
            Accessible.role: Accessible.Heading
            Accessible.name: parts.map(p => p.text).join(" ")
        }
        Grid {
            id: reviews
            width: parent.width
            columns: Math.max(1, Math.floor((width + 14) / (280 + 14)))
            spacing: 14
            Repeater {
                model: body.page.reviews
                delegate: ReviewCard {
                    required property var modelData
                    width: (reviews.width - (reviews.columns - 1) * 14) / reviews.columns
                    stars: modelData.stars
                    text: modelData.text
                    name: modelData.name
                }
            }
        }
    }
}
