// The signed-in state: restore, sign-in and sign-out, and the real secure
// store (the platform's Secret Service, provided by scripts/with-test-env).

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "net/Keychain.h"
#include "net/Preferences.h"
#include "net/SecretStore.h"
#include "net/Session.h"
#include "net/SiteOrigin.h"

#include <QSettings>
#include <QSignalSpy>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>
#endif

using namespace tavelin;

namespace {
User sampleUser()
{
    return User{7, u"mona"_qs, u"mona@example.com"_qs, u"Mona"_qs, u"Mona"_qs, u"Adel"_qs, std::nullopt};
}

// A secure store a test can make refuse deletions or stop answering: the
// platform's own cannot be brought to either on cue.
class ScriptedStore final : public SecretStore
{
public:
    enum Mode { answers, refusesDeletes, neverAnswers, answersSlowly };
    Mode mode = answers;
    QHash<QString, QString> items;

    // Lets the calls that were not answering finish, so that none is left
    // hanging when the test ends (the session itself has long stopped waiting).
    void release()
    {
        mode = answers;
        QTRY_COMPARE(m_waiting, 0);
    }

    QCoro::Task<std::optional<QString>> get(QString key) override
    {
        co_await delay();
        const auto it = items.constFind(key);
        co_return it == items.constEnd() ? std::nullopt : std::optional(*it);
    }
    QCoro::Task<bool> set(QString key, std::optional<QString> value) override
    {
        co_await delay();
        if (!value) {
            if (mode == refusesDeletes)
                co_return false;
            items.remove(key);
        } else {
            items.insert(key, *value);
        }
        co_return true;
    }

private:
    QCoro::Task<> delay()
    {
        if (mode == neverAnswers) {
            ++m_waiting;
            while (mode == neverAnswers)
                co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            --m_waiting;
        } else if (mode == answersSlowly)
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }

    int m_waiting = 0;
};
} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private:
    MemorySecretStore m_store;

