# The home screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  home/StaffItem.cpp home/StaffItem.h
)
list(APPEND TAVELIN_QML_FILES
  home/HomeView.qml
  home/InstructorCard.qml
)
