# The content screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_QML_FILES
  content/ArticleView.qml
  content/ArticlesView.qml
  content/GalleryView.qml
  content/InstructorsView.qml
  content/LibraryView.qml
  content/TestimonialsView.qml
  content/VerifyView.qml
)
