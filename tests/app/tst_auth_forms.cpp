// The sign-in and registration forms without a window: the checks made
// before anything is sent, the enabled rule, and what the forms make of the
// site's answers, against a real HTTP server on loopback.

#include "Await.h"
#include "TestServer.h"

#include "RegistrationForm.h"
#include "SignInForm.h"
#include "app/AppModel.h"
#include "common/Lang.h"
#include "net/SecretStore.h"
#include "net/Session.h"
#include "router/Router.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <mutex>

using namespace tavelin;
using namespace tavelin::app;
using namespace std::chrono_literals;

namespace {

using Messages = QMap<QString, QString>;

RegistrationInput validInput()
{
    return {u"Mona"_qs, u"Adel"_qs, u"mona"_qs, u"mona@example.com"_qs, u"secret1"_qs, u"secret1"_qs, true};
}

// An answer a test can change between requests (the server takes the first
// handler installed for a path, so a second `reply` would never be used).
class Canned
{
public:
    // The handler captures this, so the server calls back into this object for every request to
    // the path; the handler runs on the server's thread while set runs on the test thread, and
    // both take m_mutex.
    Canned(test::TestServer &server, const char *method, const std::string &path)
    {
        auto handler = [this](const httplib::Request &, httplib::Response &response) {
            std::lock_guard lock(m_mutex);
            response.status = m_status;
            response.set_content(m_body, "application/json");
        };
        // Any method other than "GET" is registered as a POST handler.
        if (QByteArrayView(method) == "GET")
            server.get(path, handler);
        else
            server.post(path, handler);
    }
    // Takes effect from the next request that reaches the handler; the body is stored as a
    // std::string because that is what set_content receives.
    void set(int status, QByteArray body)
    {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = body.toStdString();
    }

private:
    std::mutex m_mutex;
    // Until set is called, the path answers 500 with an empty body.
    int m_status = 500;
    std::string m_body;
};

// A body that is not a JSON object gives an empty QJsonObject, so the tests' value(...).toString()
// lookups yield an empty string rather than failing.
QJsonObject bodyOf(const test::SeenRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// A model and a router on a test server, with the form's screen pushed over
// a course page on the home tab.
struct Fixture {
    test::TestServer server;
    MemorySecretStore store;
    // The members are built in declaration order, so server and store must stay declared above
    // model, which reads server.url() and keeps the store.
    AppModel model{server.url(), store};
    Router router;

    // The router gets the model first and then the given stack on the home tab; tests pass the
    // screens from bottom to top, e.g. {course, login}.
    Fixture(Router::Stack stack)
    {
        router.setModel(&model);
        router.setStack(Tab::home, std::move(stack));
    }
};

} // namespace

// QTest::addColumn needs a registered metatype, so without this RegistrationInput could not be a
// data column.
Q_DECLARE_METATYPE(tavelin::app::RegistrationInput)

class TestAuthForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test, so a test that switches to Arabic does not leak into the next one.
    void init() { L::setOverride(Lang::en); }
    void cleanupTestCase() { L::setOverride(std::nullopt); }

    void localChecks_data();
    void localChecks();
    void localChecksInArabic();
    void formTimeIsCapped();

    void signInEnabledRule_data();
    void signInEnabledRule();
    void signInWithoutTokenShowsTheUnexpectedReplyText();
    void refusedSignInKeepsTheForm();
    void lateSignInLeavesOtherScreensAlone();

    void registrationSendsTheFormAsTyped();
    void siteRefusalReplacesLocalMessages();
    void signedUpRemovesOnlyRegistrationAndSignIn_data();
    void signedUpRemovesOnlyRegistrationAndSignIn();
    void captchaKeyOpensTheSheetAndTheTokenSends();
};

