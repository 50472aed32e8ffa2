// The sign-in and registration screens in the live root against the demo
// site, with the token in the real secure store: typed into, tapped, and
// read the way a student sees them.

#include "common/Lang.h"
#include "Await.h"
#include "TestServer.h"
#include "page_script.h"
#include "shots.h"

#include "AppContext.h"
#include "RegistrationForm.h"
#include "SignInForm.h"
#include "app/AppModel.h"
#include "net/Keychain.h"
#include "net/Preferences.h"
#include "net/Session.h"
#include "router/Router.h"
#include "theme/AppFont.h"
#include "theme/IconProvider.h"
#include "theme/Palette.h"
#include "theme/Theme.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;

namespace {

void setPreferences(const QString &theme, const QString &lang)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, u"tavelininstitute"_qs, u"app"_qs);
    s.setValue(u"theme"_qs, theme);
    s.setValue(u"lang"_qs, lang);
    s.sync();
    // The app forgets its cached language after its own writes; so here.
    L::forgetStored();
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A registration that passes every local check (the password is 12345678).
void fillRegistration(RegistrationForm &form, const QString &first, const QString &last, const QString &username,
                      const QString &email)
{
    form.setFirst(first);
    form.setLast(last);
    form.setUsername(username);
    form.setEmail(email);
    form.setPassword(u"12345678"_qs);
    form.setConfirm(u"12345678"_qs);
    form.setTerms(true);
}

const Route login = Route::plain(Route::Kind::login);
const Route registration = Route::plain(Route::Kind::registration);

// The entry's objects on the demo site, with the real secure store.
struct Live {
    Keychain keychain;
    AppModel model;
    Router router;
    Theme theme{nullptr};
    AppContext context{model, router, false};
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    explicit Live(const QString &site) : model(site, keychain)
    {
        QCoro::waitFor(keychain.set(model.session().tokenKey(), std::nullopt));
        Preferences().removeUser(model.session().origin());
        AppContext::provide(&context);
        Theme::provide(&theme);
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        engine.addImageProvider(u"icon"_qs, new IconProvider);
        engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        router.setModel(&model);
        if (window) {
            window->requestActivate();
            if (!QTest::qWaitForWindowActive(window))
                qWarning("the window did not become active");
        }
    }
    ~Live()
    {
        AppContext::provide(nullptr);
        Theme::provide(nullptr);
    }

    QQuickItem *item(const QString &name) const { return window ? findItem(window->contentItem(), name) : nullptr; }
    template <class T> T *form() const
    {
        QQuickItem *view = item(std::is_same_v<T, SignInForm> ? u"loginView"_qs : u"registerView"_qs);
        return view ? view->findChild<T *>() : nullptr;
    }
    // No stack is moving a page in or out.
    bool settled() const
    {
        QList<QQuickItem *> all{window->contentItem()};
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i]->inherits("QQuickStackView") && all[i]->property("busy").toBool())
                return false;
            all.append(all[i]->childItems());
        }
        return true;
    }
    QObject *popup(const QString &name) const
    {
        QQuickItem *view = item(u"registerView"_qs);
        return view ? view->findChild<QObject *>(name) : nullptr;
    }
    QString text(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : u"<missing %1>"_qs.arg(name);
    }
    QString accessibleName(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? QQmlProperty::read(i, u"Accessible.name"_qs, qmlContext(i)).toString() : QString();
    }
    // The error line of the framed field holding the named input.
    QString fieldError(const QString &inputName) const
    {
        for (QQuickItem *i = item(inputName); i; i = i->parentItem()) {
            const QVariant error = i->property("error");
            if (error.isValid())
                return error.toString();
        }
        return u"<no field %1>"_qs.arg(inputName);
    }
    void type(const QString &inputName, const QString &text) const
    {
        QQuickItem *input = item(inputName);
        QVERIFY2(input, qPrintable(inputName));
        input->setProperty("text", text);
    }
    // Real key presses into whatever has the focus.
    void typeKeys(const char *text) const
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    }
    void tap(const QString &name) const
    {
        QQuickItem *i = item(name);
        QVERIFY2(i, qPrintable(name));
        QTRY_VERIFY2(i->isEnabled() && settled(), qPrintable(name));
        QTest::mouseClick(window, Qt::LeftButton, {}, i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint());
    }
    // Waits for the pushed screens to settle (the push transition).
    bool shows(const QString &name) const
    {
        return QTest::qWaitFor([&] { return item(name) && item(name)->isVisible() && settled(); }, 5000);
    }
};

