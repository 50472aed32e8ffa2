import QtQuick
import QtQuick.Layouts
import Tavelin

// One student's review: stars, the text, and who wrote it (and on which
// course, when known).
SiteCard {
    id: card
    property int stars: 0
    property string text
    property string name
    property string course

    implicitHeight: column.implicitHeight + 36

    ColumnLayout {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 10
        Row {
            spacing: 2
            Repeater {
                model: CardRules.reviewStars(card.stars)
                delegate: Icon { name: "star.fill"; size: 13; color: Theme.palette.turqText }
            }
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: SiteText.shown(card.text)
            textFormat: Text.PlainText
            font: AppFont.body(15, AppFont.Regular)
            color: Theme.palette.textSoft
            wrapMode: Text.Wrap
            maximumLineCount: 6
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            spacing: 10
            Rectangle {
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, 0.15)
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.centerIn: parent
                    text: SiteText.shown(card.name.length > 0 ? String.fromCodePoint(card.name.codePointAt(0)) : "")
                    textFormat: Text.PlainText
                    font: AppFont.head(15, AppFont.Bold)
                    color: Theme.palette.cyanText
                }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    text: SiteText.shown(card.name)
                    textFormat: Text.PlainText
                    font: AppFont.head(15, AppFont.Bold)
                    color: Theme.palette.text
                }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    visible: card.course !== ""
                    text: SiteText.shown(card.course)
                    textFormat: Text.PlainText
                    font: AppFont.body(13, AppFont.Regular)
                    color: Theme.palette.cyanText
                }
            }
        }
    }
}
