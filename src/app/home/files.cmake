# The home screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  home/HomeScreen.cpp home/HomeScreen.h
  home/HomeSectionItem.cpp home/HomeSectionItem.h
  home/StaffItem.cpp home/StaffItem.h
)
list(APPEND TAVELIN_QML_FILES
  home/HomeView.qml
  home/InstructorCard.qml
  home/Block.qml
  home/CardGrid.qml
  home/Emblem.qml
  home/HeroBlock.qml
  home/StatsBlock.qml
  home/ContinueCard.qml
  home/TrackCard.qml
  home/FeatureCard.qml
  home/AlbumBlock.qml
  home/LibraryDoor.qml
  home/TestimonialsBlock.qml
  home/CtaBlock.qml
  home/CoursesGrid.qml
)
