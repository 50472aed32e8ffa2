# The shell around the screens: the window (Main, the theme and language
# around everything), the five tabs with their bar and their stacks of
# pushed screens (RootView, TabStack, RouteView, NavBar), the window's
# shortcuts and where the app's own libraries lie. (The session bus,
# shell/AppBus, belongs to the executable alone.)
list(APPEND TAVELIN_APP_SOURCES
  shell/AppKeys.cpp shell/AppKeys.h
  shell/PrivateLibrary.cpp shell/PrivateLibrary.h
)
list(APPEND TAVELIN_QML_FILES
  shell/Main.qml
  shell/ThemedRoot.qml
  shell/RootView.qml
  shell/TabStack.qml
  shell/RouteView.qml
  shell/NavBar.qml
  shell/NavBarButton.qml
)
