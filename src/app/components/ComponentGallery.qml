pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavelin

// Every shared component and card in its states, for looking at them
// (tavelin --gallery).
Rectangle {
    id: gallery
    property bool active: false
    color: Theme.palette.page
    readonly property Component loaded: Qt.createComponent("GalleryLoaded.qml")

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

            Column {
                id: blocks
                width: page.contentWidth
                spacing: 18
                readonly property real inner: width - 40

                Row {
                    x: 20
                    width: blocks.inner
                    spacing: 12
                    Icon { name: "Logo"; size: 44 }
                    Icon { name: "WhatsApp"; size: 36 }
                }

                SectionHead {
                    x: 20
                    width: blocks.inner
                    eyebrow: App.pick("مكوّنات", "Components")
                    parts: [{ text: App.pick("اتعلّم", "Learn"), accent: 0 },
                            { text: App.pick("علوم", "sports"), accent: 1 },
                            { text: App.pick("الرياضة", "science"), accent: 2 }]
                    intro: App.pick("كل المكوّنات المشتركة بحالاتها.", "Every shared component in its states.")
                    action: App.pick("كل الدورات", "All courses")
                }

                Flow {
                    x: 20
                    width: blocks.inner
                    spacing: 8
                    Pill { text: App.pick("عادي", "Plain"); tone: "plain" }
                    Pill { text: App.pick("مميّز", "Accent"); tone: "accent"; icon: "checkmark.seal" }
                    Pill { text: App.pick("فيروزي", "Turquoise"); tone: "turq"; icon: "play.fill" }
                    Pill { text: App.pick("خصم", "Sale"); tone: "sale" }
                }

                Column {
                    x: 20
                    width: blocks.inner
                    spacing: 10
                    Row {
                        width: parent.width
                        spacing: 10
                        AppButton { kind: "primary"; text: App.pick("اشترك الآن", "Enroll now") }
                        AppButton { kind: "primary"; text: App.pick("معطّل", "Disabled"); enabled: false }
                    }
                    Row {
                        width: parent.width
                        spacing: 10
                        AppButton { kind: "ghost"; text: App.pick("ثانوي", "Secondary") }
                        AppButton { kind: "ghost"; text: App.pick("معطّل", "Disabled"); enabled: false }
                    }
                    AppButton { kind: "whatsapp"; symbol: "WhatsApp"; full: true; width: parent.width
                                text: App.pick("اسأل على واتساب", "Ask on WhatsApp") }
                }

                Column {
                    x: 20
                    width: blocks.inner
                    spacing: 8
                    Stars { width: parent.width; symbols: CardRules.stars(3.7, 42); averageText: "3.7"; count: 42 }
                    Stars { width: parent.width; symbols: CardRules.stars(3.8, 5); averageText: "3.8"; count: 5 }
                    Stars { width: parent.width; symbols: CardRules.stars(4.5, 0); count: 0 }
                    Meta { width: parent.width; icon: "clock"; text: App.pick("12 ساعة", "12 hours") }
                    PriceBlock { width: parent.width; info: GalleryData.price(false, 400, 500, 400, 20, ""); big: true }
                    PriceBlock { width: parent.width; info: GalleryData.price(true, 500, 0, 0, 0, "") }
                    PriceBlock { width: parent.width; info: GalleryData.price(false, 1200, 0, 0, 0, "USD") }
                    ProgressLine { width: 300; anchors.left: parent.left; percent: 40 }
                    ProgressLine { width: 300; anchors.left: parent.left; percent: 135 }
                    ProgressLine { width: 300; anchors.left: parent.left; percent: 100; completed: true }
                    LinkArrow { width: parent.width; text: App.pick("اعرف أكتر", "Learn more") }
                }

                Repeater {
                    model: GalleryData.courses
                    delegate: CourseCard {
                        required property var modelData
                        x: 20
                        width: blocks.inner
                        course: modelData
                    }
                }

                ReviewCard {
                    x: 20
                    width: blocks.inner
                    stars: 4
                    text: App.pick("الكورس كان منظّم جداً والمدرّب بيشرح بوضوح.", "A well organised course and a clear instructor.")
                    name: App.pick("مريم", "Mariam")
                    course: App.pick("مدرب إعداد بدني", "Strength and conditioning coach")
                }

                Repeater {
                    model: [GalleryData.loading, GalleryData.failed, GalleryData.ready]
                    delegate: SiteCard {
                        id: sample
                        required property var modelData
                        x: 20
                        width: blocks.inner
                        height: 220
                        LoadView {
                            anchors.fill: parent
                            load: sample.modelData
                            content: gallery.loaded
                        }
                    }
                }

                EmptyStateView {
                    width: blocks.width
                    height: 220
                    icon: "magnifyingglass"
                    text: App.pick("مفيش نتايج", "No results")
                    AppButton { kind: "ghost"; text: App.pick("امسح البحث", "Clear search") }
                }

                RemoteImage {
                    x: 20
                    width: 160
                    height: 100
                    url: "not a url"
                }
            }
        }
    }
}
