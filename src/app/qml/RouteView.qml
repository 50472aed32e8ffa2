import QtQuick
import QtQuick.Controls
import Tavelin

// The screen of one route. Screens that are not built yet show a plain
// page saying so.
Item {
    id: view
    property var route
    property string key
    property int tab
    property int index

    readonly property string title: {
        switch (route.kind) {
        case "course": return App.pick("الدورة", "Course")
        case "lesson": return App.pick("الدرس", "Lesson")
        case "quiz": return App.pick("الاختبار", "Quiz")
        case "web": return route.title
        case "login": return App.pick("تسجيل الدخول", "Sign in")
        case "register": return App.pick("حساب جديد", "Create account")
        case "verify": return App.pick("التحقق من الشهادات", "Verify a certificate")
        case "instructors": return App.pick("المدربون", "Instructors")
        case "testimonials": return App.pick("آراء الدارسين", "Testimonials")
        case "gallery": return App.pick("ألبوم الصور", "Photo album")
        case "library": return App.pick("المكتبة", "Library")
        case "articles": return App.pick("المقالات", "Articles")
        case "article": return App.pick("المقال", "Article")
        }
        return ""
    }

    NotYetView {
        anchors.fill: parent
        title: view.title
        showNavBar: true
        onBack: App.router.truncate(view.tab, view.index - 1)
    }
}
