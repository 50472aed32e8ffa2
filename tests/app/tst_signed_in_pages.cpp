// Which address an in-app web page starts at, on a machine whose secure store
// cannot be reached: a sign-in the app keeps for this run only opens
// signed-in pages signed in, through the site's one-time web-session address
// and with the token the session holds; after the sign-out, the plain page.

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "Await.h"
#include "TestServer.h"

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/Keychain.h"
#include "net/Session.h"
#include "router/Router.h"
#include "web/WebPage.h"

#include <QGuiApplication>
#endif

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::test;

class TestSignedInPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageOfASignInKeptForThisRun()
    {
        TestServer site;
        site.reply("POST", "/wp-json/tn-app/v1/auth/login", 200,
                   R"({"token":"run-only","user":{"id":7,"username":"mona","email":"m@x.y","display_name":"Mona"}})");
        site.reply("POST", "/wp-json/tn-app/v1/auth/logout", 200, "{}");
        const QString oneTime = site.url() + u"/wp-login.php?action=tn_app_session&key=k1"_qs;
        site.reply("POST", "/wp-json/tn-app/v1/auth/web-session", 200, (u"{\"url\":\""_qs + oneTime + u"\"}"_qs).toUtf8());

        Keychain keychain;
        AppModel model(site.url(), keychain);
        Router router;
        AppContext context(model, router, false);
        AppContext::provide(&context);

        QVERIFY(await(model.api().login(u"mona"_qs, u"pw"_qs)).ok());
        QVERIFY(model.session().signedIn());
        QVERIFY(!model.session().remembered()); // no store: kept for this run

        const QString page = site.url() + u"/en-about/"_qs;
        WebPage web;
        web.setApp(&model);
        web.setUrl(page);
        web.setSignedIn(true);
        web.prepare();
        QTRY_COMPARE(web.load()->status(), LoadState::Ready);
        QCOMPARE(web.start(), QUrl(oneTime));
        QCOMPARE(site.last().path, u"/wp-json/tn-app/v1/auth/web-session"_qs);
        QCOMPARE(site.last().header("X-TN-App-Token"), QByteArray("run-only"));

        // Signed out, the same page opens plainly, and the site is not asked.
        QCoro::waitFor(model.api().logout());
        site.clear();
        WebPage after;
        after.setApp(&model);
        after.setUrl(page);
        after.setSignedIn(true);
        after.prepare();
        QTRY_COMPARE(after.load()->status(), LoadState::Ready);
        QCOMPARE(after.start(), QUrl(page));
        QCOMPARE(site.count(), 0);
        AppContext::provide(nullptr);
    }
};

int main(int argc, char **argv)
{
    // Before anything can open the bus: the Secret Service is out of reach
    // for this whole process.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavelin-test-bus");
    QGuiApplication app(argc, argv);
    TestSignedInPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_signed_in_pages.moc"