#define REQUIRE_DEMO_SITE(site)                                                                                        \
    if (!QFileInfo::exists(QStringLiteral(TAVELIN_DEMO_SITE_BIN)))                                                     \
        QSKIP("the demo site is not built");                                                                           \
    QVERIFY2((site).started(), "the demo site did not start")

} // namespace

class TestAuthScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    void cleanupTestCase() { setPreferences(u"dark"_qs, u"ar"_qs); }

    void signInFromTheKeyboardReturnsToTheCoursePage();
    void wrongPasswordShowsTheSiteMessageAndKeepsTheFields();
    void registrationOutcomes();
    void verificationRequiredAlertGoesBack();
    void captchaSheetOpensAndCancels();
    void captchaTokenFromThePageCompletesRegistration();
};

void TestAuthScreens::signInFromTheKeyboardReturnsToTheCoursePage()
{
    test::DemoSite site;
    REQUIRE_DEMO_SITE(site);
    setPreferences(u"light"_qs, u"en"_qs);
    Live live(site.url());
    QVERIFY(live.window);
    live.router.push(Route::course(103));
    live.router.push(login);
    QVERIFY(live.shows(u"loginInput"_qs));
    QCOMPARE(live.item(u"signInButton"_qs)->isEnabled(), false);
    QCOMPARE(live.accessibleName(u"loginInput"_qs), u"Email or username"_qs);
    QCOMPARE(live.accessibleName(u"passwordEye"_qs), u"Show password"_qs);
    QCOMPARE(live.accessibleName(u"signInButton"_qs), u"Sign in"_qs);

    // Typed, with the return key moving on and then sending the form.
    live.item(u"loginInput"_qs)->forceActiveFocus();
    live.typeKeys("demo");
    QTest::keyClick(live.window, Qt::Key_Return);
    QTRY_VERIFY(live.item(u"passwordInput"_qs)->hasActiveFocus());
    live.typeKeys("tavelin-demo");
    QVERIFY(live.item(u"signInButton"_qs)->isEnabled());
    // The return key in a field never sends the form: it moves on to the
    // button, and there it presses.
    QTest::keyClick(live.window, Qt::Key_Return);
    QTRY_VERIFY(live.item(u"signInButton"_qs)->hasActiveFocus());
    QVERIFY(!live.form<SignInForm>()->property("busy").toBool());
    QTest::keyClick(live.window, Qt::Key_Return);

    QTRY_VERIFY(live.model.session().signedIn());
    QTRY_COMPARE(live.router.stack(Tab::home), Router::Stack{Route::course(103)});
    QCOMPARE(live.model.session().user()->username, u"demo"_qs);
    // A refused write leaves the user signed in for this run only; say so
    // rather than fail on the missing token below.
    QVERIFY2(live.model.session().remembered(), "the secure store refused the token");
    const std::optional<QString> token = tavelin::test::await(live.keychain.get(live.model.session().tokenKey()));
    QVERIFY(token && !token->isEmpty());
}

