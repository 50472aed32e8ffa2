pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// The More tab: the account, the institute's services and pages, the
// contact channels, the settings and the version.
Rectangle {
    id: screen
    property int tab

    color: Theme.palette.page

    MoreMenu {
        id: menu
        app: App.model
        router: App.router.core
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        // A tab root: the title without a back button.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 52
            color: Theme.palette.page
            Label {
                anchors.centerIn: parent
                text: App.pick("المزيد", "More")
                font: AppFont.head(16, AppFont.Bold)
                color: Theme.palette.text
                Accessible.role: Accessible.Heading
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.palette.line
            }
        }

        Flickable {
            id: scroller
            objectName: "moreList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: page.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Centered {
                id: page
                width: scroller.width
                maxWidth: 760

                // Profile card, inset 16.
                Item {
                    width: page.contentWidth
                    implicitHeight: card.implicitHeight + 32
                    Rectangle {
                        id: card
                        objectName: "profileCard"
                        x: 16
                        y: 16
                        width: parent.width - 32
                        implicitHeight: menu.signedIn ? signedInRow.implicitHeight + 32 : signedOutColumn.implicitHeight + 32
                        radius: Theme.palette.radiusLg
                        color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.10)
                        border.width: 1
                        border.color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.30)

                        RowLayout {
                            id: signedInRow
                            visible: menu.signedIn
                            anchors.fill: parent
                            anchors.margins: 16
                            spacing: 12
                            Item {
                                implicitWidth: 56
                                implicitHeight: 56
                                RemoteImage {
                                    anchors.fill: parent
                                    url: menu.avatar
                                    fill: true
                                }
                                CornerMask {
                                    anchors.fill: parent
                                    radius: 28
                                    color: Qt.tint(Theme.palette.page, Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.10))
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    objectName: "profileName"
                                    Layout.fillWidth: true
                                    text: SiteText.shown(menu.name)
                                    textFormat: Text.PlainText
                                    font: AppFont.head(17, AppFont.Bold)
                                    color: Theme.palette.text
                                    horizontalAlignment: Text.AlignLeft
                                    elide: Text.ElideRight
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: SiteText.shown(menu.email)
                                    textFormat: Text.PlainText
                                    font: AppFont.body(13, AppFont.Regular)
                                    color: Theme.palette.muted
                                    horizontalAlignment: Text.AlignLeft
                                    elide: Text.ElideRight
                                }
                            }
                            AbstractButton {
                                id: cardSignOut
                                objectName: "cardSignOut"
                                text: App.pick("خروج", "Sign out")
                                focusPolicy: Qt.StrongFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: text
                                Accessible.onPressAction: clicked()
                                ReturnPresses.enabled: true
                                onClicked: menu.signOut()
                                padding: 6
                                opacity: down ? 0.85 : 1
                                contentItem: Text {
                                    text: SiteText.shown(cardSignOut.text)
                                    textFormat: Text.PlainText
                                    font: AppFont.head(14, AppFont.Bold)
                                    color: Theme.palette.cyanText
                                }
                                background: Rectangle {
                                    radius: Theme.palette.radiusSm
                                    color: "transparent"
                                    border.width: cardSignOut.visualFocus ? 2 : 0
                                    border.color: Theme.tint
                                }
                            }
                        }

                        ColumnLayout {
                            id: signedOutColumn
                            visible: !menu.signedIn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 16
                            spacing: 10
                            Label {
                                Layout.fillWidth: true
                                text: App.pick("ادخل بحسابك", "Sign in to your account")
                                font: AppFont.head(17, AppFont.Bold)
                                color: Theme.palette.text
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                            Label {
                                Layout.fillWidth: true
                                text: App.pick("علشان تتابع دروسك واختباراتك وشهاداتك.",
                                               "To follow your lessons, quizzes and certificates.")
                                font: AppFont.body(14, AppFont.Regular)
                                color: Theme.palette.textSoft
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                            RowLayout {
                                spacing: 8
                                AppButton {
                                    objectName: "signInButton"
                                    kind: "primary"
                                    text: App.pick("تسجيل الدخول", "Sign in")
                                    onClicked: menu.activate("login")
                                }
                                AppButton {
                                    objectName: "registerButton"
                                    kind: "ghost"
                                    text: App.pick("حساب جديد", "New account")
                                    onClicked: menu.activate("register")
                                }
                            }
                        }
                    }
                }

                Repeater {
                    model: menu.sections
                    delegate: Column {
                        id: section
                        required property var modelData
                        width: page.contentWidth

                        // Section heading: a cyan bar and the title.
                        Item {
                            width: parent.width
                            implicitHeight: heading.implicitHeight + 18 + 6
                            RowLayout {
                                id: heading
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 16
                                anchors.rightMargin: 16
                                y: 18
                                spacing: 10
                                Rectangle {
                                    implicitWidth: 4
                                    implicitHeight: 20
                                    radius: 2
                                    color: Theme.cyan
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: SiteText.shown(section.modelData.title)
                                    textFormat: Text.PlainText
                                    font: AppFont.head(17, AppFont.Bold)
                                    color: Theme.palette.text
                                    horizontalAlignment: Text.AlignLeft
                                    Accessible.role: Accessible.Heading
                                }
                            }
                        }

                        Repeater {
                            model: section.modelData.rows
                            delegate: AbstractButton {
                                id: row
                                required property var modelData
                                readonly property string rowId: modelData.id
                                readonly property string detail: rowId === "language" ? menu.languageDetail(Theme.lang)
                                                               : rowId === "appearance" ? menu.appearanceDetail(Theme.theme)
                                                               : modelData.detail
                                objectName: "moreRow_" + rowId
                                width: section.width
                                visible: rowId !== "signOut" || menu.signedIn
                                height: visible ? implicitHeight : 0
                                text: modelData.title
                                focusPolicy: Qt.StrongFocus
                                Accessible.role: rowId === "language" || rowId === "appearance" ? Accessible.ButtonMenu : Accessible.Button
                                Accessible.name: text
                                Accessible.description: detail
                                Accessible.onPressAction: clicked()
                                ReturnPresses.enabled: true
                                onClicked: {
                                    if (rowId === "language")
                                        languageMenu.popup(row, 16, row.height)
                                    else if (rowId === "appearance")
                                        appearanceMenu.popup(row, 16, row.height)
                                    else
                                        menu.activate(rowId)
                                }

                                background: Rectangle {
                                    color: row.down ? Theme.palette.glass : "transparent"
                                    border.width: row.visualFocus ? 2 : 0
                                    border.color: Theme.tint
                                    radius: Theme.palette.radiusSm
                                }
                                contentItem: Item {
                                    implicitHeight: label.implicitHeight + 16
                                    RowLayout {
                                        id: label
                                        anchors.left: parent.left
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        anchors.leftMargin: 16
                                        anchors.rightMargin: 16
                                        spacing: 12
                                        Rectangle {
                                            implicitWidth: 40
                                            implicitHeight: 40
                                            radius: 12
                                            color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.12)
                                            Icon {
                                                anchors.centerIn: parent
                                                name: row.modelData.icon
                                                size: 17
                                                color: Theme.palette.cyanText
                                            }
                                        }
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 1
                                            Label {
                                                Layout.fillWidth: true
                                                text: SiteText.shown(row.text)
                                                textFormat: Text.PlainText
                                                font: AppFont.head(15, AppFont.SemiBold)
                                                color: Theme.palette.text
                                                horizontalAlignment: Text.AlignLeft
                                                elide: Text.ElideRight
                                            }
                                            Label {
                                                Layout.fillWidth: true
                                                visible: row.detail !== ""
                                                // A left-to-right mark first: phone numbers and
                                                // addresses keep their order in the Arabic layout.
                                                text: "\u200E" + row.detail
                                                font: AppFont.body(13, AppFont.Regular)
                                                color: Theme.palette.muted
                                                horizontalAlignment: Text.AlignLeft
                                                elide: Text.ElideRight
                                            }
                                        }
                                        Icon {
                                            name: "chevron.forward"
                                            size: 13
                                            color: Theme.palette.muted
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // The keyboard's shortcuts (AppKeys.help), for a desktop or a
                // phone with a keyboard.
                Column {
                    id: keysHelp
                    objectName: "keyboardHelp"
                    width: page.contentWidth
                    readonly property var rows: AppKeys.help()

                    Item {
                        width: parent.width
                        implicitHeight: keysHeading.implicitHeight + 18 + 6
                        RowLayout {
                            id: keysHeading
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            y: 18
                            spacing: 10
                            Rectangle {
                                implicitWidth: 4
                                implicitHeight: 20
                                radius: 2
                                color: Theme.cyan
                            }
                            Label {
                                Layout.fillWidth: true
                                text: App.pick("اختصارات لوحة المفاتيح", "Keyboard shortcuts")
                                font: AppFont.head(17, AppFont.Bold)
                                color: Theme.palette.text
                                horizontalAlignment: Text.AlignLeft
                                Accessible.role: Accessible.Heading
                            }
                        }
                    }

                    Repeater {
                        model: keysHelp.rows
                        delegate: Item {
                            id: keyRow
                            required property var modelData
                            width: keysHelp.width
                            implicitHeight: Math.max(keyCap.implicitHeight, keyAction.implicitHeight) + 14
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.keys + ": " + modelData.action

                            Rectangle {
                                id: keyCap
                                anchors.left: parent.left
                                anchors.leftMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                implicitWidth: Math.max(keyText.implicitWidth + 20, 64)
                                implicitHeight: keyText.implicitHeight + 8
                                width: implicitWidth
                                height: implicitHeight
                                radius: 8
                                color: Theme.palette.glass
                                border.width: 1
                                border.color: Theme.palette.line
                                Label {
                                    id: keyText
                                    anchors.centerIn: parent
                                    // Keys read left to right in both languages.
                                    text: "\u200E" + keyRow.modelData.keys
                                    font: AppFont.body(13, AppFont.SemiBold)
                                    color: Theme.palette.text
                                    Accessible.ignored: true
                                }
                            }
                            Label {
                                id: keyAction
                                anchors.left: keyCap.right
                                anchors.right: parent.right
                                anchors.leftMargin: 12
                                anchors.rightMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: keyRow.modelData.action
                                font: AppFont.body(14, AppFont.Regular)
                                color: Theme.palette.muted
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                                Accessible.ignored: true
                            }
                        }
                    }
                }

                Label {
                    objectName: "versionLine"
                    x: 16
                    width: page.contentWidth - 32
                    topPadding: 16
                    bottomPadding: 16
                    text: SiteText.shown(menu.version)
                    textFormat: Text.PlainText
                    font: AppFont.body(12, AppFont.Regular)
                    color: Theme.palette.muted
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    // Each entry is written through the menu object, after the menu has
    // closed: a new language rebuilds this whole screen.
    Menu {
        id: languageMenu
        objectName: "languageMenu"
        MenuItem {
            objectName: "language_ar"
            text: menu.languageChoices()[0].label
            onTriggered: menu.choose(Theme, "lang", menu.languageChoices()[0].value)
        }
        MenuItem {
            objectName: "language_en"
            text: menu.languageChoices()[1].label
            onTriggered: menu.choose(Theme, "lang", menu.languageChoices()[1].value)
        }
    }
    Menu {
        id: appearanceMenu
        objectName: "appearanceMenu"
        MenuItem {
            objectName: "appearance_dark"
            text: menu.appearanceChoices()[0].label
            onTriggered: menu.choose(Theme, "theme", menu.appearanceChoices()[0].value)
        }
        MenuItem {
            objectName: "appearance_light"
            text: menu.appearanceChoices()[1].label
            onTriggered: menu.choose(Theme, "theme", menu.appearanceChoices()[1].value)
        }
        MenuItem {
            objectName: "appearance_system"
            text: menu.appearanceChoices()[2].label
            onTriggered: menu.choose(Theme, "theme", menu.appearanceChoices()[2].value)
        }
    }
}
