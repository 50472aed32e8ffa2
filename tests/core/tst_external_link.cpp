// The app's one way out: which addresses may be handed to the system, what
// the log keeps of a refused one, the router's outside links going through
// it, and which picture addresses are loaded at all.

#include "app/AppModel.h"
#include "net/ImageAddress.h"
#include "net/SecretStore.h"
#include "router/ExternalLink.h"
#include "router/Router.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavelin;

namespace {

QStringList s_messages;
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_messages.append(message);
}

} // namespace

class TestExternalLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allowList_data();
    void allowList();
    void refusalIsLoggedWithoutQueryOrCredentials();
    void routerHandsOutOnlyWhatTheWayOutAllows_data();
    void routerHandsOutOnlyWhatTheWayOutAllows();
    void picturesLoadOnlyFromTheWeb_data();
    void picturesLoadOnlyFromTheWeb();

private:
    MemorySecretStore m_store;
};

void TestExternalLink::allowList_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << u"https://example.org/a?b=c"_qs << true;
    QTest::newRow("http") << u"http://example.org/"_qs << true;
    QTest::newRow("scheme in capitals") << u"HTTPS://Example.org/"_qs << true;
    QTest::newRow("mail") << u"mailto:info@tavelininstitute.com?subject=Hi"_qs << true;
    QTest::newRow("telephone") << u"tel:+201000000000"_qs << true;
    QTest::newRow("text message") << u"sms:+201000000000?body=hi"_qs << true;
    QTest::newRow("whatsapp app") << u"whatsapp://send?phone=201000000000&text=hi"_qs << true;
    QTest::newRow("whatsapp web") << u"https://api.whatsapp.com/send/?phone=201000000000&text="_qs << true;
    QTest::newRow("local file") << u"file:///etc/passwd"_qs << false;
    QTest::newRow("local file, host form") << u"file://localhost/home/student/.ssh/id_rsa"_qs << false;
    QTest::newRow("script") << u"javascript:alert(document.cookie)"_qs << false;
    QTest::newRow("script in capitals") << u"JavaScript:alert(1)"_qs << false;
    QTest::newRow("data") << u"data:text/html;base64,PHNjcmlwdD4="_qs << false;
    QTest::newRow("network share") << u"smb://files.example/share"_qs << false;
    QTest::newRow("ftp") << u"ftp://files.example/a.zip"_qs << false;
    QTest::newRow("app intent") << u"intent://scan/#Intent;scheme=zxing;end"_qs << false;
    QTest::newRow("unknown scheme") << u"market://details?id=com.example"_qs << false;
    QTest::newRow("desktop launcher") << u"ms-settings:privacy"_qs << false;
    QTest::newRow("user and password") << u"https://student:secret@example.org/"_qs << false;
    QTest::newRow("user name hiding the host") << u"https://tavelininstitute.com@evil.example/"_qs << false;
    QTest::newRow("web address without a host") << u"https:///etc/passwd"_qs << false;
    QTest::newRow("relative") << u"/en-about/"_qs << false;
    QTest::newRow("empty") << QString() << false;
}

void TestExternalLink::allowList()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QList<QUrl> opened;
    const auto decision = ExternalLink::open(QUrl(url), [&](const QUrl &u) { opened.append(u); });
    QCOMPARE(decision == ExternalLink::Decision::allowed, allowed);
    QCOMPARE(ExternalLink::decide(QUrl(url)), decision);
    QCOMPARE(opened, allowed ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
}

void TestExternalLink::refusalIsLoggedWithoutQueryOrCredentials()
{
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    ExternalLink::open(QUrl(u"ftp://student:secret@files.example/report.pdf?token=abc123#p2"_qs), nullptr);
    ExternalLink::open(QUrl(u"https://example.org/?token=abc123"_qs), nullptr);
    qInstallMessageHandler(previous);
    QCOMPARE(s_messages.size(), 1);
    QVERIFY2(s_messages.first().contains(u"ftp://files.example/report.pdf"_qs), qPrintable(s_messages.first()));
    for (const char *secret : {"secret", "student", "abc123", "token", "p2"})
        QVERIFY2(!s_messages.first().contains(QLatin1String(secret)), qPrintable(s_messages.first()));
}

void TestExternalLink::routerHandsOutOnlyWhatTheWayOutAllows_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("handedOut");
    QTest::newRow("another site") << u"https://example.org/page"_qs << true;
    QTest::newRow("telephone") << u"tel:+201000000000"_qs << true;
    QTest::newRow("local file") << u"file:///etc/passwd"_qs << false;
    QTest::newRow("script") << u"javascript:alert(1)"_qs << false;
    QTest::newRow("network share") << u"smb://files.example/share"_qs << false;
    QTest::newRow("app intent") << u"intent://scan/#Intent;scheme=zxing;end"_qs << false;
    QTest::newRow("credentials") << u"https://a:b@example.org/"_qs << false;
}

void TestExternalLink::routerHandsOutOnlyWhatTheWayOutAllows()
{
    QFETCH(QString, link);
    QFETCH(bool, handedOut);
    AppModel model(u"https://tavelininstitute.com"_qs, m_store);
    Router router;
    router.setModel(&model);
    QList<QUrl> opened;
    router.setOpenExternal([&](const QUrl &u) { opened.append(u); });
    QSignalSpy refused(&router, &Router::externalRefused);
    router.site(link, link);
    QCOMPARE(opened.size(), handedOut ? 1 : 0);
    QCOMPARE(refused.size(), handedOut ? 0 : 1);
    // Nothing was pushed instead.
    for (Tab tab : allTabs)
        QVERIFY(router.stack(tab).isEmpty());
}

void TestExternalLink::picturesLoadOnlyFromTheWeb_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("loaded");
    const QUrl none;
    QTest::newRow("https") << u"https://tavelininstitute.com/wp-content/a.jpg"_qs
                           << QUrl(u"https://tavelininstitute.com/wp-content/a.jpg"_qs);
    QTest::newRow("http") << u"http://127.0.0.1:8080/a.png"_qs << QUrl(u"http://127.0.0.1:8080/a.png"_qs);
    QTest::newRow("surrounding space") << u" https://x.example/a.png "_qs << QUrl(u"https://x.example/a.png"_qs);
    QTest::newRow("local file") << u"file:///home/student/photo.jpg"_qs << none;
    QTest::newRow("app resource") << u"qrc:/qt/qml/Tavelin/art/logo.png"_qs << none;
    QTest::newRow("data") << u"data:image/png;base64,iVBORw0KGgo="_qs << none;
    QTest::newRow("image provider") << u"image://icon/Logo"_qs << none;
    QTest::newRow("network share") << u"smb://files.example/a.jpg"_qs << none;
    QTest::newRow("ftp") << u"ftp://files.example/a.jpg"_qs << none;
    QTest::newRow("relative") << u"/wp-content/a.jpg"_qs << none;
    QTest::newRow("no host") << u"https:///a.jpg"_qs << none;
    QTest::newRow("credentials") << u"https://u:p@x.example/a.jpg"_qs << none;
    QTest::newRow("empty") << QString() << none;
}

void TestExternalLink::picturesLoadOnlyFromTheWeb()
{
    QFETCH(QString, text);
    QTEST(ImageAddress::usable(text), "loaded");
}

QTEST_GUILESS_MAIN(TestExternalLink)
#include "tst_external_link.moc"
