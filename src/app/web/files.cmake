# The web screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  web/CaptchaBridge.cpp web/CaptchaBridge.h
  web/HtmlTextRenderer.cpp web/HtmlTextRenderer.h
  web/VideoLinksQml.cpp web/VideoLinksQml.h
  web/VideoSource.cpp web/VideoSource.h
  web/WebPage.cpp web/WebPage.h
  web/WebProfile.cpp web/WebProfile.h
  web/WebGuard.cpp web/WebGuard.h
  web/WebRules.cpp web/WebRules.h
)
list(APPEND TAVELIN_QML_FILES
  web/AppWebView.qml
  web/BrowserView.qml
  web/CaptchaPageView.qml
  web/CaptchaView.qml
  web/EmbedView.qml
  web/HTMLText.qml
  web/VideoBox.qml
  web/SoftwareVideoView.qml
  web/VideoPlayer.qml
  web/WebPageView.qml
)
