// Signing in on a machine whose secure store cannot be reached (no session
// bus): the app keeps the sign-in for the run and says so once. (tavelin-cli,
// which lives for one command, refuses such a sign-in: tst_cli.)

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "TestServer.h"

#include "net/Http.h"
#include "net/Keychain.h"
#include "net/Preferences.h"
#include "net/Session.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <qcoro/qcorotask.h>
#endif

using namespace tavelin;
using namespace tavelin::test;

namespace {

// A bus address that cannot answer: no auto-launch, no fallback.
const QByteArray unreachableBus = "unix:path=/nonexistent/tavelin-test-bus";

User sampleUser()
{
    return User{7, u"mona"_qs, u"mona@example.com"_qs, u"Mona"_qs, u"Mona"_qs, std::nullopt, std::nullopt};
}

} // namespace

class TestStoreUnavailable : public QObject
{
    Q_OBJECT

private:
    Keychain m_keychain;
    QNetworkAccessManager m_network;

private Q_SLOTS:

    void writesAreReportedAsRefused()
    {
        QVERIFY(!QCoro::waitFor(m_keychain.set(u"token"_qs, u"tok"_qs)));
        QVERIFY(!QCoro::waitFor(m_keychain.get(u"token"_qs)));
    }

    void appKeepsTheSignInForTheRunAndSaysSoOnce()
    {
        TestServer server;
        server.reply("GET", "/me", 200, "{}");
        Session session(m_keychain);
        Http http(server.url(), &session, &m_network);
        QSignalSpy notRemembered(&session, &Session::signInNotRemembered);

        QCoro::waitFor(session.signIn(u"tok-123"_qs, sampleUser()));
        QVERIFY(session.signedIn());
        QVERIFY(!session.remembered());
        QCOMPARE(notRemembered.count(), 1);
        QVERIFY(!Preferences().user(session.origin())); // nothing that a restart would half-restore

        // Authorised calls carry the token kept in memory, every one of them.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(QCoro::waitFor(http.get(server.url() + u"/me"_qs, true)).ok());
            QCOMPARE(server.last().header("X-TN-App-Token"), QByteArray("tok-123"));
        }

        // Told once per run, not at every sign-in.
        QCoro::waitFor(session.signOut());
        QCoro::waitFor(session.signIn(u"tok-456"_qs, sampleUser()));
        QCOMPARE(notRemembered.count(), 1);
        QVERIFY(QCoro::waitFor(http.get(server.url() + u"/me"_qs, true)).ok());
        QCOMPARE(server.last().header("X-TN-App-Token"), QByteArray("tok-456"));

        // Signing out forgets it. The store never held it, so there is no
        // removal to report or to retry.
        QSignalSpy notRemoved(&session, &Session::tokenNotRemoved);
        QVERIFY(QCoro::waitFor(session.signOut()));
        QCOMPARE(notRemoved.count(), 0);
        QVERIFY(!session.removalPending());
        QVERIFY(!session.signedIn());
        QVERIFY(session.remembered());
        QVERIFY(QCoro::waitFor(http.get(server.url() + u"/me"_qs, true)).ok());
        QVERIFY(!server.last().hasHeader("X-TN-App-Token"));
    }
};

int main(int argc, char **argv)
{
    // Before anything can open the bus: the Secret Service is out of reach
    // for this whole process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", unreachableBus);
    QCoreApplication app(argc, argv);
    TestStoreUnavailable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_unavailable.moc"
