# The content screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  content/ContentFeed.cpp content/ContentFeed.h
  content/PhotoPager.cpp content/PhotoPager.h
  content/PostItem.cpp content/PostItem.h
  content/RecordModel.cpp content/RecordModel.h
  content/VerifyForm.cpp content/VerifyForm.h
)
list(APPEND TAVELIN_QML_FILES
  content/AdaptiveGrid.qml
  content/ArticlePicture.qml
  content/ArticleView.qml
  content/ArticlesView.qml
  content/GalleryView.qml
  content/InstructorsView.qml
  content/LibraryView.qml
  content/PhotoViewer.qml
  content/TestimonialsView.qml
  content/VerifyView.qml
)