// Each row pairs an input with the map that check must return, keyed by the site's field names
// (user_login, password_confirmation); an empty map means the form passes.
void TestAuthForms::localChecks_data()
{
    QTest::addColumn<RegistrationInput>("input");
    QTest::addColumn<Messages>("expected");

    const QString required = u"Required"_qs;
    // On an empty form the email gets "Invalid email" rather than "Required", and there is no
    // confirmation message because two empty passwords match.
    QTest::newRow("empty form") << RegistrationInput{}
                                << Messages{{u"first_name"_qs, required},
                                            {u"last_name"_qs, required},
                                            {u"user_login"_qs, required},
                                            {u"email"_qs, u"Invalid email"_qs},
                                            {u"password"_qs, u"At least 6 characters"_qs},
                                            {u"accept_terms"_qs, u"Please accept the terms"_qs}};
    QTest::newRow("valid") << validInput() << Messages{};

    // Copies the valid input and applies one change, so each row differs from an accepted form
    // only in what it names.
    auto with = [](auto change) {
        RegistrationInput in = validInput();
        change(in);
        return in;
    };
    // Text made only of spaces and tabs counts as empty, yet the next row shows that spaces around
    // a real name are accepted.
    QTest::newRow("names of spaces and tabs")
        << with([](auto &in) { in.first = u"  \t "_qs; in.last = u"\t"_qs; in.username = u" "_qs; })
        << Messages{{u"first_name"_qs, required}, {u"last_name"_qs, required}, {u"user_login"_qs, required}};
    QTest::newRow("name with spaces around it") << with([](auto &in) { in.first = u"  Mona "_qs; }) << Messages{};

    const Messages badMail{{u"email"_qs, u"Invalid email"_qs}};
    struct Mail { const char *name; const char16_t *address; bool ok; };
    // Taken together, the rows require a non-empty part before a single at-sign, a dot after it
    // that is not last, and no whitespace of any kind; letters outside Latin pass.
    for (const Mail &m : {Mail{"one letter each side", u"a@b.c", true},
                          Mail{"no dot after the at-sign", u"a@bc", false},
                          Mail{"dot only before the at-sign", u"a.b@c", false},
                          Mail{"two at-signs in a row", u"a@@b.c", false},
                          Mail{"two at-signs apart", u"a@b@c.d", false},
                          Mail{"nothing before the at-sign", u"@b.c", false},
                          Mail{"dot at the end", u"a@b.", false},
                          Mail{"leading space", u" a@b.c", false},
                          Mail{"trailing line break", u"a@b.c\n", false},
                          Mail{"space inside", u"a b@c.d", false},
                          Mail{"no-break space inside", u"a\u00a0b@c.d", false},
                          Mail{"non-Latin letters", u"مني@مثال.مصر", true}}) {
        const QString address = QString::fromUtf16(m.address);
        QTest::newRow(m.name) << with([&](auto &in) { in.email = address; }) << (m.ok ? Messages{} : badMail);
    }

    const Messages tooShort{{u"password"_qs, u"At least 6 characters"_qs}};
    // Sets the confirmation to the same text, so only the length rule can produce a message.
    auto password = [&](QString text) { return with([&](auto &in) { in.password = text; in.confirm = text; }); };
    QTest::newRow("password of 6") << password(u"abcdef"_qs) << Messages{};
    QTest::newRow("password of 5") << password(u"abcde"_qs) << tooShort;
    // Four letters and a toned thumbs-up: seven UTF-16 units, five characters.
    QTest::newRow("5 perceived, 7 units") << password(u"abcd\U0001F44D\U0001F3FD"_qs) << tooShort;
    // Seven UTF-16 units but six perceived characters (the accent joins the e), and this row
    // passes while the thumbs-up row above fails, so length is counted in perceived characters,
    // not units.
    QTest::newRow("6 perceived with an accent") << password(u"abcde\u0301f"_qs) << Messages{};
    // Six spaces pass, so the password is not trimmed before counting.
    QTest::newRow("password of spaces counts") << password(u"      "_qs) << Messages{};

    QTest::newRow("confirmation differs") << with([](auto &in) { in.confirm = u"secret2"_qs; })
                                          << Messages{{u"password_confirmation"_qs, u"Passwords don't match"_qs}};
    // Both password messages can appear together: "abc" is too short and also differs from "abcd".
    QTest::newRow("short and different")
        << with([](auto &in) { in.password = u"abc"_qs; in.confirm = u"abcd"_qs; })
        << Messages{{u"password"_qs, u"At least 6 characters"_qs},
                    {u"password_confirmation"_qs, u"Passwords don't match"_qs}};
    QTest::newRow("terms not accepted") << with([](auto &in) { in.terms = false; })
                                        << Messages{{u"accept_terms"_qs, u"Please accept the terms"_qs}};
}

