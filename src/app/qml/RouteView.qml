import QtQuick
import QtQuick as QQ
import Tavelin

// The screen of one route: each kind has its screen, given the route and its
// place on the tab's stack (`index` 1 is the first pushed route).
Item {
    id: view
    property var route
    property string key
    property int tab
    property int index

    // QtQuick's loader: the module's own Loader is the screens' data loader.
    QQ.Loader {
        anchors.fill: parent
        focus: true
        sourceComponent: {
            switch (view.route.kind) {
            case "course": return course
            case "lesson": return lesson
            case "quiz": return quiz
            case "web": return web
            case "login": return login
            case "register": return register
            case "verify": return verify
            case "instructors": return instructors
            case "testimonials": return testimonials
            case "gallery": return gallery
            case "library": return library
            case "articles": return articles
            case "article": return article
            }
            return null
        }
    }

    // This file builds components through a Loader, a StackView or a list's header
    // or footer, which Qt 6.4 refuses for components bound to the file's scope
    // (pragma ComponentBehavior: Bound); unbound, a component's reads of the ids
    // around it resolve only at run time, out of qmllint's sight.
    // qmllint disable unqualified
    Component { id: course; CourseView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: lesson; LessonView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: quiz; QuizView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: web; WebPageView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: login; LoginView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: register; RegisterView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: verify; VerifyView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: instructors; InstructorsView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: testimonials; TestimonialsView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: gallery; GalleryView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: library; LibraryView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: articles; ArticlesView { route: view.route; tab: view.tab; index: view.index } }
    Component { id: article; ArticleView { route: view.route; tab: view.tab; index: view.index } }
    // qmllint enable unqualified
}
