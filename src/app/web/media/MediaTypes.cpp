// The QML types that need Qt Multimedia in C++, in a library of their own that
// the app loads the first time a video is drawn in software (web/VideoLinksQml):
// linked into the app, Qt Multimedia and its audio libraries would load at
// every start-up.

#include "VideoFrameView.h"

#include <QtQml/qqml.h>

extern "C" {

// Registers the module "Tavelin.Media" (VideoFrameView).
Q_DECL_EXPORT void tavelinRegisterMediaTypes()
{
    qmlRegisterType<tavelin::app::VideoFrameView>("Tavelin.Media", 1, 0, "VideoFrameView");
}

} // extern "C"