void TestAuthForms::localChecks()
{
    QFETCH(RegistrationInput, input);
    QFETCH(Messages, expected);
    QCOMPARE(RegistrationForm::check(input), expected);
}

// The confirmation is still "secret1" while the password is "abc", so the mismatch message appears
// alongside the four fields that were changed.
void TestAuthForms::localChecksInArabic()
{
    L::setOverride(Lang::ar);
    RegistrationInput in = validInput();
    in.first.clear();
    in.email = u"x"_qs;
    in.password = u"abc"_qs;
    in.terms = false;
    QCOMPARE(RegistrationForm::check(in), (Messages{{u"first_name"_qs, u"مطلوب"_qs},
                                                    {u"email"_qs, u"بريد غير صحيح"_qs},
                                                    {u"password"_qs, u"6 حروف على الأقل"_qs},
                                                    {u"password_confirmation"_qs, u"كلمتا المرور مش متطابقتين"_qs},
                                                    {u"accept_terms"_qs, u"لازم توافق على الشروط"_qs}}));
}

// Whole seconds, rounded down (59999 ms gives 59), and never more than 3600: two hours gives 3600.
void TestAuthForms::formTimeIsCapped()
{
    const auto opened = RegistrationForm::Clock::now();
    QCOMPARE(RegistrationForm::formSeconds(opened, opened + 59999ms), 59);
    QCOMPARE(RegistrationForm::formSeconds(opened, opened + 3600s), 3600);
    QCOMPARE(RegistrationForm::formSeconds(opened, opened + 2h), 3600);
}

void TestAuthForms::signInEnabledRule_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both empty") << "" << "" << false;
    QTest::newRow("no password") << "demo" << "" << false;
    QTest::newRow("no login") << "" << "pw" << false;
    QTest::newRow("both filled") << "demo" << "pw" << true;
    // Emptiness is tested on the text as typed.
    QTest::newRow("login of spaces") << "   " << "pw" << true;
}

// canSubmitChanged fires once when the form goes from disabled to enabled, and not at all in rows
// that never become enabled.
void TestAuthForms::signInEnabledRule()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    SignInForm form;
    QSignalSpy changed(&form, &SignInForm::canSubmitChanged);
    form.setLogin(login);
    form.setPassword(password);
    QCOMPARE(form.canSubmit(), enabled);
    QCOMPARE(changed.count(), enabled ? 1 : 0);
}

// A 200 answer with no token is treated as a failure: the error line is set, both screens stay on
// the stack, and no one is signed in.
void TestAuthForms::signInWithoutTokenShowsTheUnexpectedReplyText()
{
    Fixture f({Route::course(103), Route::plain(Route::Kind::login)});
    f.server.reply("POST", "/wp-json/tn-app/v1/auth/login", 200, R"({"message":"hello"})");
    SignInForm form;
    form.setModel(&f.model);
    form.setRouter(&f.router);
    form.setLogin(u"demo"_qs);
    form.setPassword(u"pw"_qs);
    form.submit();
    // Right after submit, the form is busy and cannot be submitted again until the reply arrives.
    QVERIFY(form.busy());
    QVERIFY(!form.canSubmit());
    QTRY_VERIFY(!form.busy());
    QCOMPARE(form.error(), u"Unexpected reply from the site."_qs);
    QCOMPARE(f.router.stack(Tab::home).size(), 2);
    QVERIFY(!f.model.session().signedIn());
}

