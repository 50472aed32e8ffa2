# The auth screen area: its C++ (TAVELIN_APP_SOURCES) and QML (TAVELIN_QML_FILES).
list(APPEND TAVELIN_APP_SOURCES
  auth/FormSupport.cpp auth/FormSupport.h
  auth/RegistrationForm.cpp auth/RegistrationForm.h
  auth/SignInForm.cpp auth/SignInForm.h
)
list(APPEND TAVELIN_QML_FILES
  auth/CaptchaSheet.qml
  auth/FieldBox.qml
  auth/FieldInput.qml
  auth/FormPage.qml
  auth/LoginView.qml
  auth/PasswordField.qml
  auth/RegisterView.qml
  auth/SubmitButton.qml
  auth/TextLink.qml
)
