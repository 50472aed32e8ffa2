# The shared components: the parts every screen is built from (buttons,
# cards, the course grid, the alert, the load view, icons and pictures) and
# the C++ behind them (the load state, rows kept in place, the card rules,
# the Return key, the spoken form of site text), with the gallery that shows
# them all (--gallery).
list(APPEND TAVELIN_APP_SOURCES
  components/BoundLoader.cpp components/BoundLoader.h
  components/CardRules.cpp components/CardRules.h
  components/CourseItem.cpp components/CourseItem.h
  components/FlowLayout.cpp components/FlowLayout.h
  components/GalleryData.cpp components/GalleryData.h
  components/KeyedRows.h
  components/LoadState.cpp components/LoadState.h
  components/PriceInfo.cpp components/PriceInfo.h
  components/ReturnPresses.cpp components/ReturnPresses.h
  components/SpokenText.cpp components/SpokenText.h
)
list(APPEND TAVELIN_QML_FILES
  components/AccentText.qml
  components/AlertBox.qml
  components/AppButton.qml
  components/Centered.qml
  components/ComponentGallery.qml
  components/CornerMask.qml
  components/CourseCard.qml
  components/CourseCell.qml
  components/CourseGrid.qml
  components/EmptyStateView.qml
  components/ErrorView.qml
  components/Eyebrow.qml
  components/GalleryLoaded.qml
  components/GradientPill.qml
  components/Icon.qml
  components/LinkArrow.qml
  components/ListParts.qml
  components/LoadView.qml
  components/Meta.qml
  components/PartHost.qml
  components/Pill.qml
  components/PriceBlock.qml
  components/ProgressLine.qml
  components/RemoteImage.qml
  components/ReviewCard.qml
  components/SectionHead.qml
  components/SiteCard.qml
  components/Stars.qml
)
# One ListParts object serves every view.
set_source_files_properties(components/ListParts.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
