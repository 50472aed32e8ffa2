pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// One article: picture, title, date and the body as styled text. Opened
// from the list it needs no request of its own.
Rectangle {
    id: screen
    objectName: "articleView"
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    ContentFeed {
        id: feed
        app: App.model
        kind: ContentFeed.Article
        // A 64-bit integer: Qt 6.4's type descriptions have no qlonglong.
        articleId: screen.route ? screen.route.id : 0 // qmllint disable type
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            id: bar
            Layout.fillWidth: true
            title: App.pick("المقالات", "Articles")
            onBack: App.router.truncate(screen.tab, screen.index - 1)

            ToolButton {
                id: share
                objectName: "shareArticle"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                visible: feed.load.status === LoadState.Ready && feed.post.shareable
                focusPolicy: Qt.StrongFocus
                Accessible.name: App.pick("مشاركة", "Share")
                Accessible.onPressAction: clicked()
                ReturnPresses.enabled: true
                onClicked: shareMenu.popup(share, 0, share.height)
                background: Rectangle {
                    radius: Theme.palette.radiusSm
                    color: share.down ? Theme.palette.glass : "transparent"
                    border.width: share.visualFocus ? 2 : 0
                    border.color: Theme.tint
                }
                // The icon at its own size, as on the course page: as the
                // content item itself it was stretched to the whole button.
                implicitWidth: 44
                implicitHeight: 44
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "square.and.arrow.up"
                        size: 20
                        color: Theme.tint
                    }
                }
                // Without a system share sheet, the link is offered to copy or
                // to open in the browser.
                Menu {
                    id: shareMenu
                    MenuItem {
                        text: App.pick("انسخ الرابط", "Copy link")
                        onTriggered: App.copyText(feed.post.link)
                    }
                    MenuItem {
                        text: App.pick("افتح في المتصفح", "Open in the browser")
                        onTriggered: App.openLink(feed.post.link)
                    }
                }
            }
        }
        LoadView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            load: feed.load
            content: Component {
                Flickable {
                    id: scroller
                    objectName: "articleBody"
                    clip: true
                    contentWidth: width
                    contentHeight: page.implicitHeight + 32
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}

                    Centered {
                        id: page
                        y: 16
                        width: scroller.width
                        maxWidth: 860

                        Item {
                            width: page.contentWidth
                            implicitHeight: body.implicitHeight
                        ColumnLayout {
                            id: body
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            spacing: 10
                            Item {
                                Layout.fillWidth: true
                                Layout.preferredHeight: width * 9 / 16
                                visible: feed.post.image !== ""
                                RemoteImage {
                                    anchors.fill: parent
                                    url: feed.post.image
                                    fill: true
                                }
                                CornerMask {
                                    anchors.fill: parent
                                    radius: Theme.palette.radiusMd
                                    color: Theme.palette.page
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: SiteText.shown(feed.post.title)
                                textFormat: Text.PlainText
                                font: AppFont.head(23, AppFont.Bold)
                                color: Theme.palette.text
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                            Label {
                                Layout.fillWidth: true
                                text: SiteText.shown(feed.post.date)
                                textFormat: Text.PlainText
                                font: AppFont.body(13, AppFont.Regular)
                                color: Theme.palette.muted
                                horizontalAlignment: Text.AlignLeft
                            }
                            // The body with its pictures in place.
                            Repeater {
                                model: feed.post.passwordProtected ? [] : feed.post.bodyPieces
                                delegate: BoundLoader {
                                    id: piece
                                    required property var modelData
                                    Layout.fillWidth: true
                                    sourceComponent: piece.modelData.kind === "picture" ? pictureKind : textKind
                                    Component {
                                        id: textKind
                                        HTMLText {
                                            html: piece.modelData.html
                                        }
                                    }
                                    Component {
                                        id: pictureKind
                                        ArticlePicture {
                                            url: piece.modelData.url
                                            alt: piece.modelData.alt
                                            givenWidth: piece.modelData.width
                                            givenHeight: piece.modelData.height
                                            viewport: scroller
                                        }
                                    }
                                }
                            }
                            // The site sends no body for an article behind a
                            // password: it is read on the website.
                            ColumnLayout {
                                objectName: "protectedArticle"
                                Layout.fillWidth: true
                                Layout.topMargin: 8
                                visible: feed.post.passwordProtected
                                spacing: 14
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 10
                                    Icon {
                                        Layout.alignment: Qt.AlignTop
                                        name: "lock"
                                        size: 20
                                        color: Theme.palette.muted
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: App.pick("المقال ده محمي بكلمة سر. افتحه على الموقع.",
                                                       "This article is protected by a password. Open it on the website.")
                                        font: AppFont.body(16, AppFont.Regular)
                                        color: Theme.palette.textSoft
                                        horizontalAlignment: Text.AlignLeft
                                        wrapMode: Text.Wrap
                                    }
                                }
                                AppButton {
                                    objectName: "openProtectedArticle"
                                    kind: "ghost"
                                    symbol: "safari"
                                    text: App.pick("افتحه على الموقع", "Open on the website")
                                    enabled: feed.post.link !== ""
                                    onClicked: App.router.pushWeb(feed.post.link, feed.post.title, false)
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
