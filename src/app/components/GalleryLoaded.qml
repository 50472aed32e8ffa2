import QtQuick
import Tavelin

// What the component gallery's loaders show once loaded: a file of its own,
// as a loader builds no component of the gallery's (bound) scope.
EmptyStateView {
    icon: "checkmark.circle"
    text: App.pick("اتحمّل", "Loaded")
}
