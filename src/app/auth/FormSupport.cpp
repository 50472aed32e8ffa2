/*
 * Lets a form take its own screen off a tab's stack, and only when that screen lies on top.
 */
#include "FormSupport.h"

#include "app/AppModel.h"
#include "router/Router.h"

namespace tavelin::app {

bool removeTopScreen(Router &router, int tab, Route::Kind kind)
{
    const Tab target = tab < 0 ? router.tab() : Tab(tab);
    const Router::Stack stack = router.stack(target);
    if (stack.isEmpty() || stack.last().kind() != kind)
        return false;
    // On the current tab the router's afterSignIn does the removal; on another tab, the stack is
    // replaced by all of it but its last entry.
    if (target == router.tab())
        router.afterSignIn();
    else
        router.setStack(target, stack.first(stack.size() - 1));
    return true;
}

} // namespace tavelin::app
