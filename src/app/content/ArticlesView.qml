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
            // This file builds components through a Loader, a StackView or a list's header
            // or footer, which Qt 6.4 refuses for components bound to the file's scope
            // (pragma ComponentBehavior: Bound); unbound, a component's reads of the ids
            // around it resolve only at run time, out of qmllint's sight.
            // qmllint disable unqualified
            content: Component {
                AdaptiveGrid {
                    id: grid
                    objectName: "articlesGrid"
                    records: feed.items
                    minCell: 320
                    // The next page once the end of the list is reached.
                    onAtYEndChanged: if (atYEnd && feed.hasMore && feed.moreError === "") feed.loadMore()
                    // A page added keeps the list where the reader is.
                    property real keptY: 0
                    onContentYChanged: if (!feed.loadingMore) keptY = contentY
                    Connections {
                        target: feed
                        function onPagingChanged() {
                            if (!feed.loadingMore)
                                Qt.callLater(() => grid.contentY = grid.keptY)
                        }
                    }
                    footer: Item {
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
                    cell: Component {
                        AbstractButton {
                            id: button
                            implicitHeight: card.implicitHeight
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: record.title
                            Accessible.onPressAction: clicked()
                            ReturnPresses.enabled: true
                            onClicked: App.router.pushKind("article", record.id)
                            opacity: down ? 0.85 : 1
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
                                        visible: record.image !== ""
                                        url: record.image
                                        fill: true
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        Layout.margins: 12
                                        spacing: 4
                                        Label {
                                            Layout.fillWidth: true
                                            text: SiteText.shown(record.date)
                                            textFormat: Text.PlainText
                                            font: AppFont.body(12, AppFont.Regular)
                                            color: Theme.palette.muted
                                            horizontalAlignment: Text.AlignLeft
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: SiteText.shown(record.title)
                                            textFormat: Text.PlainText
                                            font: AppFont.head(17, AppFont.Bold)
                                            color: Theme.palette.text
                                            horizontalAlignment: Text.AlignLeft
                                            wrapMode: Text.Wrap
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            visible: record.excerpt !== ""
                                            text: SiteText.shown(record.excerpt)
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
            // qmllint enable unqualified
        }
    }
}
