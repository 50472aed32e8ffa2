// qmllint disable import
import QtQuick
import Tavelin.Media

// The picture of a video on Qt Quick's software renderer. The module is
// registered by the library VideoLinks.paintedView() loads first.
VideoFrameView {}
