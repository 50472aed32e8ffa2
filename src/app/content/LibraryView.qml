pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The institute's library of free books, in the site's order; a book's PDF
// opens outside the app.
Rectangle {
    id: screen
    objectName: "libraryView"
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    ContentFeed {
        id: feed
        app: App.model
        kind: ContentFeed.Library
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            Layout.fillWidth: true
            title: App.pick("مكتبة المعهد", "Library")
            onBack: App.router.truncate(screen.tab, screen.index - 1)
        }
        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: feed.load
            content: Component {
                AdaptiveGrid {
                    id: grid
                    objectName: "libraryGrid"
                    records: feed.items
                    minCell: 360
                    property Item headerPart: Item {
                        width: grid.innerWidth
                        height: intro.implicitHeight + 12
                        Label {
                            id: intro
                            width: parent.width
                            text: App.pick("كتاب جديد كل أسبوع، والتحميل مجاني ومن غير تسجيل.",
                                           "A new book every week, free to download.")
                            font: AppFont.body(15, AppFont.Regular)
                            color: Theme.palette.muted
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                        }
                    }
                    header: ListParts.header
                    cell: Component {
                        SiteCard {
                            id: card
                            required property var modelData
                            readonly property var record: modelData.record
                            // Its width until the grid gives it the column's: in
                            // Arabic the cover's place follows the card's width,
                            // which so cannot follow what the card holds.
                            implicitWidth: grid.cellWidth
                            implicitHeight: Math.max(cover.height, details.implicitHeight) + 24

                            Item {
                                id: cover
                                x: Theme.rightToLeft ? card.width - 12 - width : 12
                                y: 12
                                width: 96
                                height: 128
                                RemoteImage {
                                    anchors.fill: parent
                                    url: card.record.cover
                                    fill: true
                                }
                                CornerMask {
                                    anchors.fill: parent
                                    radius: 8
                                    color: Theme.palette.card
                                }
                            }
                            ColumnLayout {
                                id: details
                                x: Theme.rightToLeft ? 12 : 12 + 96 + 12
                                y: 12
                                width: card.width - 24 - 96 - 12
                                spacing: 6
                                Label {
                                    Layout.fillWidth: true
                                    visible: card.record.featured
                                    text: App.pick("كتاب الأسبوع", "Book of the week")
                                    font: AppFont.head(13, AppFont.Bold)
                                    color: Theme.palette.cyanText
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: SiteText.shown(card.record.title)
                                    textFormat: Text.PlainText
                                    font: AppFont.head(16, AppFont.Bold)
                                    color: Theme.palette.text
                                    horizontalAlignment: Text.AlignLeft
                                    wrapMode: Text.Wrap
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: card.record.meta !== ""
                                    text: SiteText.shown(card.record.meta)
                                    textFormat: Text.PlainText
                                    font: AppFont.body(12, AppFont.Regular)
                                    color: Theme.palette.muted
                                    horizontalAlignment: Text.AlignLeft
                                    wrapMode: Text.Wrap
                                }
                                AppButton {
                                    kind: "ghost"
                                    symbol: "arrow.down.circle"
                                    text: App.pick("حمّل الكتاب", "Download")
                                    // Which book, for a screen reader among many
                                    // buttons of the same name.
                                    Accessible.description: card.record.title
                                    // Handed to the system browser or PDF reader; the app
                                    // never downloads the file itself.
                                    onClicked: App.openLink(card.record.url)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