private Q_SLOTS:
    void init()
    {
        const Session builtIn(m_store);
        QCoro::waitFor(m_store.set(builtIn.tokenKey(), std::nullopt));
        QCoro::waitFor(m_store.set(QString::fromLatin1(Session::legacyTokenKey), std::nullopt));
        Preferences prefs;
        prefs.removeUser(builtIn.origin());
        prefs.setRemovalPending(builtIn.origin(), false);
        prefs.removeLegacyUser();
    }

    // Where a session for the built-in site keeps its token and its user.
    static QString key() { return Session::tokenKeyFor(Session::builtInSiteURL()); }
    static QString origin() { return siteOrigin(Session::builtInSiteURL()); }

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
            QCoro::waitFor(m_store.set(key(), u"t"_qs));
        if (!record.isEmpty())
            Preferences().setUser(origin(), record);

        Session session(m_store);
        QSignalSpy changes(&session, &Session::changesChanged);
        QCoro::waitFor(session.restore());
        QCOMPARE(session.user().has_value(), restored);
        if (restored)
            QCOMPARE(*session.user(), sampleUser());
        QCOMPARE(session.changes(), 0);
        QCOMPARE(changes.count(), 0);
        // An unreadable record leaves the token where it is.
        QCOMPARE(QCoro::waitFor(m_store.get(key())).has_value(), token);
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
        QCOMPARE(QCoro::waitFor(m_store.get(key())), std::optional(u"tok"_qs));
        QCOMPARE(Session::decodeStored(*Preferences().user(origin())), std::optional(sampleUser()));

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
        QVERIFY(!QCoro::waitFor(m_store.get(key())));
        QVERIFY(!Preferences().user(origin()));
    }

    void signOutWhenSignedOutStillDeletes()
    {
        QCoro::waitFor(m_store.set(key(), u"stale"_qs));
        Preferences().setUser(origin(), Session::encodeStored(sampleUser()));
        Session session(m_store); // not restored: no user
        QSignalSpy changes(&session, &Session::changesChanged);
        QCoro::waitFor(session.signOut());
        QCOMPARE(session.changes(), 0);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!QCoro::waitFor(m_store.get(key())));
        QVERIFY(!Preferences().user(origin()));
    }

    void originOfASite_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("origin");
        QTest::newRow("default https port") << u"https://Example.com/"_qs << u"https://example.com:443"_qs;
        QTest::newRow("port and path") << u"https://example.com:443/en-about/?x=1"_qs << u"https://example.com:443"_qs;
        QTest::newRow("plain http") << u"HTTP://127.0.0.1:8080"_qs << u"http://127.0.0.1:8080"_qs;
        QTest::newRow("default http port") << u"http://example.com"_qs << u"http://example.com:80"_qs;
        QTest::newRow("IPv6") << u"http://[::1]:9/"_qs << u"http://[::1]:9"_qs;
        QTest::newRow("no host") << u"file:///etc/passwd"_qs << QString();
        QTest::newRow("not an address") << u"tavelin"_qs << QString();
    }

    void originOfASite()
    {
        QFETCH(QString, url);
        QFETCH(QString, origin);
        QCOMPARE(siteOrigin(url), origin);
        // As a key: nothing a file name or a settings group could trip on.
        const QString key = siteOriginKey(url);
        QVERIFY(!key.contains(u'/') && !key.contains(u':'));
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(key.toLatin1())), origin);
    }

    // A sign-in on one site is nobody's sign-in on another: the app started
    // with another address finds no user there and has no token for it.
    void signInBelongsToItsSite()
    {
        const QString siteA = u"http://127.0.0.1:8001"_qs;
        Session a(m_store, siteA);
        QCoro::waitFor(a.signIn(u"tok-a"_qs, sampleUser()));

        Session b(m_store, u"http://127.0.0.1:8002/"_qs);
        QCoro::waitFor(b.restore());
        QVERIFY(!b.signedIn());
        QCOMPARE(QCoro::waitFor(b.token()), std::nullopt);
        QVERIFY(!Preferences().user(b.origin()));

        // The same site however its address is written.
        Session again(m_store, u"HTTP://127.0.0.1:8001/en-about/"_qs);
        QCoro::waitFor(again.restore());
        QCOMPARE(again.user(), std::optional(sampleUser()));
        QCOMPARE(QCoro::waitFor(again.token()), std::optional(u"tok-a"_qs));

        QCoro::waitFor(again.signOut());
        QCOMPARE(QCoro::waitFor(m_store.get(Session::tokenKeyFor(siteA))), std::nullopt);
    }

    // The single token of the versions before goes to the built-in site, once,
    // whichever site this start is for: nobody is signed out by the upgrade,
    // and no other site is handed it.
    void legacyTokenMovesToTheBuiltInSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("built-in site") << Session::builtInSiteURL() << true;
        QTest::newRow("another site") << u"http://127.0.0.1:8003"_qs << false;
    }

    void legacyTokenMovesToTheBuiltInSite()
    {
        QFETCH(QString, site);
        QFETCH(bool, signedIn);
        const QString legacyKey = QString::fromLatin1(Session::legacyTokenKey);
        QCoro::waitFor(m_store.set(legacyKey, u"old-tok"_qs));
        QSettings(QSettings::IniFormat, QSettings::UserScope, u"tavelininstitute"_qs, u"app"_qs)
            .setValue(u"user"_qs, Session::encodeStored(sampleUser()));

        Session session(m_store, site);
        QCoro::waitFor(session.restore());
        QCOMPARE(session.signedIn(), signedIn);
        QCOMPARE(QCoro::waitFor(session.token()), signedIn ? std::optional(u"old-tok"_qs) : std::nullopt);
        QCOMPARE(QCoro::waitFor(m_store.get(legacyKey)), std::nullopt);
        QVERIFY(!Preferences().legacyUser());
        QCOMPARE(QCoro::waitFor(m_store.get(key())), std::optional(u"old-tok"_qs));

        // Moved once: a later start of the built-in site finds it there.
        Session builtIn(m_store);
        QCoro::waitFor(builtIn.restore());
        QCOMPARE(builtIn.user(), std::optional(sampleUser()));
    }

    // A token in the store with nobody signed in (a record that no longer
    // reads, a removal that failed) is never sent.
    void noTokenWithoutAUser()
    {
        QCoro::waitFor(m_store.set(key(), u"left-over"_qs));
        Session session(m_store);
        QCoro::waitFor(session.restore());
        QVERIFY(!session.signedIn());
        QCOMPARE(QCoro::waitFor(session.token()), std::nullopt);
    }

    // Sign-out drops the user at once, before the store has answered.
    void signOutForgetsHereFirst()
    {
        ScriptedStore store;
        Session session(store);
        QCoro::waitFor(session.signIn(u"tok"_qs, sampleUser()));
        store.mode = ScriptedStore::answersSlowly;
        QSignalSpy user(&session, &Session::userChanged);

        auto pending = session.signOut();
        QVERIFY(!session.signedIn());
        QCOMPARE(user.count(), 1);
        QVERIFY(!Preferences().user(session.origin()));
        QCOMPARE(QCoro::waitFor(session.token()), std::nullopt);
        QVERIFY(store.items.contains(session.tokenKey())); // the store has not answered yet

        QVERIFY(QCoro::waitFor(std::move(pending)));
        QVERIFY(!store.items.contains(session.tokenKey()));
        QVERIFY(!session.removalPending());
    }

    // A store that refuses the removal: the user hears of it, is signed out
    // all the same, and the next start removes it.
    void refusedRemovalIsToldAndRetried_data()
    {
        QTest::addColumn<bool>("storeRecovers");
        QTest::newRow("store works again") << true;
        QTest::newRow("store still refuses") << false;
    }

    void refusedRemovalIsToldAndRetried()
    {
        QFETCH(bool, storeRecovers);
        ScriptedStore store;
        {
            Session session(store);
            QCoro::waitFor(session.signIn(u"tok"_qs, sampleUser()));
            store.mode = ScriptedStore::refusesDeletes;
            QSignalSpy notRemoved(&session, &Session::tokenNotRemoved);
            QVERIFY(!QCoro::waitFor(session.signOut()));
            QCOMPARE(notRemoved.count(), 1);
            QVERIFY(!session.signedIn());
            QVERIFY(session.removalPending());
            QCOMPARE(QCoro::waitFor(session.token()), std::nullopt);
        }

        // The next start.
        if (storeRecovers)
            store.mode = ScriptedStore::answers;
        Session next(store);
        QCoro::waitFor(next.restore());
        QVERIFY(!next.signedIn());
        QCOMPARE(next.removalPending(), !storeRecovers);
        QCOMPARE(store.items.contains(next.tokenKey()), !storeRecovers);
        QCOMPARE(QCoro::waitFor(next.token()), std::nullopt);
    }

    // A store that never answers holds up nothing for longer than the
    // deadline: the call counts as "no token", and the user is told once.
    void storeThatNeverAnswers()
    {
        ScriptedStore store;
        {
            Session signedIn(store);
            QCoro::waitFor(signedIn.signIn(u"tok"_qs, sampleUser()));
        }
        Session session(store);
        session.setStoreTimeout(50);
        QSignalSpy notAnswering(&session, &Session::storeNotAnswering);
        QCoro::waitFor(session.restore());
        QVERIFY(session.signedIn());

        store.mode = ScriptedStore::neverAnswers;
        QCOMPARE(QCoro::waitFor(session.token()), std::nullopt);
        QCOMPARE(notAnswering.count(), 1);
        QVERIFY(session.storeTimedOut());
        QCOMPARE(QCoro::waitFor(session.token()), std::nullopt);
        QCOMPARE(notAnswering.count(), 1); // once a run

        // A sign-in the store did not take in time lasts for the run.
        QCoro::waitFor(session.signIn(u"tok-2"_qs, sampleUser()));
        QVERIFY(!session.remembered());
        QCOMPARE(QCoro::waitFor(session.token()), std::optional(u"tok-2"_qs));
        QCOMPARE(notAnswering.count(), 1);
        store.release();
    }

    // The real secure store: write, read back, replace, delete.
    void keychainRoundTrip()
    {
        Keychain keychain;
        const QString key = u"round-trip"_qs;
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
            auto write = k.set(u"in-order"_qs, u"x"_qs);
            auto remove = k.set(u"in-order"_qs, std::nullopt);
            co_await std::move(write);
            co_await std::move(remove);
            co_return co_await k.get(u"in-order"_qs);
        };
        QVERIFY(!QCoro::waitFor(both(keychain)));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
