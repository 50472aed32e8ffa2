pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// Anyone types a certificate number and learns whether the institute
// issued it, and to whom.
Rectangle {
    id: screen
    objectName: "verifyView"
    property var route
    property int tab
    property int index

    color: Theme.palette.page

    VerifyForm {
        id: form
        app: App.model
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        NavBar {
            Layout.fillWidth: true
            title: App.pick("التحقق من الشهادات", "Verify a certificate")
            onBack: App.router.truncate(screen.tab, screen.index - 1)
        }
        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: page.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Centered {
                id: page
                y: 20
                width: scroller.width
                maxWidth: 600

                Item {
                    width: page.contentWidth
                    implicitHeight: column.implicitHeight
                    ColumnLayout {
                        id: column
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 20
                        anchors.rightMargin: 20
                        spacing: 14

                        Label {
                            Layout.fillWidth: true
                            text: App.pick("كل شهادة صادرة من المعهد ليها رقم. اكتبه هنا علشان تتأكد إنها أصلية وتشوف بياناتها.",
                                           "Every certificate the institute issues has a number. Enter it to confirm it is genuine.")
                            font: AppFont.body(15, AppFont.Regular)
                            color: Theme.palette.text
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            TextField {
                                id: field
                                objectName: "certificateNumber"
                                Layout.fillWidth: true
                                implicitHeight: Math.max(52, contentHeight + topPadding + bottomPadding)
                                text: form.number
                                onTextEdited: form.number = text
                                placeholderText: App.pick("رقم الشهادة", "Certificate number")
                                placeholderTextColor: Theme.palette.muted
                                Accessible.name: placeholderText
                                // Numbers are Latin capitals and digits, never words.
                                inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                font: AppFont.head(16, AppFont.SemiBold)
                                color: Theme.palette.text
                                horizontalAlignment: Text.AlignLeft
                                leftPadding: 16
                                rightPadding: 16
                                focus: true
                                onAccepted: form.check()
                                background: Rectangle {
                                    radius: Theme.palette.radiusMd
                                    color: Theme.palette.card
                                    border.width: field.activeFocus ? 2 : 1
                                    border.color: field.activeFocus ? Theme.tint : Theme.palette.line
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: App.pick("حروف إنجليزية وأرقام وشرطة فقط", "Latin letters, digits and dashes only")
                                font: AppFont.body(13, AppFont.Regular)
                                color: Theme.palette.muted
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                        }

                        AppButton {
                            id: verifyButton
                            objectName: "verifyButton"
                            Layout.fillWidth: true
                            kind: "primary"
                            full: true
                            text: form.busy ? "" : App.pick("تحقّق", "Verify")
                            Accessible.name: App.pick("تحقّق", "Verify")
                            enabled: form.valid && !form.busy
                            onClicked: form.check()
                            BusyIndicator {
                                anchors.centerIn: parent
                                width: 28
                                height: 28
                                running: form.busy
                                visible: running
                                palette.dark: Theme.palette.buttonText
                            }
                        }

                        Label {
                            objectName: "verifyError"
                            Layout.fillWidth: true
                            visible: form.error !== ""
                            text: SiteText.shown(form.error)
                            textFormat: Text.PlainText
                            font: AppFont.body(15, AppFont.Regular)
                            color: Theme.palette.text
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                        }

                        RowLayout {
                            objectName: "notFound"
                            Layout.fillWidth: true
                            visible: form.outcome === VerifyForm.NotFound
                            spacing: 8
                            Icon {
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 2
                                name: "exclamationmark.circle"
                                size: 18
                                color: Theme.palette.sale
                            }
                            Label {
                                Layout.fillWidth: true
                                text: SiteText.shown(form.notFoundText)
                                textFormat: Text.PlainText
                                font: AppFont.body(15, AppFont.Regular)
                                color: Theme.palette.text
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                            }
                        }

                        SiteCard {
                            objectName: "certificateCard"
                            Layout.fillWidth: true
                            visible: form.outcome === VerifyForm.Found
                            implicitHeight: found.implicitHeight + 36

                            ColumnLayout {
                                id: found
                                x: 18
                                y: 18
                                width: parent.width - 36
                                spacing: 12
                                RowLayout {
                                    spacing: 8
                                    Icon {
                                        name: "checkmark.seal.fill"
                                        size: 20
                                        color: Theme.palette.turqText
                                    }
                                    Label {
                                        text: App.pick("شهادة موثّقة", "Verified certificate")
                                        font: AppFont.head(16, AppFont.Bold)
                                        color: Theme.palette.turqText
                                    }
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: 1
                                    color: Theme.palette.line
                                }
                                Repeater {
                                    model: form.rows
                                    delegate: RowLayout {
                                        id: detail
                                        required property var modelData
                                        Layout.fillWidth: true
                                        spacing: 8
                                        Label {
                                            Layout.preferredWidth: 130
                                            Layout.alignment: Qt.AlignTop
                                            text: SiteText.shown(detail.modelData.label)
                                            textFormat: Text.PlainText
                                            font: AppFont.body(15, AppFont.Regular)
                                            color: Theme.palette.muted
                                            horizontalAlignment: Text.AlignLeft
                                            wrapMode: Text.Wrap
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            Layout.alignment: Qt.AlignTop
                                            text: SiteText.shown(detail.modelData.value)
                                            textFormat: Text.PlainText
                                            font: AppFont.head(16, AppFont.Bold)
                                            color: Theme.palette.text
                                            horizontalAlignment: Text.AlignLeft
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: form.statement !== ""
                                    text: SiteText.shown(form.statement)
                                    textFormat: Text.PlainText
                                    font: AppFont.body(15, AppFont.Regular)
                                    color: Theme.palette.textSoft
                                    horizontalAlignment: Text.AlignLeft
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
