import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// One reason to study with the institute: picture, icon, title and text.
SiteCard {
    id: card
    property var feature // a FeatureItem
    property int index

    implicitHeight: picture.height + body.implicitHeight + 44

    RemoteImage {
        id: picture
        width: parent.width
        height: card.feature.image !== "" ? width / 1.8 : 0
        visible: card.feature.image !== ""
        url: card.feature.image
        fill: true
    }
    ColumnLayout {
        id: body
        x: 22
        y: picture.height + 22
        width: parent.width - 44
        spacing: 10
        Rectangle {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            radius: Theme.palette.radiusMd
            color: Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.12)
            border.width: 1
            border.color: Qt.rgba(Theme.turquoise.r, Theme.turquoise.g, Theme.turquoise.b, 0.35)
            Icon {
                anchors.centerIn: parent
                name: card.feature.icon
                size: 28
                color: Theme.palette.turqText
            }
        }
        Label {
            Layout.fillWidth: true
            text: SiteText.shown(card.feature.title)
            textFormat: Text.PlainText
            font: AppFont.head(18, AppFont.Bold)
            color: Theme.palette.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            Layout.fillWidth: true
            visible: text !== ""
            text: SiteText.shown(card.feature.text)
            textFormat: Text.PlainText
            font: AppFont.body(15, AppFont.Regular)
            color: Theme.palette.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
