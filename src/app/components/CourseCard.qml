import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// A course summary: picture with category and discount, title, excerpt,
// duration and rating, then the price or the progress. One button.
AbstractButton {
    id: card
    property var course // a CourseItem
    // In a grid of several columns every footer is given the height of the
    // tallest one (a struck regular price wraps to a second line), so that
    // the footers of a row line up; one column leaves it at its own.
    property real footerMinimum: 0
    readonly property real footerHeight: footer.implicitHeight
    property color behind: Theme.palette.page

    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: course.title
    Accessible.onPressAction: if (enabled) clicked()
    // Return and Enter press it too, once per key press.
    ReturnPresses.enabled: true
    implicitWidth: 340
    implicitHeight: body.implicitHeight
    padding: 0
    opacity: down ? 0.92 : 1

    background: Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: Theme.palette.radiusLg + 3
        color: "transparent"
        border.width: card.visualFocus ? 2 : 0
        border.color: Theme.tint
    }

    contentItem: SiteCard {
        id: body
        behind: card.behind
        implicitHeight: picture.height + text.implicitHeight

        Item {
            id: picture
            width: parent.width
            height: width / 1.6
            RemoteImage {
                anchors.fill: parent
                url: card.course.image
                fill: true
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.5; color: "transparent" }
                    GradientStop { position: 1.0; color: Qt.rgba(4 / 255, 24 / 255, 47 / 255, 0.7) }
                }
            }
            Rectangle {
                visible: card.course.discount !== ""
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 14
                implicitWidth: badge.implicitWidth + 24
                implicitHeight: badge.implicitHeight + 8
                radius: height / 2
                color: Theme.palette.chip
                border.width: 1
                border.color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.5)
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: SiteText.shown(card.course.discount)
                    textFormat: Text.PlainText
                    font: AppFont.head(12, AppFont.Bold)
                    color: Theme.palette.cyanText
                }
            }
            // The category on a chip of its own, as the discount: readable
            // over any picture.
            Rectangle {
                visible: card.course.category !== ""
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 14
                // The name is bounded by the picture, not by the chip that
                // takes its width from it: bounding it by the chip fed the
                // chip's width back into itself and could settle at no room
                // for the name at all (only the dot showed).
                width: category.implicitWidth + 22
                height: category.implicitHeight + 8
                radius: height / 2
                color: Theme.palette.chip
                Row {
                    id: category
                    x: 11
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 7
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6; height: 6; radius: 3
                        color: Theme.cyan
                    }
                    Text {
                        width: Math.min(implicitWidth, picture.width - 28 - 35)
                        text: SiteText.shown(card.course.category)
                        textFormat: Text.PlainText
                        font: AppFont.head(13, AppFont.Bold)
                        color: Theme.palette.cyanText
                        elide: Text.ElideRight
                    }
                }
            }
        }

        ColumnLayout {
            id: text
            y: picture.height
            x: 20
            width: parent.width - 40
            height: Math.max(implicitHeight, parent.height - picture.height)
            spacing: 10
            Item { Layout.preferredHeight: 8 } // with the spacing: 18 above the title
            Text {
                Layout.fillWidth: true
                text: SiteText.shown(card.course.title)
                textFormat: Text.PlainText
                font: AppFont.head(18, AppFont.Bold)
                color: Theme.palette.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                Layout.fillWidth: true
                visible: card.course.excerpt !== ""
                text: SiteText.shown(card.course.excerpt)
                textFormat: Text.PlainText
                font: AppFont.body(15, AppFont.Regular)
                color: Theme.palette.muted
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                Meta { icon: "clock"; text: card.course.hours }
                Stars {
                    symbols: card.course.stars
                    averageText: card.course.ratingText
                    count: card.course.ratingCount
                }
            }
            // A card in a row of taller ones keeps its footer at the bottom,
            // in line with theirs.
            Item { Layout.fillHeight: true }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.palette.line
            }
            ProgressLine {
                Layout.fillWidth: true
                visible: card.course.showsProgress
                percent: card.course.percent
                completed: card.course.completed
            }
            RowLayout {
                id: footer
                objectName: "courseCardFooter"
                Layout.fillWidth: true
                Layout.minimumHeight: card.footerMinimum
                visible: !card.course.showsProgress
                spacing: 8
                PriceBlock {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: implicitWidth
                    info: card.course.price
                    big: false
                }
                // In line with the price's first line, however many lines
                // the price takes (a struck regular price wraps).
                Row {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: Math.max(0, (priceMetrics.height - detailsMetrics.height) / 2)
                    spacing: 6
                    FontMetrics { id: priceMetrics; font: AppFont.head(21, AppFont.Bold) }
                    FontMetrics { id: detailsMetrics; font: AppFont.head(14, AppFont.Bold) }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: App.pick("التفاصيل", "Details")
                        font: AppFont.head(14, AppFont.Bold)
                        color: Theme.palette.cyanText
                    }
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.forward"
                        size: 12
                        color: Theme.palette.cyanText
                    }
                }
            }
            Item { Layout.preferredHeight: 8 }
        }
    }
}
