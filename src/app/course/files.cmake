# The course screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  course/CourseAction.cpp course/CourseAction.h
  course/CoursePage.cpp course/CoursePage.h
  course/CurriculumModel.cpp course/CurriculumModel.h
)
list(APPEND TAVELIN_QML_FILES
  course/CourseView.qml
  course/CourseHeader.qml
  course/CourseBodyTop.qml
  course/CourseBodyBottom.qml
  course/CurriculumHeader.qml
  course/CurriculumRow.qml
  course/BuyCard.qml
  course/StickyBar.qml
  course/RelatedCourses.qml
)
