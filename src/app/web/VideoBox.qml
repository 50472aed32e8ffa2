import QtQuick
import Tavelin

// Plays one video record (kind, url, html). Placeholder: shows nothing; the
// host gives the box its frame.
Item {
    property var video
}
