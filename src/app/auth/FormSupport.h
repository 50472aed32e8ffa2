#pragma once

// What the sign-in and registration forms share.

#include "common/ApiError.h"
#include "router/Route.h"

#include <QString>

namespace tavelin {
class Router;
}

namespace tavelin::app {

// Removes the top screen of `tab` (-1: the current tab) when it is a screen
// of `kind`, the way `Router::afterSignIn` does for the current tab. Returns
// whether it removed one. A form only takes away its own screen: a reply that
// comes after the student moved on leaves the screens they went to alone.
bool removeTopScreen(Router &router, int tab, Route::Kind kind);

} // namespace tavelin::app