void TestAuthScreens::wrongPasswordShowsTheSiteMessageAndKeepsTheFields()
{
    test::DemoSite site;
    REQUIRE_DEMO_SITE(site);
    setPreferences(u"dark"_qs, u"ar"_qs);
    Live live(site.url());
    QVERIFY(live.window);
    live.router.push(login);
    QVERIFY(live.shows(u"loginInput"_qs));
    live.type(u"loginInput"_qs, u"demo"_qs);
    live.type(u"passwordInput"_qs, u"not-the-password"_qs);
    live.tap(u"signInButton"_qs);

    QTRY_VERIFY(live.item(u"signInError"_qs));
    // The site's own words, in whichever of its languages it chose.
    const QString said = live.text(u"signInError"_qs);
    QVERIFY2(said == u"خطأ: اسم المستخدم أو كلمة السر غلط."_qs || said == u"Error: the username or password is incorrect."_qs,
             qPrintable(said));
    QCOMPARE(live.item(u"signInError"_qs)->property("color").value<QColor>(), Palette::dark().sale);
    QCOMPARE(live.text(u"loginInput"_qs), u"demo"_qs);
    QCOMPARE(live.text(u"passwordInput"_qs), u"not-the-password"_qs);
    QCOMPARE(live.item(u"passwordInput"_qs)->property("echoMode").toInt(), 2); // masked
    QVERIFY(!live.model.session().signedIn());
    QCOMPARE(live.router.stack(Tab::home), Router::Stack{login});
    test::saveShot(live.window, u"auth-login-error-ar-dark"_qs);

    // The eye shows the password; again masks it. A screen reader finds it
    // by one name and hears whether it is on.
    auto eyeName = [&] { return live.accessibleName(u"passwordEye"_qs); };
    auto eyeOn = [&] {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(live.item(u"passwordEye"_qs));
        return iface && iface->state().checkable && iface->state().checked;
    };
    QCOMPARE(eyeName(), u"إظهار كلمة المرور"_qs);
    QVERIFY(!eyeOn());
    live.tap(u"passwordEye"_qs);
    QCOMPARE(live.item(u"passwordInput"_qs)->property("echoMode").toInt(), 0);
    QCOMPARE(eyeName(), u"إظهار كلمة المرور"_qs);
    QVERIFY(eyeOn());
    live.tap(u"passwordEye"_qs);
    QCOMPARE(live.item(u"passwordInput"_qs)->property("echoMode").toInt(), 2);
    QVERIFY(!eyeOn());

    // "Forgot your password?" opens the reset page, not signed in.
    live.tap(u"forgotPassword"_qs);
    QTRY_COMPARE(live.router.stack(Tab::home).size(), 2);
    const Route web = live.router.stack(Tab::home).last();
    QCOMPARE(web.url(), site.url() + u"/wp-login.php?action=lostpassword"_qs);
    QCOMPARE(web.title(), u"استعادة كلمة المرور"_qs);
    QVERIFY(!web.signedIn());
}

