import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin
import Tavelin as T

// Every shared component and card in its states, for looking at them
// (tavelin --gallery).
Rectangle {
    id: gallery
    property bool active: false
    color: Theme.palette.page

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Centered {
            id: page
            y: 24
            width: parent.width
            maxWidth: 720

            ColumnLayout {
                width: page.contentWidth
                spacing: 18

                Item { Layout.preferredHeight: 1 }

                RowLayout {
                    Layout.leftMargin: 20
                    spacing: 12
                    Icon { name: "Logo"; size: 44 }
                    Icon { name: "WhatsApp"; size: 36 }
                }

                SectionHead {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    eyebrow: App.pick("مكوّنات", "Components")
                    parts: [{ text: App.pick("اتعلّم", "Learn"), accent: 0 },
                            { text: App.pick("علوم", "sports"), accent: 1 },
                            { text: App.pick("الرياضة", "science"), accent: 2 }]
                    intro: App.pick("كل المكوّنات المشتركة بحالاتها.", "Every shared component in its states.")
                    action: App.pick("كل الدورات", "All courses")
                }

                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8
                    Pill { text: App.pick("عادي", "Plain"); tone: "plain" }
                    Pill { text: App.pick("مميّز", "Accent"); tone: "accent"; icon: "checkmark.seal" }
                    Pill { text: App.pick("فيروزي", "Turquoise"); tone: "turq"; icon: "play.fill" }
                    Pill { text: App.pick("خصم", "Sale"); tone: "sale" }
                }

                ColumnLayout {
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.fillWidth: true
                    spacing: 10
                    RowLayout {
                        spacing: 10
                        AppButton { kind: "primary"; text: App.pick("اشترك الآن", "Enroll now") }
                        AppButton { kind: "primary"; text: App.pick("معطّل", "Disabled"); enabled: false }
                    }
                    RowLayout {
                        spacing: 10
                        AppButton { kind: "ghost"; text: App.pick("ثانوي", "Secondary") }
                        AppButton { kind: "ghost"; text: App.pick("معطّل", "Disabled"); enabled: false }
                    }
                    AppButton { kind: "whatsapp"; symbol: "WhatsApp"; full: true; Layout.fillWidth: true
                                text: App.pick("اسأل على واتساب", "Ask on WhatsApp") }
                }

                ColumnLayout {
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8
                    Stars { symbols: CardRules.stars(3.7, 42); averageText: "3.7"; count: 42 }
                    Stars { symbols: CardRules.stars(3.8, 5); averageText: "3.8"; count: 5 }
                    Stars { symbols: CardRules.stars(4.5, 0); count: 0 }
                    Meta { icon: "clock"; text: App.pick("12 ساعة", "12 hours") }
                    PriceBlock { info: GalleryData.price(false, 400, 500, 400, 20, ""); big: true }
                    PriceBlock { info: GalleryData.price(true, 500, 0, 0, 0, "") }
                    PriceBlock { info: GalleryData.price(false, 1200, 0, 0, 0, "USD") }
                    ProgressLine { Layout.preferredWidth: 300; percent: 40 }
                    ProgressLine { Layout.preferredWidth: 300; percent: 135 }
                    ProgressLine { Layout.preferredWidth: 300; percent: 100; completed: true }
                    LinkArrow { text: App.pick("اعرف أكتر", "Learn more") }
                }

                Repeater {
                    model: GalleryData.courses
                    delegate: CourseCard {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        course: modelData
                    }
                }

                ReviewCard {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    stars: 4
                    text: App.pick("الكورس كان منظّم جداً والمدرّب بيشرح بوضوح.", "A well organised course and a clear instructor.")
                    name: App.pick("مريم", "Mariam")
                    course: App.pick("مدرب إعداد بدني", "Strength and conditioning coach")
                }

                Repeater {
                    model: [GalleryData.loading, GalleryData.failed, GalleryData.ready]
                    delegate: SiteCard {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        Layout.preferredHeight: 220
                        T.Loader {
                            anchors.fill: parent
                            state: modelData
                            content: Component {
                                EmptyStateView {
                                    icon: "checkmark.circle"
                                    text: App.pick("اتحمّل", "Loaded")
                                }
                            }
                        }
                    }
                }

                EmptyStateView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 200
                    icon: "magnifyingglass"
                    text: App.pick("مفيش نتايج", "No results")
                    AppButton { kind: "ghost"; text: App.pick("امسح البحث", "Clear search") }
                }

                RemoteImage {
                    Layout.leftMargin: 20
                    Layout.preferredWidth: 160
                    Layout.preferredHeight: 100
                    url: "not a url"
                }
            }
        }
    }
}
