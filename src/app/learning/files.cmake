# The learning screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  learning/LessonScreen.cpp learning/LessonScreen.h
  learning/MyCourses.cpp learning/MyCourses.h
)
list(APPEND TAVELIN_QML_FILES
  learning/LearningView.qml
  learning/LessonView.qml
)