void TestAuthForms::refusedSignInKeepsTheForm()
{
    Fixture f({Route::plain(Route::Kind::login)});
    // Canned rather than reply, because this test changes the answer before the second attempt.
    Canned login(f.server, "POST", "/wp-json/tn-app/v1/auth/login");
    // The message carries tags, an entity and a trailing line break; the form is expected to show
    // "Error: wrong password." with the tags dropped, the entity turned into a space and the ends
    // trimmed.
    login.set(403, R"({"code":"tn_app_invalid_credentials","message":"<strong>Error:</strong> wrong&nbsp;password.\n"})");
    SignInForm form;
    form.setModel(&f.model);
    form.setRouter(&f.router);
    // The fields keep the untrimmed text after the refusal; only the login that is sent is
    // trimmed.
    form.setLogin(u" demo\t"_qs);
    form.setPassword(u" pw "_qs);
    form.submit();
    QTRY_VERIFY(!form.busy());
    QCOMPARE(form.error(), u"Error: wrong password."_qs);
    QCOMPARE(form.login(), u" demo\t"_qs);
    QCOMPARE(form.password(), u" pw "_qs);
    QVERIFY(form.canSubmit());
    // The login goes trimmed, the password exactly as typed.
    QCOMPARE(bodyOf(f.server.last()).value(u"login").toString(), u"demo"_qs);
    QCOMPARE(bodyOf(f.server.last()).value(u"password").toString(), u" pw "_qs);

    // The next attempt clears the line while it runs.
    login.set(200, R"({"token":"t1","user":{"id":7,"username":"demo","email":"d@x.y","display_name":"Demo"}})");
    // The error is cleared as soon as submit is called, before any reply; on success the login
    // screen, the only one on the tab, is removed.
    form.submit();
    QVERIFY(form.error().isEmpty());
    QTRY_VERIFY(f.model.session().signedIn());
    QTRY_VERIFY(f.router.stack(Tab::home).isEmpty());
}

void TestAuthForms::lateSignInLeavesOtherScreensAlone()
{
    Fixture f({Route::course(103), Route::plain(Route::Kind::login)});
    // The 300 ms delay lets the test navigate and destroy the form before the reply arrives.
    f.server.post("/wp-json/tn-app/v1/auth/login", [](const httplib::Request &, httplib::Response &res) {
        std::this_thread::sleep_for(300ms);
        res.set_content(R"({"token":"t1","user":{"id":7,"username":"demo","email":"d@x.y","display_name":"Demo"}})",
                        "application/json");
    });
    auto form = std::make_unique<SignInForm>();
    form->setModel(&f.model);
    form->setRouter(&f.router);
    // Names the home tab as the one the form's screens belong to.
    form->setTab(int(Tab::home));
    form->setLogin(u"demo"_qs);
    form->setPassword(u"pw"_qs);
    form->submit();
    // The student goes back to the course page, and on to another tab,
    // before the reply comes.
    f.router.back();
    // The form is destroyed before the reply arrives; the sign-in still completes in the session,
    // but neither tab's stack may change.
    form.reset();
    f.router.setTab(Tab::more);
    f.router.push(Route::plain(Route::Kind::library));
    QTRY_VERIFY(f.model.session().signedIn());
    // A short wait gives any late navigation the chance to happen before the stacks are compared.
    QTest::qWait(50);
    QCOMPARE(f.router.stack(Tab::home), Router::Stack{Route::course(103)});
    QCOMPARE(f.router.stack(Tab::more), Router::Stack{Route::plain(Route::Kind::library)});
}

void TestAuthForms::registrationSendsTheFormAsTyped()
{
    Fixture f({Route::plain(Route::Kind::registration)});
    // A key made only of whitespace counts as no key, so no captcha sheet opens and the request
    // goes out without a captcha field.
    f.server.reply("GET", "/wp-json/tn-app/v1/config", 200, R"({"signup_captcha_key":" \t "})");
    f.server.reply("POST", "/wp-json/tn-app/v1/auth/register", 200,
                   R"({"verification_required":true,"token":"t","message":"Check your mail."})");
    RegistrationForm form;
    form.setModel(&f.model);
    form.setRouter(&f.router);
    RegistrationInput in = validInput();
    form.setFirst(u" Mona "_qs);
    form.setLast(in.last);
    form.setUsername(in.username);
    form.setEmail(in.email);
    form.setPassword(in.password);
    form.setConfirm(in.confirm);
    form.setTerms(true);
    // The form was opened two hours ago, so form_seconds is capped at 3600.
    form.setOpened(RegistrationForm::Clock::now() - 2h);
    form.submit();
    QVERIFY(form.busy());
    QTRY_VERIFY(form.verifyShown());
    QVERIFY(!form.busy());
    QVERIFY(!form.captchaShown());
    QCOMPARE(form.verifyMessage(), u"Check your mail."_qs);
    // verification_required wins over the token in the same reply: the alert shows and no one is
    // signed in.
    QVERIFY(!f.model.session().signedIn());

    const QJsonObject body = bodyOf(f.server.last());
    // The first name goes with its spaces, exactly as typed.
    QCOMPARE(body.value(u"first_name").toString(), u" Mona "_qs);
    QCOMPARE(body.value(u"username").toString(), u"mona"_qs);
    QCOMPARE(body.value(u"accept_terms"), QJsonValue(true));
    QCOMPARE(body.value(u"form_seconds"), QJsonValue(3600));
    QVERIFY(!body.contains(u"captcha"));
    QVERIFY(!body.contains(u"password_confirmation"));

    // "OK" closes the alert and leaves the screen.
    form.confirmVerify();
    QVERIFY(!form.verifyShown());
    QVERIFY(f.router.stack(Tab::home).isEmpty());
}

