// A student's way through courses in the live root against the demo site,
// with the token in the real secure store, driven the way a student drives
// it (controls found by the names a screen reader announces, tapped, typed
// into): sign in, enrol in a free course, a lesson completed, a timed quiz
// taken with every kind of question and submitted through the confirmation,
// the result and its review, another try, and the progress on the course page
// and in My learning. Then an app killed mid-quiz whose answers come back when
// the attempt is resumed.
//
// TAVELIN_JOURNEY_LANG (ar|en), TAVELIN_JOURNEY_THEME (dark|light) and
// TAVELIN_JOURNEY_SIZE (WxH, 390x844 by default) choose how it runs; with
// TAVELIN_SHOTS=DIR the window is saved at each phase as
// DIR/NAME-LANG-THEME[-SIZE].png.

#include "Await.h"
#include "LoopbackOnly.h"
#include "TestServer.h"
#include "live_app.h"
#include "shots.h"

#include "net/Keychain.h"
#include "net/Preferences.h"
#include "quiz/AnswerStore.h"
#include "quiz/QuizScreen.h"
#include "theme/AppFont.h"
#include "web/WebProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QQuickStyle>
#include <QQuickWebEngineProfile>
#include <QRegularExpression>
#include <QTest>
#include <QWebEngineUrlRequestInterceptor>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using Live = tavelin::test::BasicLiveApp<Keychain>;

namespace {

// Set, this executable is the app that gets killed mid-quiz; its value is the
// demo site's address.
constexpr const char *childVariable = "TAVELIN_JOURNEY_CHILD";
// Course 103 (the demo account is enrolled): 600 s, two attempts, five kinds
// of question, a pass mark of 60.
constexpr qint64 quizId = 10305;
const QString course103 = u"أساسيات تدريب الناشئين"_qs;
const QString course112 = u"تدريب اللياقة الوظيفية"_qs; // free, not enrolled yet

QString lang()
{
    return qEnvironmentVariable("TAVELIN_JOURNEY_LANG", u"en"_qs);
}
QString themeName()
{
    return qEnvironmentVariable("TAVELIN_JOURNEY_THEME", u"light"_qs);
}
QSize windowSize()
{
    const QStringList wh = qEnvironmentVariable("TAVELIN_JOURNEY_SIZE", u"390x844"_qs).split(u'x');
    const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
    return size.isEmpty() ? QSize(390, 844) : size;
}
QString pick(const QString &arabic, const QString &english)
{
    return lang() == u"en" ? english : arabic;
}

// Every test starts a site of its own (a new origin, with nothing kept for
// it); the single item of older builds goes too, so nothing is moved in.
void forgetSignIn()
{
    Keychain keychain;
    QCoro::waitFor(keychain.set(QString::fromLatin1(Session::legacyTokenKey), std::nullopt));
    Preferences().removeLegacyUser();
}

using tavelin::test::LoopbackOnly;

// The app as the entry starts it, at the journey's size, language and theme.
struct Journey : Live {
    LoopbackOnly loopbackOnly;

    explicit Journey(const QString &site, Tab tab) : Live(site, tab)
    {
        if (!window)
            return;
        if (!qEnvironmentVariableIsSet(childVariable)) {
            auto *profile = engine.singletonInstance<WebProfile *>(qmlTypeId("Tavelin", 1, 0, "WebProfile"));
            if (profile)
                qobject_cast<QQuickWebEngineProfile *>(profile->profile())->setUrlRequestInterceptor(&loopbackOnly);
        }
        window->resize(windowSize());
        window->requestActivate();
        (void)QTest::qWaitForWindowActive(window); // the steps below wait for what they need
    }