void TestAuthScreens::registrationOutcomes()
{
    test::DemoSite site;
    REQUIRE_DEMO_SITE(site);
    setPreferences(u"dark"_qs, u"en"_qs);
    Live live(site.url());
    QVERIFY(live.window);
    live.router.push(Route::course(103));
    live.router.push(login);
    QVERIFY(live.shows(u"createAccount"_qs));
    live.tap(u"createAccount"_qs);
    QTRY_COMPARE(live.router.stack(Tab::home), (Router::Stack{Route::course(103), login, registration}));
    QVERIFY(live.shows(u"firstInput"_qs));

    // Tapped on an empty form: the local messages, nothing sent.
    live.tap(u"createAccountButton"_qs);
    QCOMPARE(live.fieldError(u"firstInput"_qs), u"Required"_qs);
    QCOMPARE(live.fieldError(u"emailInput"_qs), u"Invalid email"_qs);
    QCOMPARE(live.fieldError(u"passwordInput"_qs), u"At least 6 characters"_qs);
    test::saveShot(live.window, u"auth-register-local-errors-en-dark"_qs);

    // Good enough here, refused by the site: a short user name and a
    // password of 7 where the site wants 8. Its messages replace ours.
    live.type(u"firstInput"_qs, u"Mona"_qs);
    live.type(u"lastInput"_qs, u"Adel"_qs);
    live.type(u"usernameInput"_qs, u"mo"_qs);
    live.type(u"emailInput"_qs, u"mona@example.com"_qs);
    QQuickItem *confirm = findItem(live.item(u"confirmField"_qs), u"passwordInput"_qs);
    QVERIFY(confirm);
    live.type(u"passwordInput"_qs, u"1234567"_qs);
    confirm->setProperty("text", u"1234567"_qs);
    auto *form = live.form<RegistrationForm>();
    QVERIFY(form);
    // The return key in the last field moves on to the terms, sending nothing.
    confirm->forceActiveFocus();
    QTest::keyClick(live.window, Qt::Key_Return);
    QTRY_VERIFY(live.item(u"termsSwitch"_qs)->hasActiveFocus());
    QVERIFY(!form->busy());
    // There, each press of Return toggles the terms once; a held key's
    // repeats change nothing and send nothing.
    QVERIFY(!form->terms());
    QTest::keyClick(live.window, Qt::Key_Return);
    QVERIFY(form->terms());
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(live.window, &held);
    QVERIFY(form->terms());
    QTest::keyClick(live.window, Qt::Key_Enter);
    QVERIFY(!form->terms());
    QVERIFY(!form->busy());
    live.tap(u"termsSwitch"_qs);
    QVERIFY(form->terms());
    live.tap(u"createAccountButton"_qs);
    QTRY_VERIFY(!form->fields().isEmpty() && !form->busy());
    // The site's words (in whichever of its languages it chose), not ours.
    QVERIFY2(live.fieldError(u"usernameInput"_qs).contains(u"40"_qs), qPrintable(live.fieldError(u"usernameInput"_qs)));
    QVERIFY(live.fieldError(u"passwordInput"_qs).contains(u"8"_qs));
    QCOMPARE(live.fieldError(u"firstInput"_qs), QString());
    QCOMPARE(live.fieldError(u"emailInput"_qs), QString());
    const QString line = live.text(u"registerError"_qs);
    QVERIFY2(line == u"راجع البيانات اللي تحت."_qs || line == u"Please check the fields below."_qs, qPrintable(line));
    QCOMPARE(live.text(u"emailInput"_qs), u"mona@example.com"_qs);
    test::saveShot(live.window, u"auth-register-site-errors-en-dark"_qs);

    // Corrected: signed in, the registration and sign-in screens both gone.
    live.type(u"usernameInput"_qs, u"mona.adel"_qs);
    live.type(u"passwordInput"_qs, u"12345678"_qs);
    confirm->setProperty("text", u"12345678"_qs);
    live.tap(u"createAccountButton"_qs);
    QTRY_VERIFY(live.model.session().signedIn());
    QTRY_COMPARE(live.router.stack(Tab::home), Router::Stack{Route::course(103)});
    QCOMPARE(live.model.session().user()->username, u"mona.adel"_qs);
}

void TestAuthScreens::verificationRequiredAlertGoesBack()
{
    test::DemoSite site({u"--verify-signups"_qs});
    REQUIRE_DEMO_SITE(site);
    setPreferences(u"light"_qs, u"en"_qs);
    Live live(site.url());
    QVERIFY(live.window);
    live.router.push(login);
    live.router.push(registration);
    QVERIFY(live.shows(u"firstInput"_qs));
    auto *form = live.form<RegistrationForm>();
    QVERIFY(form);
    fillRegistration(*form, u"Sara"_qs, u"Nabil"_qs, u"sara"_qs, u"sara@example.com"_qs);
    live.tap(u"createAccountButton"_qs);

    QObject *alert = live.popup(u"activationAlert"_qs);
    QVERIFY(alert);
    QTRY_VERIFY(alert->property("opened").toBool());
    QCOMPARE(alert->property("title").toString(), u"Activate your account"_qs);
    QVERIFY(form->verifyMessage().contains(u"sara@example.com"_qs));
    QVERIFY(live.shows(u"activationOk"_qs));
    QTRY_VERIFY(live.item(u"activationOk"_qs)->hasActiveFocus());
    // Escape only closes the alert: the form stays, the account unconfirmed.
    QTest::keyClick(live.window, Qt::Key_Escape);
    QTRY_VERIFY(!alert->property("visible").toBool());
    QVERIFY(!form->verifyShown());
    QCOMPARE(live.router.stack(Tab::home), (Router::Stack{login, registration}));
    // Another account, the same question; OK goes back to the sign-in.
    fillRegistration(*form, u"Sara"_qs, u"Nabil"_qs, u"sara2"_qs, u"sara2@example.com"_qs);
    live.tap(u"createAccountButton"_qs);
    QTRY_VERIFY(alert->property("opened").toBool());
    QVERIFY(live.shows(u"activationOk"_qs));
    live.tap(u"activationOk"_qs);
    QTRY_COMPARE(live.router.stack(Tab::home), Router::Stack{login});
    QTRY_VERIFY(!alert->property("visible").toBool());
    QVERIFY(!live.model.session().signedIn());
}

