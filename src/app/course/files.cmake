# The course screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_QML_FILES
  course/CourseView.qml
)
