import QtQuick
import QtQuick.Controls
import Tavelin

// One tab's navigation stack, kept equal to the router's stack of that tab:
// the tab's root screen at the bottom and one page per pushed route. Going
// back here (key, button) writes the shorter stack back to the router.
StackView {
    id: stack
    required property int tab

    focus: true
    background: Rectangle { color: Theme.palette.page }

    // The root screen gets its tab through the push, as route pages do:
    // StackView may not build components bound to this file's scope.
    Component { id: homeRoot; HomeView {} }
    Component { id: coursesRoot; CoursesView {} }
    Component { id: learningRoot; LearningView {} }
    Component { id: assistantRoot; AssistantView {} }
    Component { id: moreRoot; MoreView {} }

    Component {
        id: routePage
        RouteView {}
    }

    function routeKey(r) {
        return r.kind + "|" + r.id + "|" + r.url + "|" + r.title + "|" + r.signedIn
    }

    function sync() {
        const routes = App.router.stackOf(tab)
        // Keep the pages both agree on, pop the rest, push what is new.
        let common = 0
        while (common < routes.length && common + 1 < depth) {
            const page = get(common + 1, StackView.DontLoad)
            if (!page || page.key !== routeKey(routes[common]))
                break
            ++common
        }
        if (depth - 1 > common)
            pop(get(common, StackView.DontLoad), depth - 1 - common === 1 ? StackView.PopTransition : StackView.Immediate)
        for (let i = common; i < routes.length; ++i)
            push(routePage, { route: routes[i], key: routeKey(routes[i]), tab: tab, index: i + 1 },
                 i === routes.length - 1 ? StackView.PushTransition : StackView.Immediate)
    }

    function goBack() {
        if (depth > 1)
            App.router.truncate(tab, depth - 2)
    }

    Keys.onBackPressed: (event) => { event.accepted = depth > 1; goBack() }
    Keys.onEscapePressed: (event) => { event.accepted = depth > 1; goBack() }

    Connections {
        target: App.router
        function onPathsChanged(changed) {
            if (changed === stack.tab)
                stack.sync()
        }
    }
    Component.onCompleted: {
        push([homeRoot, coursesRoot, learningRoot, assistantRoot, moreRoot][tab], { tab: tab }, StackView.Immediate)
        sync()
    }
}
