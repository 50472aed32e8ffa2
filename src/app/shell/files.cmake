# The shell around the screens: the window's shortcuts and where the app's
# own libraries lie. (The session bus, shell/AppBus, belongs to the
# executable alone.)
list(APPEND TAVELIN_APP_SOURCES
  shell/AppKeys.cpp shell/AppKeys.h
  shell/PrivateLibrary.cpp shell/PrivateLibrary.h
)
