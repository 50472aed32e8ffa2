import QtQuick
import QtQuick.Layouts
import Tavelin

// The panel of a failed load: what went wrong and a way to try again.
Item {
    id: view
    property string message
    signal retry()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 520)
        spacing: 14
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "icloud.slash"
            size: 44
            color: Theme.palette.muted
        }
        Text {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Layout.fillWidth: true
            text: SiteText.shown(view.message)
            textFormat: Text.PlainText
            font: AppFont.body(16, AppFont.Regular)
            color: Theme.palette.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AppButton {
            Layout.alignment: Qt.AlignHCenter
            kind: "primary"
            text: App.pick("حاول تاني", "Try again")
            onClicked: view.retry()
        }
    }
}
