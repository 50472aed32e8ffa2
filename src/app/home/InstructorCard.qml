import QtQuick
import Tavelin

// One instructor or board member: photo (a placeholder when there is none),
// name, role and a short accent bar, centred in the card look. `member` is
// a StaffItem (name, role, photo).
SiteCard {
    id: card
    property var member

    implicitWidth: 220
    implicitHeight: photo.height + column.implicitHeight + 34
    Accessible.role: Accessible.StaticText
    Accessible.name: member ? (member.role !== "" ? member.name + App.pick("، ", ", ") + member.role : member.name) : ""

    // The card's rounded corners clip the photo's top edge.
    Item {
        id: photo
        width: card.width
        height: Math.round(card.width * 0.95)
        RemoteImage {
            anchors.fill: parent
            url: card.member ? card.member.photo : ""
            fill: true
        }
        Icon {
            anchors.centerIn: parent
            visible: !card.member || card.member.photo === ""
            name: "person.crop.circle"
            size: parent.width * 0.38
            color: Theme.palette.muted
        }
    }

    Column {
        id: column
        x: 16
        y: photo.height + 16
        width: card.width - 32
        spacing: 8

        Text {
            width: parent.width
            text: SiteText.shown(card.member ? card.member.name : "")
            textFormat: Text.PlainText
            font: AppFont.head(16, AppFont.Bold)
            color: Theme.palette.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: SiteText.shown(card.member ? card.member.role : "")
            textFormat: Text.PlainText
            font: AppFont.body(13.5, AppFont.Regular)
            color: Theme.palette.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28
            height: 2
            radius: 1
            color: Theme.palette.cyanText
        }
    }
}