void TestAuthForms::siteRefusalReplacesLocalMessages()
{
    Fixture f({Route::plain(Route::Kind::registration)});
    f.server.reply("GET", "/wp-json/tn-app/v1/config", 200, "{}");
    RegistrationForm form;
    form.setModel(&f.model);
    form.setRouter(&f.router);

    // Locally refused: nothing is sent.
    form.submit();
    // The six local messages of an empty form; nothing reaches the server, not even the config
    // request.
    QCOMPARE(form.fields().size(), 6);
    QVERIFY(!form.busy());
    QCOMPARE(f.server.count(), 0);

    const RegistrationInput in = validInput();
    form.setFirst(in.first);
    form.setLast(in.last);
    form.setUsername(in.username);
    form.setEmail(in.email);
    form.setPassword(in.password);
    form.setConfirm(in.confirm);
    form.setTerms(true);

    struct Case {
        const char *name;
        QByteArray reply;
        int status;
        Messages fields;
        QString error;
    };
    // Fields the form knows are shown under their inputs, with username renamed to user_login; the
    // captcha message is added to the error line after a line break, and the non-string phone
    // value is dropped. An empty message with no fields, a 200 answer without a token or user, and
    // a non-JSON 500 page each produce a fixed line.
    const Case cases[] = {
        {"fields under theirs, the rest in the line",
         R"({"code":"tn_app_registration_invalid","message":"Please check the fields below.",
             "data":{"fields":{"email":"Taken.","username":"Too short.","captcha":"Not a robot?","phone":5}}})",
         400,
         {{u"email"_qs, u"Taken."_qs}, {u"user_login"_qs, u"Too short."_qs}},
         u"Please check the fields below.\nNot a robot?"_qs},
        {"site's own user_login key",
         R"({"code":"x","message":"","data":{"fields":{"user_login":"Bad."}}})", 400,
         {{u"user_login"_qs, u"Bad."_qs}}, QString()},
        {"nothing said at all", R"({"code":"x","message":""})", 400, {}, u"Unexpected reply from the site."_qs},
        {"no token nor user", R"({"verification_required":false})", 200, {}, u"Unexpected reply from the site."_qs},
        {"server error page", "<html>oops</html>", 500, {}, u"The site returned an error (500)."_qs},
    };
    // One handler serves every case, and set changes its answer before each submit.
    Canned reply(f.server, "POST", "/wp-json/tn-app/v1/auth/register");
    for (const Case &c : cases) {
        reply.set(c.status, c.reply);
        form.submit();
        QTRY_VERIFY2(!form.busy(), c.name);
        QVERIFY2(form.fields() == c.fields, c.name);
        // On failure, prints the error the form actually showed.
        QVERIFY2(form.error() == c.error, qPrintable(form.error()));
        // Everything typed stays.
        QCOMPARE(form.email(), in.email);
        QCOMPARE(form.password(), in.password);
        QCOMPARE(form.confirm(), in.confirm);
        QVERIFY(form.terms());
    }
}

