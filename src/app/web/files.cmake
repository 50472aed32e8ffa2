# The web screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_QML_FILES
  web/HTMLText.qml
  web/VideoBox.qml
  web/WebPageView.qml
)