    // A visible text (a label's, or what a screen reader reads) that matches.
    QQuickItem *text(const QRegularExpression &pattern) const
    {
        const auto found = test::findItems(window->contentItem(), [&](QQuickItem *i) {
            if (!i->isVisible())
                return false;
            const QVariant t = i->property("text");
            return (t.isValid() && pattern.match(t.toString()).hasMatch());
        });
        return found.isEmpty() ? nullptr : found.first();
    }
    bool showsText(const QString &exact, int ms = 10000) const
    {
        const QRegularExpression pattern(u'^' + QRegularExpression::escape(exact) + u'$');
        return QTest::qWaitFor([&] { return settled() && text(pattern); }, ms);
    }
    // A control whose announced name starts with `prefix`, scrolled into
    // being in the named list first when the list makes its rows lazily.
    QQuickItem *seekControl(const QString &listName, const QString &prefix) const
    {
        test::enableAccessibility();
        return scrollUntil(listName, [&] {
            return test::findItem(window->contentItem(), [&](QQuickItem *i) {
                return i->isVisible() && test::isControl(i) && test::accessibleName(i).startsWith(prefix);
            });
        });
    }

    // The object names of the items Tab gives the focus to, in order, once
    // round the window (or `limit` presses).
    QStringList tabbedThrough(int limit = 200) const
    {
        QStringList names;
        QQuickItem *first = nullptr;
        for (int press = 0; press < limit; ++press) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *now = window->activeFocusItem();
            if (!now || now == first)
                break;
            if (!first)
                first = now;
            names << now->objectName();
        }
        return names;
    }

    // The quiz screen's backing object, on the visible quiz screen.
    // Controls on screen a screen reader would announce without a name.
    QStringList unnamedControls() const
    {
        test::enableAccessibility();
        QStringList out;
        for (QQuickItem *i : test::findItems(window->contentItem(), [](QQuickItem *i) {
                 return i->isVisible() && test::isControl(i) && test::accessibleName(i).trimmed().isEmpty();
             }))
            out << i->objectName() + u'@' + QString::fromLatin1(i->metaObject()->className());
        return out;
    }

    QuizScreen *quiz() const
    {
        QQuickItem *view = test::findItem(window->contentItem(), [](QQuickItem *i) {
            return i->isVisible() && i->findChild<QuizScreen *>(QString(), Qt::FindDirectChildrenOnly);
        });
        return view ? view->findChild<QuizScreen *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    // The progress line drawn inside `holder`: percent, or -1 without one.
    static int progressIn(QQuickItem *holder)
    {
        QQuickItem *line = test::findItem(holder, [](QQuickItem *i) {
            return i->isVisible() && i->property("percent").isValid() && i->property("completed").isValid();
        });
        return line ? line->property("percent").toInt() : -1;
    }

    void shot(const QString &name) const
    {
        const QSize size = windowSize();
        const QString suffix = size == QSize(390, 844) ? QString()
                                                       : u'-' + QString::number(size.width()) + u'x'
                                                             + QString::number(size.height());
        test::saveShot(window, name + u'-' + lang() + u'-' + themeName() + suffix);
    }
};

// The app that is killed: resumes or starts the quiz, answers three questions
// and says so. No test macros: it runs outside a test.
int runChild(const QString &site)
{
    Journey live(site, Tab::learning);
    if (!live.window || !live.model.session().signedIn())
        return 3;
    live.router.push(Route::quiz(quizId));
    if (!live.tap(pick(u"ابدأ الاختبار"_qs, u"Start the quiz"_qs)) || !live.awaitControl(u"11"_qs))
        return 4;
    if (!live.tap(u"11"_qs) || !live.typeInto(pick(u"الفراغ 1"_qs, u"Blank 1"_qs), u"45"_qs)
        || !live.typeInto(u"اشرح باختصار إزاي بتخطط لوحدة تدريبية للناشئين تحت 12 سنة."_qs, u"إحماء ثم لعب"_qs))
        return 5;
    if (!QTest::qWaitFor([&] { return live.quiz() && live.quiz()->session()->answeredCount() == 3; }))
        return 6;
    // Typing reaches the device within half a second of the last key.
    const QuizSession *session = live.quiz()->session();
    const AnswerStore kept(AnswerStore::defaultDirectory(), site);
    const AnswerStore::Key key{live.model.session().user()->id, quizId, session->attempt().id};
    if (!QTest::qWaitFor([&] { return kept.load(key) == session->answers(); }, 5000))
        return 7;
    live.shot(u"quiz-before-kill"_qs);
    std::puts("answered");
    std::fflush(stdout);
    return QCoreApplication::exec(); // until killed
}

// A property of an item that may be missing (a failed check, not a crash
// that would leave the demo site running).
QVariant read(QQuickItem *item, const char *name)
{
    return item ? item->property(name) : QVariant();
}

#define REQUIRE_DEMO_SITE(site)                                                                                        \
    if (!QFileInfo::exists(QStringLiteral(TAVELIN_DEMO_SITE_BIN)))                                                     \
        QSKIP("the demo site is not built");                                                                           \
    QVERIFY2((site).started(), "the demo site did not start")

} // namespace

