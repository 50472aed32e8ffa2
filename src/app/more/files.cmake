# The more screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  more/MoreMenu.cpp more/MoreMenu.h
)
list(APPEND TAVELIN_QML_FILES
  more/MoreView.qml
)
