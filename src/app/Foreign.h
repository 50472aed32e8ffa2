#pragma once

// The core's observable objects as QML sees them: reachable through `App`,
// never created by QML.

#include "app/AppModel.h"
#include "net/Session.h"
#include "router/Route.h"
#include "router/Router.h"

#include <QtQml/qqml.h>

namespace tavelin::app {

struct AppModelForeign {
    Q_GADGET
    QML_FOREIGN(tavelin::AppModel)
    QML_ANONYMOUS
};

struct SessionForeign {
    Q_GADGET
    QML_FOREIGN(tavelin::Session)
    QML_ANONYMOUS
};

struct RouterForeign {
    Q_GADGET
    QML_FOREIGN(tavelin::Router)
    QML_ANONYMOUS
};

struct RouteForeign {
    Q_GADGET
    QML_FOREIGN(tavelin::Route)
    QML_ANONYMOUS
};

} // namespace tavelin::app
