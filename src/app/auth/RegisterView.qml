import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelin

// A new website account from the app: the form, the captcha when the site
// asks for one, and the site's answer.
FormPage {
    id: view
    objectName: "registerView"
    property var route
    property int tab
    property int index

    title: App.pick("إنشاء حساب", "Create account")
    spacing: 10
    onBack: App.router.truncate(tab, index - 1)

    RegistrationForm {
        id: form
        objectName: "registrationForm"
        model: App.model
        router: App.router.core
        tab: view.tab
        onCaptchaShownChanged: captchaShown ? sheet.open() : sheet.close()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        FieldBox {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            error: form.fields.firstName
            FieldInput {
                id: firstInput
                objectName: "firstInput"
                focus: true
                placeholderText: App.pick("الاسم الأول", "First name")
                text: form.first
                onTextChanged: form.first = text
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: lastInput.forceActiveFocus()
            }
        }
        FieldBox {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            error: form.fields.lastName
            FieldInput {
                id: lastInput
                objectName: "lastInput"
                placeholderText: App.pick("الاسم الأخير", "Last name")
                text: form.last
                onTextChanged: form.last = text
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: usernameInput.forceActiveFocus()
            }
        }
    }

    FieldBox {
        Layout.fillWidth: true
        error: form.fields.userLogin
        FieldInput {
            id: usernameInput
            objectName: "usernameInput"
            placeholderText: App.pick("اسم المستخدم (بالإنجليزي)", "Username")
            text: form.username
            onTextChanged: form.username = text
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhPreferLatin
            onAccepted: emailInput.forceActiveFocus()
        }
    }

    FieldBox {
        Layout.fillWidth: true
        error: form.fields.email
        FieldInput {
            id: emailInput
            objectName: "emailInput"
            placeholderText: App.pick("البريد الإلكتروني", "Email")
            text: form.email
            onTextChanged: form.email = text
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: passwordField.input.forceActiveFocus()
        }
    }

    PasswordField {
        id: passwordField
        objectName: "passwordField"
        Layout.fillWidth: true
        title: App.pick("كلمة المرور", "Password")
        error: form.fields.password
        text: form.password
        onTextChanged: form.password = text
        onAccepted: confirmField.input.forceActiveFocus()
    }

    PasswordField {
        id: confirmField
        objectName: "confirmField"
        Layout.fillWidth: true
        title: App.pick("تأكيد كلمة المرور", "Confirm password")
        error: form.fields.confirm
        text: form.confirm
        onTextChanged: form.confirm = text
        // The return key never sends the form: it moves on to the terms.
        onAccepted: termsSwitch.forceActiveFocus()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Switch {
            id: termsSwitch
            objectName: "termsSwitch"
            checked: form.terms
            onToggled: form.terms = checked
            focusPolicy: Qt.StrongFocus
            padding: 0
            implicitWidth: 50
            implicitHeight: 30
            Accessible.name: App.pick("أوافق على الشروط وسياسة الخصوصية", "I accept the terms and privacy policy")
            Accessible.role: Accessible.CheckBox
            Accessible.onToggleAction: { form.terms = !form.terms }
            Accessible.onPressAction: { form.terms = !form.terms }
            ReturnPresses.enabled: true
            indicator: Rectangle {
                implicitWidth: 50
                implicitHeight: 30
                radius: height / 2
                color: termsSwitch.checked ? Theme.cyan : Theme.palette.glass
                border.width: 1
                border.color: termsSwitch.checked ? Theme.cyan
                                                  : termsSwitch.visualFocus ? Theme.tint : Theme.palette.lineStrong
                Rectangle {
                    width: 24
                    height: 24
                    radius: 12
                    y: 3
                    // The knob follows the reading direction.
                    x: termsSwitch.checked !== Theme.rightToLeft ? parent.width - width - 3 : 3
                    color: termsSwitch.checked ? Theme.palette.buttonText : Theme.palette.muted
                    Behavior on x { NumberAnimation { duration: 120 } }
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: height / 2
                    color: "transparent"
                    border.width: termsSwitch.visualFocus ? 2 : 0
                    border.color: Theme.tint
                }
            }
            contentItem: Item {}
        }
        Flow {
            Layout.fillWidth: true
            // Arabic writes "و" (and) joined to the next word: no gap there.
            spacing: Theme.rightToLeft ? 0 : 4
            Label {
                text: App.pick("أوافق على الشروط و", "I accept the terms and")
                font: AppFont.body(15, AppFont.Regular)
                color: Theme.palette.text
                height: privacyLink.height
                verticalAlignment: Text.AlignVCenter
                TapHandler { onTapped: form.terms = !form.terms }
            }
            TextLink {
                id: privacyLink
                objectName: "privacyLink"
                padding: 0
                text: App.pick("سياسة الخصوصية", "privacy policy")
                onClicked: form.openPrivacy()
            }
        }
    }

    Label {
        Layout.fillWidth: true
        visible: text !== ""
        text: SiteText.shown(form.fields.terms)
        textFormat: Text.PlainText
        font: AppFont.body(13, AppFont.Regular)
        color: Theme.palette.sale
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    Label {
        objectName: "registerError"
        Layout.fillWidth: true
        visible: form.error !== ""
        text: SiteText.shown(form.error)
        textFormat: Text.PlainText
        font: AppFont.body(15, AppFont.Regular)
        color: Theme.palette.sale
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    SubmitButton {
        objectName: "createAccountButton"
        Layout.fillWidth: true
        label: App.pick("إنشاء الحساب", "Create account")
        busy: form.busy
        enabled: !form.busy
        onClicked: form.submit()
    }

    CaptchaSheet {
        id: sheet
        objectName: "captchaSheet"
        siteKey: form.captchaKey
        base: form.siteURL
        onToken: (t) => form.captchaSolved(t)
        onClosed: if (form.captchaShown) form.cancelCaptcha()
    }

    AlertBox {
        objectName: "activationAlert"
        shown: form.verifyShown
        title: App.pick("فعّل حسابك", "Activate your account")
        message: form.verifyMessage
        cancellable: false
        actionName: "activationOk"
        onAccepted: form.confirmVerify()
        onCancelled: form.closeVerify()
    }
}
