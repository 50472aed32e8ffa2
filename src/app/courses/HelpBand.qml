import QtQuick
import QtQuick.Layouts
import Tavelin

// The band at the end of the catalogue for visitors who are not sure which
// course fits them: WhatsApp or the contact page.
Rectangle {
    id: band
    // The catalogue's model: it knows the contact page's address.
    required property CatalogueModel catalogue

    color: Theme.palette.band
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        y: 32
        width: Math.min(band.width, 1180) - 40
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 18

        SectionHead {
            width: parent.width
            eyebrow: App.pick("لم تجد ما تبحث عنه؟", "Not sure which one fits you?")
            parts: [{ text: App.pick("نساعدك في اختيار", "We'll help you pick"), accent: 0 },
                    { text: App.pick("المسار المناسب", "the right track"), accent: 1 }]
            intro: App.pick("راسلنا على واتساب أو اتصل بنا، وسنرشدك إلى الدورة الأنسب لمستواك وهدفك المهني، ومواعيد أقرب مجموعة.",
                            "Tell us your background and what you want to do, and we will point you at the right track and the next group's dates.")
        }

        ColumnLayout {
            width: Math.min(parent.width, 420)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            AppButton {
                objectName: "askWhatsApp"
                kind: "whatsapp"
                symbol: "WhatsApp"
                full: true
                text: App.pick("استفسر على واتساب", "Ask on WhatsApp")
                onClicked: App.openExternally(App.whatsapp(App.pick("السلام عليكم، محتاج مساعدة في اختيار الدورة المناسبة.",
                                                                    "Hello, I need help choosing a course.")))
            }
            AppButton {
                objectName: "contactPage"
                kind: "ghost"
                full: true
                text: App.pick("صفحة التواصل", "Contact page")
                onClicked: App.router.pushWeb(band.catalogue.contactPageURL(), App.pick("تواصل معنا", "Contact us"), false)
            }
        }
    }
}