// Only the sign-in and registration screens are removed after sign-up; whatever lies below them on
// the tab stays.
void TestAuthForms::signedUpRemovesOnlyRegistrationAndSignIn_data()
{
    QTest::addColumn<Router::Stack>("before");
    QTest::addColumn<Router::Stack>("after");
    const Route login = Route::plain(Route::Kind::login);
    const Route registration = Route::plain(Route::Kind::registration);
    QTest::newRow("from sign-in over a course") << Router::Stack{Route::course(103), login, registration}
                                                << Router::Stack{Route::course(103)};
    QTest::newRow("straight from the tab's root") << Router::Stack{registration} << Router::Stack{};
    QTest::newRow("from a link on an article") << Router::Stack{Route::article(5), registration}
                                               << Router::Stack{Route::article(5)};
}

void TestAuthForms::signedUpRemovesOnlyRegistrationAndSignIn()
{
    QFETCH(Router::Stack, before);
    QFETCH(Router::Stack, after);
    Fixture f(before);
    f.server.reply("GET", "/wp-json/tn-app/v1/config", 200, "{}");
    f.server.reply("POST", "/wp-json/tn-app/v1/auth/register", 200,
                   R"({"token":"t2","user":{"id":9,"username":"mona","email":"m@x.y","display_name":"Mona Adel"}})");
    RegistrationForm form;
    form.setModel(&f.model);
    form.setRouter(&f.router);
    form.setTab(int(Tab::home));
    const RegistrationInput in = validInput();
    form.setFirst(in.first);
    form.setLast(in.last);
    form.setUsername(in.username);
    form.setEmail(in.email);
    form.setPassword(in.password);
    form.setConfirm(in.confirm);
    form.setTerms(true);
    // signedUp fires once, after the session is signed in.
    QSignalSpy signedUp(&form, &RegistrationForm::signedUp);
    form.submit();
    QTRY_COMPARE(signedUp.count(), 1);
    QVERIFY(f.model.session().signedIn());
    QCOMPARE(f.router.stack(Tab::home), after);
}

void TestAuthForms::captchaKeyOpensTheSheetAndTheTokenSends()
{
    Fixture f({Route::plain(Route::Kind::registration)});
    // The trailing space is kept: the sheet receives "site-key " unchanged, while the
    // whitespace-only key in the earlier test meant no captcha.
    f.server.reply("GET", "/wp-json/tn-app/v1/config", 200, R"({"signup_captcha_key":"site-key "})");
    f.server.reply("POST", "/wp-json/tn-app/v1/auth/register", 200, R"({"verification_required":true})");
    RegistrationForm form;
    form.setModel(&f.model);
    form.setRouter(&f.router);
    const RegistrationInput in = validInput();
    form.setFirst(in.first);
    form.setLast(in.last);
    form.setUsername(in.username);
    form.setEmail(in.email);
    form.setPassword(in.password);
    form.setConfirm(in.confirm);
    form.setTerms(true);

    form.submit();
    // The sheet opens instead of sending; the form is not busy while it is shown.
    QTRY_VERIFY(form.captchaShown());
    QCOMPARE(form.captchaKey(), u"site-key "_qs);
    QVERIFY(!form.busy());
    // Cancelling closes the sheet and does nothing else.
    form.cancelCaptcha();
    QVERIFY(!form.captchaShown());
    // The single request is the config fetch; cancelling sends no registration.
    QCOMPARE(f.server.count(), 1);

    form.submit();
    QTRY_VERIFY(form.captchaShown());
    form.captchaSolved(QString()); // an empty message is no answer
    QVERIFY(form.captchaShown());
    // A non-empty token closes the sheet and sends the registration at once, so the form is busy
    // right away.
    form.captchaSolved(u"tok-1"_qs);
    QVERIFY(!form.captchaShown());
    QVERIFY(form.busy());
    QTRY_VERIFY(form.verifyShown());
    // The token is sent in the captcha field of the registration body.
    QCOMPARE(bodyOf(f.server.last()).value(u"captcha").toString(), u"tok-1"_qs);
    // No site message: the alert still shows, with an empty text.
    QCOMPARE(form.verifyMessage(), QString());
}

// Runs without a GUI application; no window is created in these tests.
QTEST_GUILESS_MAIN(TestAuthForms)
#include "tst_auth_forms.moc"
