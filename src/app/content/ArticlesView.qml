pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The site's newest articles; a card opens the article on this tab.
Rectangle {
    id: screen
    objectName: "articlesView"
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    ContentFeed {
        id: feed
        app: App.model
        kind: ContentFeed.Articles
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            Layout.fillWidth: true
            title: App.pick("المقالات", "Articles")
            onBack: App.router.truncate(screen.tab, screen.index - 1)
        }
        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: feed.load
            content: Component {
                AdaptiveGrid {
                    id: grid
                    objectName: "articlesGrid"
                    records: feed.items
                    minCell: 320
                    // The next page once the end of the list is reached.
                    onAtYEndChanged: if (grid.atYEnd && feed.hasMore && feed.moreError === "") feed.loadMore()
                    // A page added keeps the list where the reader is.
                    property real keptY: 0
                    onContentYChanged: if (!feed.loadingMore) grid.keptY = grid.contentY
                    Connections {
                        target: feed
                        function onPagingChanged() {
                            // Qt 6.4 describes Qt.callLater as a property, not a method.
                            if (!feed.loadingMore)
                                Qt.callLater(() => grid.contentY = grid.keptY) // qmllint disable type
                        }
                    }
                    property Item footerPart: Item {
                        width: grid.width - grid.leftMargin - grid.rightMargin
                        height: feed.loadingMore || feed.moreError !== "" ? 64 : 0
                        visible: height > 0
                        BusyIndicator {
                            anchors.centerIn: parent
                            running: feed.loadingMore
                            visible: running
                            Accessible.name: App.pick("بنحمّل مقالات تانية", "Loading more articles")
                        }
                        AppButton {
                            objectName: "moreArticlesRetry"
                            anchors.centerIn: parent
                            visible: !feed.loadingMore && feed.moreError !== ""
                            kind: "ghost"
                            text: App.pick("حاول تاني", "Try again")
                            Accessible.description: feed.moreError
                            onClicked: feed.loadMore()
                        }
                    }
                    footer: ListParts.footer
                    cell: Component {
                        AbstractButton {
                            id: button
                            required property var modelData
                            readonly property var record: modelData.record
                            implicitHeight: card.implicitHeight
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: button.record.title
                            Accessible.onPressAction: button.clicked()
                            ReturnPresses.enabled: true
                            onClicked: App.router.pushKind("article", button.record.id)
                            opacity: button.down ? 0.85 : 1
                            background: Rectangle {
                                anchors.fill: parent
                                anchors.margins: -3
                                radius: Theme.palette.radiusLg + 3
                                color: "transparent"
                                border.width: button.visualFocus ? 2 : 0
                                border.color: Theme.tint
                            }
                            contentItem: SiteCard {
                                id: card
                                implicitHeight: column.implicitHeight
                                ColumnLayout {
                                    id: column
                                    width: card.width
                                    spacing: 0
                                    RemoteImage {
                                        Layout.fillWidth: true
                                        Layout.preferredHeight: width * 9 / 16
                                        visible: button.record.image !== ""
                                        url: button.record.image
                                        fill: true
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        Layout.margins: 12
                                        spacing: 4
                                        Label {
                                            Layout.fillWidth: true
                                            text: SiteText.shown(button.record.date)
                                            textFormat: Text.PlainText
                                            font: AppFont.body(12, AppFont.Regular)
                                            color: Theme.palette.muted
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: SiteText.shown(button.record.title)
                                            textFormat: Text.PlainText
                                            font: AppFont.head(17, AppFont.Bold)
                                            color: Theme.palette.text
                                            horizontalAlignment: Text.AlignLeft
                                            wrapMode: Text.Wrap
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            visible: button.record.excerpt !== ""
                                            text: SiteText.shown(button.record.excerpt)
                                            textFormat: Text.PlainText
                                            font: AppFont.body(14, AppFont.Regular)
                                            color: Theme.palette.muted
                                            horizontalAlignment: Text.AlignLeft
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 3
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
