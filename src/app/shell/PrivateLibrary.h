#pragma once

#include <QString>

namespace tavelin::app {

// The file of one of the app's own libraries, loaded on demand (the web
// engine's profile, the video view): beside the executable in a build, in
// the app's private library folder once installed (bin/../lib/tavelin).
QString privateLibrary(const QString &name);

} // namespace tavelin::app