class TestLearningJourney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        test::setPreferences(themeName(), lang());
        QDir(AnswerStore::defaultDirectory()).removeRecursively();
    }
    void init() { forgetSignIn(); }
    void cleanupTestCase()
    {
        forgetSignIn();
        test::setPreferences(std::nullopt, std::nullopt);
    }
    void enrolLessonQuizResultAndAgain();
    void answersComeBackAfterAKill();
};

void TestLearningJourney::enrolLessonQuizResultAndAgain()
{
    test::DemoSite site;
    REQUIRE_DEMO_SITE(site);
    Journey live(site.url(), Tab::learning);
    QVERIFY(live.window);

    // Signed out, My learning invites to sign in; the form is typed into.
    QVERIFY(live.item(u"signInInvitation"_qs));
    live.shot(u"learning-signed-out"_qs);
    QVERIFY(live.tap(pick(u"تسجيل الدخول"_qs, u"Sign in"_qs)));
    QVERIFY(live.typeInto(pick(u"البريد الإلكتروني أو اسم المستخدم"_qs, u"Email or username"_qs), u"demo"_qs));
    QTest::keyClick(live.window, Qt::Key_Return); // on to the password
    QTRY_VERIFY(live.item(u"passwordInput"_qs) && live.item(u"passwordInput"_qs)->hasActiveFocus());
    live.typeText(u"tavelin-demo"_qs);
    QTest::keyClick(live.window, Qt::Key_Return); // on to the button, which it presses next
    QTRY_VERIFY(live.item(u"signInButton"_qs) && live.item(u"signInButton"_qs)->hasActiveFocus());
    QTest::keyClick(live.window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(live.model.session().signedIn(), 10000);
    const std::optional<QString> token = test::await(live.store.get(live.model.session().tokenKey()));
    QVERIFY(token && !token->isEmpty());

    // Back on My learning: the enrolled courses, unfinished first.
    QTRY_COMPARE(live.router.stack(Tab::learning).size(), 0);
    QVERIFY(live.awaitControl(course103));
    live.shot(u"learning"_qs);

    // A free course, enrolled in from its page; learning starts at its first
    // lesson.
    live.router.setTab(Tab::courses);
    live.router.push(Route::course(112));
    // Tab reaches the controls of the list's header (the curriculum's) and
    // of the buy card, in the list's footer on a phone, beside the header
    // when wide.
    QVERIFY(live.awaitControl(pick(u"سجّل في الدورة مجاناً"_qs, u"Enroll for free"_qs)));
    {
        const QStringList reached = live.tabbedThrough();
        const auto at = [&](const QString &name) { return reached.indexOf(name); };
        const QString seen = reached.join(u' ');
        QVERIFY2(at(u"expandAll"_qs) >= 0 && at(u"topic1"_qs) > at(u"expandAll"_qs), qPrintable(seen));
        QVERIFY2(at(u"mainAction"_qs) >= 0 && at(u"askAboutCourse"_qs) > at(u"mainAction"_qs), qPrintable(seen));
    }
    QVERIFY(live.tap(pick(u"سجّل في الدورة مجاناً"_qs, u"Enroll for free"_qs)));
    QVERIFY(live.tap(pick(u"ابدأ التعلّم"_qs, u"Start learning"_qs)));
    QTRY_COMPARE(live.router.stack(Tab::courses).size(), 2);
    QCOMPARE(live.router.stack(Tab::courses).last(), Route::lesson(11201));

    // The lesson, completed.
    QVERIFY(live.showsText(u"عناصر اللياقة البدنية"_qs));
    QVERIFY(live.item(u"videoArea"_qs));
    QVERIFY(!live.item(u"finishedLabel"_qs));
    QVERIFY2(live.unnamedControls().isEmpty(), qPrintable(live.unnamedControls().join(u", ")));
    live.shot(u"lesson"_qs);
    QVERIFY(live.tap(pick(u"خلّصت الدرس"_qs, u"Mark as complete"_qs)));
    QTRY_VERIFY(live.item(u"finishedLabel"_qs));
    QVERIFY(!live.item(u"completeButton"_qs));
    QVERIFY(!live.item(u"lessonNote"_qs) || !live.item(u"lessonNote"_qs)->isVisible());
    live.shot(u"lesson-finished"_qs);

    // Back on the course page, the progress has moved (1 of 5 items).
    QVERIFY(live.tap(pick(u"رجوع"_qs, u"Back"_qs)));
    QTRY_COMPARE(live.router.stack(Tab::courses).size(), 1);
    QTRY_COMPARE(Journey::progressIn(live.item(u"buyCard"_qs)), 20);

    // The quiz of the other course, from My learning and its curriculum.
    QVERIFY(live.tap(pick(u"دوراتي"_qs, u"My learning"_qs)));
    QVERIFY(live.tap(course103));
    QTRY_COMPARE(live.router.stack(Tab::learning), Router::Stack{Route::course(103)});
    const QString quizItem = u"اختبار: الأسس العلمية"_qs;
    if (!live.seekControl(u"courseList"_qs, quizItem)) // its topic is closed
        QVERIFY(live.tap(live.seekControl(u"courseList"_qs, u"2. الأسس العلمية"_qs)));
    QVERIFY(live.tap(live.seekControl(u"courseList"_qs, quizItem)));
    QTRY_COMPARE(live.router.stack(Tab::learning).size(), 2);
    QCOMPARE(live.router.stack(Tab::learning).last(), Route::quiz(quizId));

    // The introduction: its facts and the start button.
    QVERIFY(live.awaitControl(pick(u"ابدأ الاختبار"_qs, u"Start the quiz"_qs)));
    QVERIFY(live.showsText(u"10:00"_qs));
    QVERIFY(live.showsText(pick(u"0 من 2"_qs, u"0 of 2"_qs)));
    live.shot(u"quiz-intro"_qs);
    QVERIFY(live.tap(pick(u"ابدأ الاختبار"_qs, u"Start the quiz"_qs)));

    // Taking: no way back but the submission.
    QVERIFY(live.awaitControl(u"9"_qs));
    QVERIFY(live.quiz() && live.quiz()->session());
    QCOMPARE(live.quiz()->phase(), u"taking"_qs);
    QVERIFY(!live.item(u"backButton"_qs));
    QuizSession *session = live.quiz()->session();
    QCOMPARE(read(live.item(u"answeredCounter"_qs), "text").toString(), pick(u"أجبت 0 من 5"_qs, u"Answered 0 of 5"_qs));

    QVERIFY(live.tap(u"11"_qs)); // single choice, then another mind: 10 (wrong)
    QVERIFY(live.tap(u"10"_qs));
    QVERIFY(live.tap(u"صح"_qs)); // true or false
    QVERIFY(live.tap(u"تضييق المساحات"_qs)); // multiple: two right ones, a wrong one taken back
    QVERIFY(live.tap(u"الرجوع للخلف دائماً"_qs));
    QVERIFY(live.tap(u"الضغط على حامل الكرة"_qs));
    QVERIFY(live.tap(u"الرجوع للخلف دائماً"_qs));
    QVERIFY(live.typeInto(pick(u"الفراغ 2"_qs, u"Blank 2"_qs), u"2"_qs)); // the second gap first
    QVERIFY(live.typeInto(pick(u"الفراغ 1"_qs, u"Blank 1"_qs), u" 45"_qs));
    // The written question stays unanswered; a keyboard user passing through
    // its field leaves with Tab and comes back with Shift+Tab, writing nothing.
    const QString written = u"اشرح باختصار إزاي بتخطط لوحدة تدريبية للناشئين تحت 12 سنة."_qs;
    QVERIFY(live.typeInto(written, QString()));
    QQuickItem *writtenField = live.control(written);
    QVERIFY(writtenField && writtenField->hasActiveFocus());
    QTest::keyClick(live.window, Qt::Key_Tab);
    QTRY_VERIFY(!writtenField->hasActiveFocus());
    QTest::keyClick(live.window, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(writtenField->hasActiveFocus());
    QCOMPARE(read(writtenField, "text").toString(), QString());
    QVERIFY(!session->answer(103055));
    QTRY_COMPARE(session->answeredCount(), 4);
    QCOMPARE(session->answer(103051), QuizAnswer::choice(1030512));
    QCOMPARE(session->answer(103053), QuizAnswer::choices({1030531, 1030533}));
    QCOMPARE(session->answer(103054), QuizAnswer::blanks({u" 45"_qs, u"2"_qs}));
    QVERIFY(read(live.control(u"10"_qs), "selected").toBool());
    QVERIFY(!read(live.control(u"11"_qs), "selected").toBool());
    QCOMPARE(read(live.item(u"answeredCounter"_qs), "text").toString(), pick(u"أجبت 4 من 5"_qs, u"Answered 4 of 5"_qs));
    QVERIFY2(live.unnamedControls().isEmpty(), qPrintable(live.unnamedControls().join(u", ")));
    live.reveal(live.control(u"تضييق المساحات"_qs));
    live.shot(u"quiz-taking"_qs);

    // Submitting with a question unanswered asks first; "Back to questions"
    // keeps everything, "Submit" sends.
    QVERIFY(live.tap(pick(u"سلّم الإجابات"_qs, u"Submit answers"_qs)));
    QVERIFY(live.showsText(pick(u"فيه أسئلة من غير إجابة"_qs, u"Some questions are unanswered"_qs)));
    live.shot(u"quiz-confirm"_qs);
    QVERIFY(live.tap(pick(u"ارجع للأسئلة"_qs, u"Back to questions"_qs)));
    QTRY_VERIFY(!session->confirming());
    QCOMPARE(session->answeredCount(), 4);
    QVERIFY(live.tap(pick(u"سلّم الإجابات"_qs, u"Submit answers"_qs)));
    QVERIFY(live.tap(pick(u"سلّم"_qs, u"Submit"_qs)));

    // The result: 5 of 11 marks is below the pass mark, and the review says
    // what was right.
    QVERIFY(live.showsText(pick(u"لم تصل لدرجة النجاح (60%)"_qs, u"Below the pass mark (60%)"_qs)));
    QVERIFY(live.quiz());
    QCOMPARE(live.quiz()->phase(), u"result"_qs);
    QVERIFY(live.item(u"backButton"_qs));
    QVERIFY(live.showsText(pick(u"الدرجة: 5 من 11"_qs, u"Score: 5 of 11"_qs)));
    QCOMPARE(read(live.item(u"scoreRing"_qs), "label").toString(), u"45.5%"_qs);
    QVERIFY(live.showsText(u"1. كام لاعب في فريق كرة القدم داخل الملعب؟"_qs));
    QVERIFY(live.showsText(pick(u"الصح: 11"_qs, u"Correct: 11"_qs)));
    QVERIFY(live.showsText(pick(u"لم تُجب"_qs, u"Not answered"_qs)));
    QVERIFY2(live.unnamedControls().isEmpty(), qPrintable(live.unnamedControls().join(u", ")));
    live.shot(u"quiz-result"_qs);
    QQuickItem *lastRow = live.text(QRegularExpression(u"^5\\. "_qs));
    QVERIFY(lastRow);
    live.reveal(lastRow);
    live.shot(u"quiz-review"_qs);

    // Another try (one of two attempts is left): the introduction again,
    // with the first attempt listed.
    QVERIFY(live.tap(pick(u"محاولة تانية"_qs, u"Try again"_qs)));
    QVERIFY(live.showsText(pick(u"محاولاتك السابقة"_qs, u"Your previous attempts"_qs)));
    QVERIFY(live.showsText(pick(u"1 من 2"_qs, u"1 of 2"_qs)));
    QVERIFY(live.showsText(u"45.5%"_qs));
    live.shot(u"quiz-again"_qs);
    QVERIFY(live.tap(pick(u"ابدأ الاختبار"_qs, u"Start the quiz"_qs)));
    QVERIFY(live.awaitControl(u"9"_qs));
    QVERIFY(live.quiz() && live.quiz()->session());
    session = live.quiz()->session();
    QCOMPARE(session->answeredCount(), 0);
    QVERIFY(!read(live.control(u"10"_qs), "selected").toBool());

    // Everything answered this time: sent without asking; the written answer
    // waits for the instructor, and no attempt is left to try again.
    QVERIFY(live.tap(u"11"_qs));
    QVERIFY(live.tap(u"صح"_qs));
    QVERIFY(live.tap(u"تضييق المساحات"_qs));
    QVERIFY(live.tap(u"الضغط على حامل الكرة"_qs));
    QVERIFY(live.typeInto(pick(u"الفراغ 1"_qs, u"Blank 1"_qs), u"45"_qs));
    QVERIFY(live.typeInto(pick(u"الفراغ 2"_qs, u"Blank 2"_qs), u"2"_qs));
    QVERIFY(live.typeInto(u"اشرح باختصار إزاي بتخطط لوحدة تدريبية للناشئين تحت 12 سنة."_qs,
                          u"إحماء، ثم ألعاب صغيرة بالكرة، ثم تهدئة."_qs));
    QTRY_COMPARE(session->answeredCount(), 5);
    QVERIFY(live.tap(pick(u"سلّم الإجابات"_qs, u"Submit answers"_qs)));
    QVERIFY(live.showsText(pick(u"إجاباتك المكتوبة هتتراجع من المحاضر وهتظهر النتيجة بعدها"_qs,
                                u"Your written answers will be reviewed by the instructor"_qs)));
    QVERIFY(!live.control(pick(u"محاولة تانية"_qs, u"Try again"_qs)));
    live.shot(u"quiz-in-review"_qs);

    // Back on the course page, and in My learning, the progress shows (2 of
    // 5 items of course 103; 1 of 5 of course 112). The pages reload from the
    // site first, which takes a while when other tests share the machine.
    QVERIFY(live.tap(pick(u"رجوع للدورة"_qs, u"Back to course"_qs)));
    QTRY_COMPARE(live.router.stack(Tab::learning), Router::Stack{Route::course(103)});
    QTRY_COMPARE_WITH_TIMEOUT(Journey::progressIn(live.item(u"buyCard"_qs)), 40, 15000);
    live.shot(u"course-progress"_qs);
    QVERIFY(live.tap(pick(u"رجوع"_qs, u"Back"_qs)));
    QTRY_COMPARE(live.router.stack(Tab::learning).size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Journey::progressIn(live.awaitControl(course103)), 40, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(Journey::progressIn(live.awaitControl(course112)), 20, 15000);
    live.shot(u"learning-progress"_qs);
}

void TestLearningJourney::answersComeBackAfterAKill()
{
    test::DemoSite site;
    REQUIRE_DEMO_SITE(site);
    {
        // Signed in once; the token stays in the secure store.
        Keychain keychain;
        AppModel model(site.url(), keychain);
        const Result<User> user = test::await(model.api().login(u"demo"_qs, u"tavelin-demo"_qs));
        QVERIFY(user.ok());
    }

    // The app, taking the quiz, dies without warning.
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), site.url());
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(app.waitForStarted());
    QByteArray said;
    QVERIFY(QTest::qWaitFor(
        [&] { return (said += app.readAllStandardOutput()).contains("answered") || app.state() == QProcess::NotRunning; },
        60000));
    QVERIFY2(said.contains("answered"),
             qPrintable(u"the app ended with "_qs + QString::number(app.exitCode()) + u":\n"_qs + QString::fromUtf8(said)));
    app.kill(); // SIGKILL: nothing is flushed or closed on the way out
    QVERIFY(app.waitForFinished());

    // Started again: the open attempt is resumed, with its answers and the
    // time the site says is left.
    Journey live(site.url(), Tab::learning);
    QVERIFY(live.model.session().signedIn());
    live.router.push(Route::quiz(quizId));
    QVERIFY(live.tap(pick(u"كمّل المحاولة"_qs, u"Resume attempt"_qs)));
    QVERIFY(live.awaitControl(u"11"_qs));
    QVERIFY(live.quiz() && live.quiz()->session());
    QuizSession *session = live.quiz()->session();
    QVERIFY(session->restored());
    QCOMPARE(session->answeredCount(), 3);
    QCOMPARE(session->answer(103051), QuizAnswer::choice(1030513));
    QCOMPARE(session->answer(103054), QuizAnswer::blanks({u"45"_qs, u""_qs}));
    QCOMPARE(session->answer(103055), QuizAnswer::text(u"إحماء ثم لعب"_qs));
    QVERIFY(read(live.control(u"11"_qs), "selected").toBool());
    QQuickItem *gap = live.awaitControl(pick(u"الفراغ 1"_qs, u"Blank 1"_qs));
    QVERIFY(gap);
    QCOMPARE(gap->property("text").toString(), u"45"_qs);
    QCOMPARE(read(live.item(u"answeredCounter"_qs), "text").toString(), pick(u"أجبت 3 من 5"_qs, u"Answered 3 of 5"_qs));
    QVERIFY(live.showsText(pick(u"رجّعنا إجاباتك اللي كانت محفوظة على الجهاز."_qs,
                                u"Your answers saved on this device are back."_qs)));
    QVERIFY(live.item(u"countdown"_qs));
    QVERIFY(session->remaining() > 0 && session->remaining() <= 600);
    live.shot(u"quiz-resumed"_qs);

    // Once graded, nothing of the attempt is left on the device.
    const AnswerStore store(AnswerStore::defaultDirectory(), site.url());
    const AnswerStore::Key key{live.model.session().user()->id, quizId, session->attempt().id};
    QVERIFY(QFile::exists(store.path(key)));
    QVERIFY(live.tap(pick(u"سلّم الإجابات"_qs, u"Submit answers"_qs)));
    QVERIFY(live.tap(pick(u"سلّم"_qs, u"Submit"_qs)));
    QVERIFY(live.item(u"scoreRing"_qs) || live.showsText(pick(u"مراجعة الإجابات"_qs, u"Answer review"_qs)));
    QTRY_VERIFY(!QFile::exists(store.path(key)));
}

int main(int argc, char **argv)
{
    // The app that gets killed shows no web page: no web engine helpers are
    // left behind by its death.
    const bool child = qEnvironmentVariableIsSet(childVariable);
    if (!child)
        QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Basic"_qs);
    AppFont::loadBundledFonts();
    if (child)
        return runChild(qEnvironmentVariable(childVariable));
    TestLearningJourney test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_learning_journey.moc"
