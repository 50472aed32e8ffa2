# The courses screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  courses/CatalogueModel.cpp courses/CatalogueModel.h
)
list(APPEND TAVELIN_QML_FILES
  courses/CoursesView.qml
  courses/FilterPillButton.qml
  courses/HelpBand.qml
)