void TestAuthScreens::captchaSheetOpensAndCancels()
{
    test::DemoSite site({u"--captcha-key"_qs, u"demo-site-key"_qs});
    REQUIRE_DEMO_SITE(site);
    setPreferences(u"dark"_qs, u"ar"_qs);
    Live live(site.url());
    QVERIFY(live.window);
    live.router.push(registration);
    QVERIFY(live.shows(u"firstInput"_qs));
    auto *form = live.form<RegistrationForm>();
    QVERIFY(form);
    fillRegistration(*form, u"Omar"_qs, u"Ali"_qs, u"omar"_qs, u"omar@example.com"_qs);
    live.tap(u"createAccountButton"_qs);

    QObject *sheet = live.popup(u"captchaSheet"_qs);
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
    QCOMPARE(sheet->property("siteKey").toString(), u"demo-site-key"_qs);
    QVERIFY(live.shows(u"captchaCancel"_qs));
    live.tap(u"captchaCancel"_qs);
    QTRY_VERIFY(!sheet->property("visible").toBool());
    QVERIFY(!form->captchaShown());
    QVERIFY(live.item(u"createAccountButton"_qs)->isEnabled());
    QCOMPARE(live.text(u"emailInput"_qs), u"omar@example.com"_qs);
    QCOMPARE(live.router.stack(Tab::home), Router::Stack{registration});
}

void TestAuthScreens::captchaTokenFromThePageCompletesRegistration()
{
    test::DemoSite site({u"--captcha-key"_qs, u"demo-site-key"_qs});
    REQUIRE_DEMO_SITE(site);
    setPreferences(u"light"_qs, u"en"_qs);
    Live live(site.url());
    QVERIFY(live.window);
    live.router.push(login);
    live.router.push(registration);
    QVERIFY(live.shows(u"firstInput"_qs));
    auto *form = live.form<RegistrationForm>();
    QVERIFY(form);
    fillRegistration(*form, u"Mona"_qs, u"Adel"_qs, u"mona.adel"_qs, u"mona@example.com"_qs);
    live.tap(u"createAccountButton"_qs);

    // The sheet shows the real captcha page for the site's key ...
    QPointer<QObject> sheet = live.popup(u"captchaSheet"_qs);
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
    QQuickItem *web = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((web = live.item(u"captchaWeb"_qs)) && !web->property("loading").toBool()
                                 && web->property("loadProgress").toInt() == 100,
                             20000);
    QCOMPARE(test::runScript(live.engine, web, u"document.querySelector('.g-recaptcha').getAttribute('data-sitekey')"_qs)
                 .toString(),
             u"demo-site-key"_qs);
    QVERIFY(!live.model.session().signedIn());

    // ... and the token its script hands over finishes the registration:
    // the sheet closes, the student is signed in, and both the registration
    // and the sign-in screens are gone.
    // (The sheet and its page go away with the token: no answer to wait for.)
    QMetaObject::invokeMethod(web, "runJavaScript", Q_ARG(QString, u"tnDone('03AGdBq2-token')"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(live.model.session().signedIn(), 10000);
    QTRY_VERIFY(!sheet || !sheet->property("visible").toBool());
    QTRY_VERIFY(live.router.stack(Tab::home).isEmpty());
    QCOMPARE(live.model.session().user()->username, u"mona.adel"_qs);
}

QTEST_MAIN(TestAuthScreens)
#include "tst_auth_screens.moc"
