import QtQuick
import QtQuick as QQ

// The screen of one route: each kind has its screen, given the route and its
// place on the tab's stack (`index` 1 is the first pushed route).
Item {
    id: view
    property var route
    property string key
    property int tab
    property int index

    // Each kind's screen file, beside this one's folder.
    readonly property var screens: ({
        course: "../course/CourseView.qml",
        lesson: "../learning/LessonView.qml",
        quiz: "../quiz/QuizView.qml",
        web: "../web/WebPageView.qml",
        login: "../auth/LoginView.qml",
        register: "../auth/RegisterView.qml",
        verify: "../content/VerifyView.qml",
        instructors: "../content/InstructorsView.qml",
        testimonials: "../content/TestimonialsView.qml",
        gallery: "../content/GalleryView.qml",
        library: "../content/LibraryView.qml",
        articles: "../content/ArticlesView.qml",
        article: "../content/ArticleView.qml"
    })

    // QtQuick's loader: the module's own Loader is the screens' data loader.
    // The screen is built from its file with the route and its place given
    // at once: a route page keeps both for its life (TabStack pushes a new
    // page for another route), and components of this file's scope would
    // give the screen's reads of them to run time only.
    QQ.Loader {
        id: screen
        anchors.fill: parent
        focus: true
    }
    Component.onCompleted: {
        const file = view.route ? view.screens[view.route.kind] : undefined
        if (file)
            screen.setSource(file, { route: view.route, tab: view.tab, index: view.index })
    }
}
