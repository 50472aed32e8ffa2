import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The top of the course page: where it sits in the catalogue, its pills,
// title and excerpt, the key facts and the cover or the intro video.
Column {
    id: header
    required property CoursePage page
    required property int widthClass // 0 phone, 1 tablet, 2 wide
    // Only goes from false to true: the video replaces the cover for good.
    property bool playIntro: false

    spacing: 14

    Flow {
        width: parent.width
        spacing: 0
        CrumbButton {
            text: App.pick("الرئيسية", "Home")
            onClicked: header.page.goHome()
        }
        CrumbSeparator {}
        CrumbButton {
            text: App.pick("الدورات", "Courses")
            onClicked: header.page.showCourses(false)
        }
        CrumbSeparator { visible: header.page.categoryName !== "" }
        CrumbButton {
            visible: header.page.categoryName !== ""
            text: header.page.categoryName
            onClicked: header.page.showCourses(true)
        }
    }

    FlowLayout {
        width: parent.width
        visible: header.page.categoryName !== "" || header.page.discount !== ""
        spacing: 8
        rightToLeft: Theme.rightToLeft
        Pill {
            visible: header.page.categoryName !== ""
            text: header.page.categoryName
            tone: "accent"
        }
        Pill {
            visible: header.page.discount !== ""
            text: header.page.discount
            tone: "sale"
        }
    }

    Label {
        width: parent.width
        text: SiteText.shown(header.page.title)
        textFormat: Text.PlainText
        font: AppFont.head(30, AppFont.Bold)
        color: Theme.palette.text
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
    }

    Label {
        width: parent.width
        visible: text !== ""
        text: SiteText.shown(header.page.excerpt)
        textFormat: Text.PlainText
        font: AppFont.body(16, AppFont.Regular)
        color: Theme.palette.textSoft
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        id: factsBox
        width: parent.width
        implicitHeight: facts.implicitHeight
        radius: Theme.palette.radiusMd
        color: Theme.palette.glass
        border.width: 1
        border.color: Theme.palette.line
        readonly property int perRow: header.widthClass === 0 ? 2 : Math.max(1, header.page.facts.length)

        GridLayout {
            id: facts
            width: parent.width
            columns: factsBox.perRow
            rowSpacing: 0
            columnSpacing: 0
            Repeater {
                model: header.page.facts
                delegate: Item {
                    id: fact
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: cell.implicitHeight + 28
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.value + " " + modelData.label
                    Column {
                        id: cell
                        anchors.centerIn: parent
                        width: parent.width - 12
                        spacing: 3
                        Text {
                            width: parent.width
                            text: SiteText.shown(fact.modelData.value)
                            textFormat: Text.PlainText
                            font: AppFont.head(16, AppFont.Heavy)
                            color: Theme.palette.text
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                        Text {
                            width: parent.width
                            text: SiteText.shown(fact.modelData.label)
                            textFormat: Text.PlainText
                            font: AppFont.body(12, AppFont.Regular)
                            color: Theme.palette.muted
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }

    SiteCard {
        id: media
        width: parent.width
        height: width / (header.widthClass === 0 ? 1.6 : 2.2)
        behind: Theme.palette.page

        RemoteImage {
            anchors.fill: parent
            visible: !(header.playIntro && header.page.hasIntro)
            url: header.page.image
            fill: true
        }
        // The player is heavy: made only once asked for.
        QQ.Loader {
            id: intro
            anchors.fill: parent
            active: header.playIntro && header.page.hasIntro
            source: active ? "../web/VideoBox.qml" : ""
        }
        Binding {
            target: intro.item
            when: intro.status === QQ.Loader.Ready
            property: "video"
            value: header.page.introVideo
        }
        AbstractButton {
            id: play
            objectName: "playIntro"
            anchors.centerIn: parent
            visible: !header.playIntro && header.page.introPlayable
            width: 68
            height: 68
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: App.pick("شاهد الفيديو التعريفي", "Watch the intro")
            Accessible.onPressAction: clicked()
            ReturnPresses.enabled: true
            opacity: down ? 0.85 : 1
            background: Rectangle {
                radius: width / 2
                color: Theme.cyan
                border.width: play.visualFocus ? 3 : 0
                border.color: Theme.palette.text
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "play.fill"
                    size: 26
                    color: Theme.darkPage
                }
            }
            onClicked: header.playIntro = true
        }
    }

    component CrumbButton: AbstractButton {
        id: crumb
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: clicked()
        ReturnPresses.enabled: true
        opacity: down ? 0.7 : 1
        contentItem: Text {
            text: SiteText.shown(crumb.text)
            textFormat: Text.PlainText
            font: AppFont.body(13, AppFont.Regular)
            color: Theme.palette.cyanText
        }
        background: Rectangle {
            color: "transparent"
            radius: 4
            border.width: crumb.visualFocus ? 2 : 0
            border.color: Theme.tint
        }
    }
    component CrumbSeparator: Text {
        text: "  /  "
        font: AppFont.body(13, AppFont.Regular)
        color: Theme.palette.muted
        Accessible.ignored: true
    }
}
