# The assistant screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  assistant/ChatItems.h
  assistant/ChatPalette.h
  assistant/Conversation.cpp assistant/Conversation.h
)
list(APPEND TAVELIN_QML_FILES
  assistant/AssistantView.qml
  assistant/UnevenCorners.qml
  assistant/ChatButton.qml
  assistant/MessageBubble.qml
  assistant/TypingDots.qml
)
