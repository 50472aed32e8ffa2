pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// The home tab: the site's home page, section by section in the site's
// order, drawn natively; the built-in home when the site cannot be read.
Item {
    id: view
    objectName: "homeView"
    property int tab

    // 0 phone, 1 tablet, 2 wide (WidthClass::Kind): a C++ singleton's enum
    // does not reach QML by name in Qt 6.4.
    readonly property int widthClass: WidthClass.of(width)
    readonly property bool phone: widthClass === 0
    readonly property bool onScreen: visible && Window.window !== null
    // Tablets and wider: the WhatsApp button floats at the bottom-leading
    // corner and every block keeps this much room from the leading edge, so
    // the button never covers text. Phones have no room to spare: there the
    // button sits in the bar.
    readonly property real whatsappClearance: phone ? 0 : 18 + 58 + 8

    HomeScreen {
        id: screen
        app: App.model
        coursesLoad.key: App.session.changes
        coursesLoad.active: view.onScreen
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.palette.page
    }

    Rectangle {
        id: bar
        objectName: "homeBar"
        width: parent.width
        height: 56
        z: 1
        color: Theme.palette.page

        Row {
            anchors.centerIn: parent
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "Logo"
                size: 34
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: App.pick("المعهد التافليني الدولي", "International Tavelin Institute")
                font: AppFont.head(16, AppFont.Bold)
                color: Theme.palette.text
                Accessible.role: Accessible.Heading
            }
        }
        // On a phone the WhatsApp button has its place here, at the leading edge.
        ToolButton {
            id: barWhatsapp
            objectName: "barWhatsappButton"
            visible: view.phone
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 40
            implicitHeight: 40
            focusPolicy: Qt.StrongFocus
            Accessible.name: App.pick("واتساب", "WhatsApp")
            Accessible.onPressAction: clicked()
            ReturnPresses.enabled: true
            onClicked: whatsapp.clicked()
            background: Rectangle {
                radius: width / 2
                color: Theme.whatsapp
                opacity: barWhatsapp.down ? 0.85 : 1
                border.width: barWhatsapp.visualFocus ? 2 : 0
                border.color: Theme.tint
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "WhatsApp"
                    size: 22
                    color: "white"
                    template: true
                    knockout: Theme.whatsapp
                }
            }
        }
        ToolButton {
            id: themeButton
            objectName: "themeButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            Accessible.name: App.pick("تبديل المظهر", "Switch theme")
            Accessible.onPressAction: clicked()
            ReturnPresses.enabled: true
            onClicked: Theme.theme = Theme.dark ? "light" : "dark"
            background: Rectangle {
                radius: Theme.palette.radiusSm
                color: themeButton.down ? Theme.palette.glass : "transparent"
                border.width: themeButton.visualFocus ? 2 : 0
                border.color: Theme.tint
            }
            contentItem: Icon {
                name: Theme.dark ? "sun.max" : "moon"
                size: 22
                color: Theme.palette.text
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.palette.line
        }
    }

    LoadView {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        load: screen.sectionsLoad
        content: ListView {
            id: column
            objectName: "homeSections"
            model: screen
            spacing: 0
            bottomMargin: view.phone ? 24 : 96
            boundsBehavior: Flickable.StopAtBounds
            // The blocks are few and tall: keep the neighbours built so a
            // fling does not rebuild carousels mid-way.
            cacheBuffer: 2000
            ScrollBar.vertical: ScrollBar {}

            delegate: Column {
                id: row
                required property string kind
                required property var section
                required property bool isStats
                width: ListView.view.width

                BoundLoader {
                    width: row.width
                    sourceComponent: {
                        switch (row.kind) {
                        case "hero": return heroBlock
                        case "stats": return statsBlock
                        case "courses": return coursesBlock
                        case "tracks": return tracksBlock
                        case "features": return featuresBlock
                        case "album": return albumBlock
                        case "library": return libraryBlock
                        case "instructors": return instructorsBlock
                        case "testimonials": return testimonialsBlock
                        case "cta": return ctaBlock
                        }
                        return null
                    }
                }
                Item {
                    width: row.width
                    visible: row.isStats && screen.continueCourse !== undefined && screen.continueCourse !== null
                    height: visible ? continueCard.implicitHeight + 24 : 0
                    ContinueCard {
                        id: continueCard
                        y: 24
                        width: Math.min(row.width - 20 - Math.max(20, view.whatsappClearance), 1180)
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.horizontalCenterOffset: Math.max(0, view.whatsappClearance - (row.width - width) / 2)
                        course: parent.visible ? screen.continueCourse : null
                    }
                }

                // The blocks, one per kind of section; each reads its row's section.
                Component {
                    id: heroBlock
                    HeroBlock {
                        clearance: view.whatsappClearance
                        title: row.section.title
                        badge: row.section.badge
                        sub: row.section.sub
                        primaryLabel: row.section.primaryLabel
                        primaryUrl: row.section.primaryUrl
                        secondaryLabel: row.section.secondaryLabel
                        secondaryUrl: row.section.secondaryUrl
                        pills: row.section.pills
                        images: row.section.images
                        emblem: row.section.emblem
                        wide: !view.phone
                    }
                }
                Component {
                    id: statsBlock
                    StatsBlock {
                        clearance: view.whatsappClearance
                        stats: row.section.stats
                        columns: view.phone ? 2 : 4
                    }
                }
                Component {
                    id: coursesBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        objectName: "coursesSection"
                        SectionHead {
                            width: block.contentWidth
                            eyebrow: row.section.eyebrow
                            parts: row.section.parts
                            intro: row.section.intro
                            action: row.section.moreUrl !== "" ? row.section.moreLabel : App.pick("كل الدورات", "All courses")
                            onActivated: App.router.showCategory(null)
                        }
                        CoursesGrid {
                            width: block.contentWidth
                            courses: (screen.coursesRevision, screen.grid(row.section.links))
                            error: screen.coursesError
                        }
                    }
                }
                Component {
                    id: tracksBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        band: true
                        SectionHead {
                            width: block.contentWidth
                            eyebrow: row.section.eyebrow
                            parts: row.section.parts
                            intro: row.section.intro
                        }
                        CardGrid {
                            id: grid
                            width: block.contentWidth
                            minColumn: 280
                            Repeater {
                                model: row.section.tracks
                                delegate: TrackCard {
                                    required property var modelData
                                    required property int index
                                    width: grid.cellWidth
                                    track: modelData
                                }
                            }
                        }
                    }
                }
                Component {
                    id: featuresBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        SectionHead {
                            width: block.contentWidth
                            eyebrow: row.section.eyebrow
                            parts: row.section.parts
                            intro: row.section.intro
                        }
                        CardGrid {
                            id: grid
                            width: block.contentWidth
                            minColumn: 260
                            Repeater {
                                model: row.section.features
                                delegate: FeatureCard {
                                    required property var modelData
                                    required property int index
                                    width: grid.cellWidth
                                    feature: modelData
                                }
                            }
                        }
                    }
                }
                Component {
                    id: albumBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        AlbumBlock {
                            width: block.contentWidth
                            title: row.section.title
                            more: row.section.moreUrl !== "" ? row.section.moreLabel : ""
                            photos: row.section.photos
                        }
                    }
                }
                Component {
                    id: libraryBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        LibraryDoor {
                            width: block.contentWidth
                            title: row.section.title
                            text: row.section.text
                            button: row.section.primaryUrl !== "" ? row.section.primaryLabel : ""
                        }
                    }
                }
                Component {
                    id: instructorsBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        band: true
                        SectionHead {
                            width: block.contentWidth
                            eyebrow: row.section.eyebrow
                            parts: row.section.parts
                            intro: row.section.intro
                            action: row.section.moreUrl !== "" ? row.section.moreLabel : ""
                            onActivated: App.router.pushKind("instructors")
                        }
                        ListView {
                            id: people
                            objectName: "homeInstructors"
                            width: block.contentWidth
                            height: contentItem.childrenRect.height
                            orientation: ListView.Horizontal
                            spacing: 14
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: row.section.people
                            delegate: InstructorCard {
                                required property var modelData
                                width: view.phone ? 200 : 220
                                member: modelData
                                behind: Theme.palette.band
                            }
                        }
                    }
                }
                Component {
                    id: testimonialsBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        band: true
                        TestimonialsBlock {
                            width: block.contentWidth
                            eyebrow: row.section.eyebrow
                            parts: row.section.parts
                            intro: row.section.intro
                            items: row.section.testimonials
                        }
                    }
                }
                Component {
                    id: ctaBlock
                    Block {
                        id: block
                        clearance: view.whatsappClearance
                        CtaBlock {
                            width: block.contentWidth
                            eyebrow: row.section.eyebrow
                            parts: row.section.parts
                            intro: row.section.intro
                            primaryLabel: row.section.primaryLabel
                            primaryUrl: row.section.primaryUrl
                            secondaryLabel: row.section.secondaryLabel
                            secondaryUrl: row.section.secondaryUrl
                        }
                    }
                }
            }
        }
    }

    // Room is left under the column (its bottom margin) and beside every
    // block (`whatsappClearance`) so this never hides content.
    AbstractButton {
        id: whatsapp
        objectName: "whatsappButton"
        visible: !view.phone
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 18
        width: 58
        height: 58
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: App.pick("واتساب", "WhatsApp")
        Accessible.onPressAction: clicked()
        ReturnPresses.enabled: true
        onClicked: App.openExternally(App.whatsapp(App.pick("السلام عليكم، أريد الاستفسار عن دورات المعهد.",
                                                            "Hello, I'd like to ask about the institute's courses.")))
        background: Item {
            Rectangle {
                x: 0
                y: 4
                width: parent.width
                height: parent.height
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.18)
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -2
                    radius: width / 2
                    color: Qt.rgba(0, 0, 0, 0.12)
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.whatsapp
                opacity: whatsapp.down ? 0.85 : 1
                border.width: whatsapp.visualFocus ? 2 : 0
                border.color: Theme.tint
            }
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "WhatsApp"
                size: 28
                color: "white"
                template: true
                knockout: Theme.whatsapp
            }
        }
    }
}
