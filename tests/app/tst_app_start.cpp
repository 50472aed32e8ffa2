// The app as a program: --help and --version without a display, links on
// its command line, and one copy per session (a second start hands its link
// to the first over the session bus and ends). Real processes of the real
// executable, against the demo site, on the private bus of the test
// environment (scripts/with-test-env).

#include "TestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tavelin;

namespace {

const QString appId = u"com.tavelininstitute.Tavelin"_qs;

QString appBin()
{
    return QCoreApplication::applicationDirPath() + u"/tavelin"_qs;
}

// Whether some process owns the app's name on the session bus.
bool nameOwned()
{
    QProcess ask;
    ask.start(u"dbus-send"_qs, {u"--session"_qs, u"--print-reply"_qs, u"--dest=org.freedesktop.DBus"_qs,
                                u"/org/freedesktop/DBus"_qs, u"org.freedesktop.DBus.NameHasOwner"_qs,
                                u"string:"_qs + appId});
    ask.waitForFinished(5000);
    return ask.readAllStandardOutput().contains("boolean true");
}

// The demo site's first course: its id and page address.
std::pair<qint64, QString> firstCourse(const QString &site)
{
    QProcess cli;
    cli.start(QStringLiteral(TAVELIN_CLI_BIN), {u"--site"_qs, site, u"catalogue"_qs});
    cli.waitForFinished(30000);
    const QJsonObject course =
        QJsonDocument::fromJson(cli.readAllStandardOutput()).object().value(u"courses"_qs).toArray().first().toObject();
    return {course.value(u"id"_qs).toInteger(), course.value(u"link"_qs).toString()};
}

// A running copy of the app whose log of opened links the test reads.
class Running
{
public:
    explicit Running(const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_LOGGING_RULES"_qs, u"tavelin.open.info=true"_qs);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(appBin(), arguments);
    }
    ~Running()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess &process() { return m_process; }
    // Waits until its log holds `text`.
    bool logged(const QString &text, int ms = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            m_log += QString::fromUtf8(m_process.readAllStandardError());
            if (m_log.contains(text))
                return true;
            m_process.waitForReadyRead(200);
        }
        qWarning().noquote() << "the app's log so far:" << m_log;
        return false;
    }

private:
    QProcess m_process;
    QString m_log;
};

// Runs a start to its end; its exit code, or -1 when it did not end in time.
int runToEnd(const QStringList &arguments, int ms = 20000, QByteArray *out = nullptr,
             const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(appBin(), arguments);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
        return -1;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

class TestAppStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpAndVersionWithoutDisplay_data();
    void helpAndVersionWithoutDisplay();
    void secondStartHandsOverItsLink();
};

void TestAppStart::helpAndVersionWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // a pattern of its output
    const QString version = u"^tavelin \\d+\\.\\d+\\.\\d+\\n$"_qs;
    QTest::newRow("--version") << QStringList{u"--version"_qs} << version;
    QTest::newRow("-v") << QStringList{u"-v"_qs} << version;
    QTest::newRow("--help") << QStringList{u"--help"_qs} << u"tavelin://course/ID[\\s\\S]*--screenshot <OUT.png>"_qs;
    QTest::newRow("--help after a link and options")
        << QStringList{u"--lang"_qs, u"en"_qs, u"tavelin://course/1"_qs, u"--help"_qs} << u"^Usage: "_qs;
}

void TestAppStart::helpAndVersionWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // No display at all, and the X11 platform asked for: a GUI start would
    // fail here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_qs);
    env.remove(u"WAYLAND_DISPLAY"_qs);
    env.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    QByteArray out;
    QCOMPARE(runToEnd(arguments, 20000, &out, env), 0);
    QVERIFY2(QRegularExpression(expected).match(QString::fromUtf8(out)).hasMatch(), out.constData());
}

// The first copy owns the app's name; later starts hand over what they were
// given (whatever their other options) and end at once; a screenshot run
// renders on its own.
void TestAppStart::secondStartHandsOverItsLink()
{
    test::DemoSite site;
    QVERIFY(site.started());
    const auto [courseId, courseLink] = firstCourse(site.url());
    QVERIFY(courseId > 0 && courseLink.startsWith(site.url()));
    QVERIFY(!nameOwned());

    // The first start opens its own link: a course page of the site, before
    // the catalogue was ever loaded.
    Running first({u"--site"_qs, site.url(), u"--lang"_qs, u"en"_qs, courseLink});
    QVERIFY(first.logged(u"showing course "_qs + QString::number(courseId)));
    QVERIFY(nameOwned());

    struct Case {
        QStringList arguments;
        QString logged;
    };
    const QList<Case> cases{
        {{u"tavelin://lesson/301"_qs}, u"opened tavelin://lesson/301 on tab home showing lesson 301"_qs},
        {{u"--lang"_qs, u"ar"_qs, u"--size"_qs, u"800x600"_qs, u"tavelin://courses?category=2"_qs},
         u"opened tavelin://courses on tab courses showing the tab's root"_qs},
        {{site.url() + u"/login/?tab=register"_qs}, u"showing register\n"_qs},
        {{u"https://elsewhere.example/courses/"_qs}, u"not a link the app opens: https://elsewhere.example/courses/"_qs},
        {{u"file:///etc/passwd"_qs}, u"not a link the app opens: file:///etc/passwd"_qs},
    };
    for (const Case &c : cases) {
        QElapsedTimer took;
        took.start();
        QCOMPARE(runToEnd(c.arguments), 0);
        QVERIFY2(took.elapsed() < 10000, qPrintable(c.arguments.join(u' ')));
        QVERIFY2(first.logged(c.logged), qPrintable(c.logged));
    }
    // No link: it only asks the first copy to come forward.
    QCOMPARE(runToEnd({}), 0);
    QCOMPARE(first.process().state(), QProcess::Running);

    // A screenshot run does not hand over: it draws its own window.
    QTemporaryDir dir;
    const QString shot = dir.filePath(u"home.png"_qs);
    QCOMPARE(runToEnd({u"--site"_qs, site.url(), u"--screenshot"_qs, shot}, 60000), 0);
    QVERIFY(QFileInfo(shot).size() > 1000);
}

QTEST_GUILESS_MAIN(TestAppStart)
#include "tst_app_start.moc"
