// The signed-in state: restore, sign-in and sign-out, and the real secure
// store (the platform's Secret Service, provided by scripts/with-test-env).

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "net/Keychain.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/Session.h"

#include <QSignalSpy>

#include <qcoro/qcorotask.h>
#endif

using namespace tavelin;

namespace {
User sampleUser()
{
    return User{7, u"mona"_qs, u"mona@example.com"_qs, u"Mona"_qs, u"Mona"_qs, u"Adel"_qs, std::nullopt};
}
} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private:
    MemorySecretStore m_store;

private Q_SLOTS:
    void init()
    {
        QCoro::waitFor(m_store.set(u"token"_qs, std::nullopt));
        Preferences().removeUser();
    }

    void restore_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<QByteArray>("record"); // empty: none stored
        QTest::addColumn<bool>("restored");
        const QByteArray good = Session::encodeStored(sampleUser());
        QTest::newRow("token and record") << true << good << true;
        QTest::newRow("record without token") << false << good << false;
        QTest::newRow("token without record") << true << QByteArray() << false;
        QTest::newRow("token, unreadable record") << true << QByteArray("{\"id\":\"x\"}") << false;
        QTest::newRow("token, record in wire form") << true << QByteArray("{\"id\":1,\"username\":\"u\",\"email\":\"e\",\"display_name\":\"d\"}") << false;
    }

    void restore()
    {
        QFETCH(bool, token);
        QFETCH(QByteArray, record);
        QFETCH(bool, restored);
        if (token)
            QCoro::waitFor(m_store.set(u"token"_qs, u"t"_qs));
        if (!record.isEmpty())
            Preferences().setUser(record);

        Session session(m_store);
        QSignalSpy changes(&session, &Session::changesChanged);
        QCoro::waitFor(session.restore());
        QCOMPARE(session.user().has_value(), restored);
        if (restored)
            QCOMPARE(*session.user(), sampleUser());
        QCOMPARE(session.changes(), 0);
        QCOMPARE(changes.count(), 0);
        // An unreadable record leaves the token where it is.
        QCOMPARE(QCoro::waitFor(m_store.get(u"token"_qs)).has_value(), token);
    }

    void signInStoresAndPublishes()
    {
        Session session(m_store);
        QSignalSpy changes(&session, &Session::changesChanged);
        QSignalSpy user(&session, &Session::userChanged);
        QCoro::waitFor(session.signIn(u"tok"_qs, sampleUser()));
        QCOMPARE(session.changes(), 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(user.count(), 1);
        QCOMPARE(session.userName(), u"Mona Adel"_qs);
        QCOMPARE(QCoro::waitFor(m_store.get(u"token"_qs)), std::optional(u"tok"_qs));
        QCOMPARE(Session::decodeStored(*Preferences().user()), std::optional(sampleUser()));

        // A new process restores it.
        Session next(m_store);
        QCoro::waitFor(next.restore());
        QCOMPARE(next.user(), std::optional(sampleUser()));
    }

    void signOutClearsEverything()
    {
        Session session(m_store);
        QCoro::waitFor(session.signIn(u"tok"_qs, sampleUser()));
        QCoro::waitFor(session.signOut());
        QVERIFY(!session.user());
        QCOMPARE(session.changes(), 2);
        QVERIFY(!QCoro::waitFor(m_store.get(u"token"_qs)));
        QVERIFY(!Preferences().user());
    }

    void signOutWhenSignedOutStillDeletes()
    {
        QCoro::waitFor(m_store.set(u"token"_qs, u"stale"_qs));
        Preferences().setUser(Session::encodeStored(sampleUser()));
        Session session(m_store); // not restored: no user
        QSignalSpy changes(&session, &Session::changesChanged);
        QCoro::waitFor(session.signOut());
        QCOMPARE(session.changes(), 0);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!QCoro::waitFor(m_store.get(u"token"_qs)));
        QVERIFY(!Preferences().user());
    }

    // The real secure store: write, read back, replace, delete.
    void keychainRoundTrip()
    {
        Keychain keychain;
        const QString key = u"token"_qs;
        QCoro::waitFor(keychain.set(key, std::nullopt));
        QVERIFY(!QCoro::waitFor(keychain.get(key)));

        QCoro::waitFor(keychain.set(key, u"tök-1 \u0645"_qs));
        QCOMPARE(QCoro::waitFor(keychain.get(key)), std::optional(u"tök-1 \u0645"_qs));

        QCoro::waitFor(keychain.set(key, u"second"_qs));
        QCOMPARE(QCoro::waitFor(keychain.get(key)), std::optional(u"second"_qs));

        QCoro::waitFor(keychain.set(key, std::nullopt));
        QVERIFY(!QCoro::waitFor(keychain.get(key)));
    }

    // Operations queued back to back run in order: a sign-out asked for
    // while a sign-in is still writing leaves nothing behind.
    void keychainKeepsOrder()
    {
        Keychain keychain;
        auto both = [](Keychain &k) -> QCoro::Task<std::optional<QString>> {
            auto write = k.set(u"token"_qs, u"x"_qs);
            auto remove = k.set(u"token"_qs, std::nullopt);
            co_await std::move(write);
            co_await std::move(remove);
            co_return co_await k.get(u"token"_qs);
        };
        QVERIFY(!QCoro::waitFor(both(keychain)));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
