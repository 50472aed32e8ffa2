import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// Sign-in with the website account. Leaves itself once the site accepts.
FormPage {
    id: view
    objectName: "loginView"
    property var route
    property int tab
    property int index

    title: App.pick("تسجيل الدخول", "Sign in")
    onBack: App.router.truncate(tab, index - 1)

    SignInForm {
        id: form
        objectName: "signInForm"
        model: App.model
        router: App.router.core
        tab: view.tab
    }

    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: "Logo"
        size: 96
    }
    Label {
        Layout.fillWidth: true
        text: App.pick("أهلاً بيك في المعهد التافليني", "Welcome to the Tavelin Institute")
        font: AppFont.head(22, AppFont.Bold)
        color: Theme.palette.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Label {
        Layout.fillWidth: true
        text: App.pick("ادخل بنفس حساب الموقع.", "Use your website account.")
        font: AppFont.body(15, AppFont.Regular)
        color: Theme.palette.muted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    FieldBox {
        Layout.fillWidth: true
        FieldInput {
            id: loginInput
            objectName: "loginInput"
            focus: true
            placeholderText: App.pick("البريد الإلكتروني أو اسم المستخدم", "Email or username")
            text: form.login
            onTextChanged: form.login = text
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: passwordField.input.forceActiveFocus()
        }
    }

    PasswordField {
        id: passwordField
        objectName: "passwordField"
        Layout.fillWidth: true
        title: App.pick("كلمة المرور", "Password")
        text: form.password
        onTextChanged: form.password = text
        // The return key never sends the form: it moves on to the button,
        // where it presses.
        onAccepted: signInButton.forceActiveFocus()
    }

    Label {
        objectName: "signInError"
        Layout.fillWidth: true
        visible: form.error !== ""
        text: SiteText.shown(form.error)
        textFormat: Text.PlainText
        font: AppFont.body(15, AppFont.Regular)
        color: Theme.palette.sale
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    SubmitButton {
        id: signInButton
        objectName: "signInButton"
        Layout.fillWidth: true
        label: App.pick("دخول", "Sign in")
        busy: form.busy
        enabled: form.canSubmit
        onClicked: form.submit()
    }

    TextLink {
        objectName: "forgotPassword"
        Layout.alignment: Qt.AlignHCenter
        size: 14
        text: App.pick("نسيت كلمة المرور؟", "Forgot your password?")
        onClicked: form.forgotPassword()
    }

    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 6
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: App.pick("معندكش حساب؟", "No account yet?")
            font: AppFont.body(15, AppFont.Regular)
            color: Theme.palette.text
        }
        TextLink {
            objectName: "createAccount"
            anchors.verticalCenter: parent.verticalCenter
            text: App.pick("سجّل دلوقتي", "Create one")
            onClicked: App.router.pushKind("register")
        }
    }

    Label {
        Layout.fillWidth: true
        Layout.topMargin: 8 - view.spacing
        text: App.pick("لو كنت بتدخل الموقع بحساب جوجل أو فيسبوك: اعمل كلمة مرور من «نسيت كلمة المرور» بنفس بريدك، وادخل بيها هنا.",
                       "If you sign in to the website with Google or Facebook, set a password via “Forgot your password?” using the same email, then use it here.")
        font: AppFont.body(13, AppFont.Regular)
        color: Theme.palette.muted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
