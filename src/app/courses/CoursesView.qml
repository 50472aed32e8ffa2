pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The courses tab's root: the whole catalogue as a grid of course cards,
// narrowed by a search and one category, then the help band. The grid is the
// page's one scrolling list, so cards are made only as they scroll in.
Rectangle {
    id: view
    property int tab
    color: Theme.palette.page

    CatalogueModel {
        id: catalogueModel
        app: App.model
        router: App.router.core
        category: App.router.coursesCategory
    }
    // The list carries per-user fields: a sign-in or sign-out loads it again.
    Binding {
        target: catalogueModel.load
        property: "key"
        value: App.session.changes
    }

    // The categories are asked for again every time the screen shows.
    function follow() {
        if (visible && Window.window !== null)
            catalogueModel.refreshCategories()
        else
            catalogueModel.cancelCategories()
    }
    onVisibleChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: catalogueModel.cancelCategories()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NavBar {
            Layout.fillWidth: true
            title: App.pick("الدورات والدبلومات", "Courses & diplomas")
            backVisible: false
        }

        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: catalogueModel.load
            content: Component {
                // Columns of at least 300 points in a column of at most 1180
                // inset 20 at the sides; on a phone, a list.
                CourseGrid {
                    id: catalogueArea
                    viewName: "catalogueGrid"
                    model: catalogueModel
                    tallest: catalogueModel.tallestCard()
                    inset: 20
                    widest: 1180 - 40
                    // Pull to refresh: the list only, silently over the shown cards.
                    onRefreshRequested: catalogueModel.load.refresh()

                    headerPart: Item {
                        width: catalogueArea.width
                        height: head.implicitHeight
                        Column {
                            id: head
                            width: catalogueArea.inner
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 16
                            topPadding: 8
                            bottomPadding: 16

                            SectionHead {
                                width: parent.width
                                eyebrow: App.pick("الكتالوج الكامل", "The full catalogue")
                                parts: [{ text: App.pick("الدورات", "Courses &"), accent: 0 },
                                        { text: App.pick("والدبلومات", "Diplomas"), accent: 1 }]
                                intro: App.pick("اختر المسار الذي يناسب تخصصك — الطب الرياضي، أو تدريب كرة القدم، أو اللياقة البدنية والإعداد البدني. كل دورة تنتهي بشهادة من المعهد يمكن التحقق من صحتها إلكترونياً.",
                                                "Programmes across sports medicine, football coaching and analysis, and physical preparation. Each ends in a certificate from the institute that can be verified online.")
                            }

                            Rectangle {
                                width: parent.width
                                height: 50
                                radius: height / 2
                                color: Theme.palette.glass
                                border.width: search.activeFocus ? 2 : 1
                                border.color: search.activeFocus ? Theme.tint : Theme.palette.line

                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: 16
                                    anchors.rightMargin: 16
                                    spacing: 10
                                    Icon {
                                        Layout.preferredWidth: 18
                                        Layout.preferredHeight: 18
                                        name: "magnifyingglass"
                                        size: 18
                                        color: Theme.palette.muted
                                    }
                                    TextField {
                                        id: search
                                        objectName: "catalogueSearch"
                                        Layout.fillWidth: true
                                        text: catalogueModel.query
                                        placeholderText: App.pick("ابحث باسم الدورة", "Search by course name")
                                        placeholderTextColor: Theme.palette.muted
                                        color: Theme.palette.text
                                        font: AppFont.body(16, AppFont.Regular)
                                        horizontalAlignment: TextInput.AlignLeft // the leading edge: mirrored in Arabic
                                        background: null
                                        leftPadding: 0
                                        rightPadding: 0
                                        inputMethodHints: Qt.ImhNoPredictiveText
                                        Accessible.name: placeholderText
                                        onTextEdited: catalogueModel.query = text
                                        // Ctrl+F lands here, also when it built this screen.
                                        Component.onCompleted: if (AppKeys.takeFind()) forceActiveFocus()
                                        Connections {
                                            target: AppKeys
                                            function onFindRequested() {
                                                if (AppKeys.takeFind())
                                                    search.forceActiveFocus()
                                            }
                                        }
                                    }
                                    ToolButton {
                                        id: clearSearch
                                        objectName: "clearSearch"
                                        visible: catalogueModel.query !== ""
                                        focusPolicy: Qt.StrongFocus
                                        Accessible.name: App.pick("امسح البحث", "Clear search")
                                        Accessible.onPressAction: clicked()
                                        ReturnPresses.enabled: true
                                        implicitWidth: 32
                                        implicitHeight: 32
                                        background: Rectangle {
                                            radius: height / 2
                                            color: "transparent"
                                            border.width: clearSearch.visualFocus ? 2 : 0
                                            border.color: Theme.tint
                                        }
                                        contentItem: Item {
                                            Icon {
                                                anchors.centerIn: parent
                                                name: "xmark.circle.fill"
                                                size: 18
                                                color: Theme.palette.muted
                                            }
                                        }
                                        onClicked: {
                                            catalogueModel.query = ""
                                            search.text = ""
                                            search.forceActiveFocus()
                                        }
                                    }
                                }
                            }

                            ListView {
                                id: pills
                                objectName: "categoryPills"
                                width: parent.width
                                height: 40
                                orientation: ListView.Horizontal
                                spacing: 10
                                clip: true
                                boundsBehavior: Flickable.StopAtBounds
                                model: catalogueModel.pills
                                delegate: FilterPillButton {
                                    required property var modelData
                                    label: modelData.label
                                    count: modelData.count
                                    active: modelData.active
                                    pillId: modelData.id
                                    required property int index
                                    onClicked: catalogueModel.choosePill(modelData.id)
                                    onActiveFocusChanged: if (activeFocus) pills.positionViewAtIndex(index, ListView.Contain)
                                }
                            }

                            Text {
                                objectName: "countLine"
                                width: parent.width
                                textFormat: Text.StyledText
                                // countLine reads the two numbers in C++, out of the binding's sight:
                                // named here, they make the line follow them (bare reads of them are
                                // left out of the compiled binding).
                                text: catalogueModel.shownCount <= catalogueModel.totalCount
                                      ? catalogueModel.countLine(Theme.palette.cyanText) : ""
                                font: AppFont.body(15, AppFont.Regular)
                                color: Theme.palette.text
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: SpokenText.of(text)
                            }
                        }
                    }

                    footerPart: Column {
                        width: catalogueArea.width
                        EmptyStateView {
                            objectName: "noMatch"
                            visible: catalogueModel.shownCount === 0
                            width: catalogueArea.inner
                            anchors.horizontalCenter: parent.horizontalCenter
                            height: visible ? 260 : 0
                            icon: "magnifyingglass"
                            text: App.pick("مفيش دورات بالشكل ده.", "No courses match.")
                        }
                        Item { width: 1; height: 36 - (catalogueModel.shownCount === 0 ? 0 : 16) }
                        HelpBand {
                            width: catalogueArea.width
                            catalogue: catalogueModel
                        }
                    }
                }
            }
        }
    }
}
