import QtQuick
import Tavelin

// A course price: "Free", or the amount with its currency, the price for
// buyers outside Egypt and the struck regular price. `info` is a PriceInfo.
Item {
    id: block
    property var info
    property bool big: false
    readonly property font priceFont: AppFont.head(big ? 26 : 21, AppFont.Bold)

    implicitWidth: info.free ? freeText.implicitWidth : flow.implicitWidth
    implicitHeight: info.free ? freeText.implicitHeight : flow.implicitHeight

    Text {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        id: freeText
        anchors.left: parent.left
        visible: block.info.free
        text: SiteText.shown(block.info.freeText)
        textFormat: Text.PlainText
        font: block.priceFont
        color: Theme.palette.turqText
    }

    FlowLayout {
        id: flow
        visible: !block.info.free
        width: block.width
        spacing: 8
        rightToLeft: Theme.rightToLeft

        // Amount then currency, on the first baseline. The row follows the
        // layout direction; the amount's own digits always read left to right.
        Row {
            spacing: 4
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                id: amount
                text: "\u2066" + block.info.amount + "\u2069"
                font: block.priceFont
                color: Theme.palette.cyanText
            }
            Text {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                y: amount.baselineOffset - baselineOffset
                text: SiteText.shown(block.info.currency)
                textFormat: Text.PlainText
                font: AppFont.body(13, AppFont.Regular)
                color: Theme.palette.muted
            }
        }

        Rectangle {
            visible: block.info.intl !== ""
            implicitWidth: intlRow.implicitWidth + 20
            implicitHeight: intlRow.implicitHeight + 4
            radius: height / 2
            color: Theme.palette.glass
            border.width: 1
            border.color: Theme.palette.line
            Row {
                id: intlRow
                anchors.centerIn: parent
                spacing: 6
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    text: SiteText.shown(block.info.intl)
                    textFormat: Text.PlainText
                    font: AppFont.head(14, AppFont.Bold)
                    color: Theme.palette.turqText
                }
                Text {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    anchors.verticalCenter: parent.verticalCenter
                    text: SiteText.shown(block.info.intlLabel)
                    textFormat: Text.PlainText
                    font: AppFont.head(11, AppFont.SemiBold)
                    color: Theme.palette.muted
                }
            }
        }

        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: block.info.struck !== ""
            text: SiteText.shown(block.info.struck)
            textFormat: Text.PlainText
            font: AppFont.body(14, AppFont.Regular)
            color: Theme.palette.muted
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1.5
                color: "red"
                opacity: 0.7
            }
        }
    }
}
