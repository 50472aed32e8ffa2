# The quiz screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  quiz/AnswerStore.cpp quiz/AnswerStore.h
  quiz/QuizClock.cpp quiz/QuizClock.h
  quiz/QuizRules.cpp quiz/QuizRules.h
  quiz/QuizScreen.cpp quiz/QuizScreen.h
  quiz/QuizSession.cpp quiz/QuizSession.h
)
list(APPEND TAVELIN_QML_FILES
  quiz/AnswerField.qml
  quiz/BusyButton.qml
  quiz/ChoiceRow.qml
  quiz/QuestionCard.qml
  quiz/QuizIntroView.qml
  quiz/QuizView.qml
  quiz/ResultView.qml
  quiz/ScoreRing.qml
  quiz/StatusBadge.qml
  quiz/TakingView.qml
)
