#pragma once

#include <QString>
#include <QUrl>

namespace tavelin::ImageAddress {

// The address a picture named by the site is loaded from: only a web
// address (http or https with a host) is; anything else (a local file, a
// data blob, the app's own resources, another scheme) gives an empty URL,
// and the view shows its placeholder.
QUrl usable(const QString &text);

} // namespace tavelin::ImageAddress
