#include "json/Writer.h"
#include "site/parse/ParseCertificate.h"

#include <QFile>
#include <QTest>

using namespace tavelin;

class TestCertificate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replies_data();
    void replies();
    void writtenAsTheCliShows();
    void nonce_data();
    void nonce();
};

void TestCertificate::replies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<CertificateCheck>("expected");
    QTest::addColumn<QString>("error"); // the error's code, when the reply is not an answer

    const Certificate full{u"TVL-2024-0153"_qs, u"محمد التجريبي"_qs, u"Mohamed El-Tagreeby"_qs,
                           u"الإسعافات الأولية في الملاعب"_qs, u"أتم بنجاح البرنامج."_qs};
    QTest::newRow("found")
        << QByteArray(R"({"success": true, "data": {"certificate_number": "TVL-2024-0153", "name_ar": "محمد التجريبي",)"
                      R"( "name_en": "Mohamed El-Tagreeby", "specialization": "الإسعافات الأولية في الملاعب",)"
                      R"( "statement": "أتم بنجاح البرنامج.", "issued": "2024-05-01"}})")
        << CertificateCheck::found(full) << QString();
    QTest::newRow("number only") << QByteArray(R"({"success": true, "data": {"certificate_number": "TVL-1"}})")
                                 << CertificateCheck::found({u"TVL-1"_qs, {}, {}, {}, {}}) << QString();
    // The number member decides, whatever its type; a non-string gives "".
    QTest::newRow("numeric number") << QByteArray(R"({"success": true, "data": {"certificate_number": 153, "name_en": "A"}})")
                                    << CertificateCheck::found({QString(), QString(), u"A"_qs, {}, {}}) << QString();
    QTest::newRow("other members not strings")
        << QByteArray(R"({"success": true, "data": {"certificate_number": "N", "name_ar": null, "statement": ["x"]}})")
        << CertificateCheck::found({u"N"_qs, {}, {}, {}, {}}) << QString();

    QTest::newRow("refused with message")
        << QByteArray(R"({"success": false, "data": {"message": "رقم الشهادة ده مش مسجل عندنا."}})")
        << CertificateCheck::notFound(u"رقم الشهادة ده مش مسجل عندنا."_qs) << QString();
    QTest::newRow("refused, no data") << QByteArray(R"({"success": false})") << CertificateCheck::notFound({}) << QString();
    QTest::newRow("success, empty data") << QByteArray(R"({"success": true, "data": {}})") << CertificateCheck::notFound({}) << QString();
    QTest::newRow("success, data not an object")
        << QByteArray(R"({"success": true, "data": "TVL-1", "certificate_number": "TVL-1"})") << CertificateCheck::notFound({}) << QString();
    QTest::newRow("top-level message is not read")
        << QByteArray(R"({"success": false, "message": "top", "data": {"message": 5}})") << CertificateCheck::notFound({})
        << QString();
    QTest::newRow("padded by the server") << QByteArray(" \n{\"success\": false}\n") << CertificateCheck::notFound({})
                                          << QString();

    // What is not an answer never reads as "not found": a genuine holder
    // would be told the certificate is not valid.
    const CertificateCheck none = CertificateCheck::notFound({});
    const QString unexpected = u"bad_reply"_qs;
    // Only a real boolean counts.
    QTest::newRow("success as string")
        << QByteArray(R"({"success": "true", "data": {"certificate_number": "N", "message": "m"}})") << none << unexpected;
    QTest::newRow("success as 1") << QByteArray(R"({"success": 1, "data": {"certificate_number": "N"}})") << none
                                  << unexpected;
    QTest::newRow("no success member") << QByteArray(R"({"data": {"message": "m"}})") << none << unexpected;
    QTest::newRow("html") << QByteArray("<html><body>Forbidden</body></html>") << none << unexpected;
    QTest::newRow("php notice before the json")
        << QByteArray("<br />\n<b>Notice</b>:  Undefined index: x in <b>/srv/cv.php</b> on line <b>12</b><br />\n"
                      R"({"success": false, "data": {"message": "m"}})")
        << none << unexpected;
    QTest::newRow("empty") << QByteArray() << none << unexpected;
    QTest::newRow("array") << QByteArray(R"([{"success": true}])") << none << unexpected;
    QTest::newRow("a number") << QByteArray("1") << none << unexpected;
    // WordPress answers "0" when no handler takes the action and "-1" when
    // the nonce is refused: the site cannot check, which is neither.
    QTest::newRow("wp_die zero") << QByteArray("0") << none << u"certificate_unavailable"_qs;
    QTest::newRow("minus one") << QByteArray("-1") << none << u"certificate_unavailable"_qs;
    QTest::newRow("zero with a line break") << QByteArray("0\n") << none << u"certificate_unavailable"_qs;
}

void TestCertificate::replies()
{
    QFETCH(QByteArray, body);
    QFETCH(CertificateCheck, expected);
    QFETCH(QString, error);
    const Result<CertificateCheck> got = Parse::certificate(body);
    if (!error.isEmpty()) {
        QVERIFY(!got);
        QCOMPARE(got.error().code, error);
        QVERIFY(!ApiError::describe(got.error()).isEmpty());
        return;
    }
    QVERIFY2(got.ok(), qPrintable(got.ok() ? QString() : got.error().code));
    QCOMPARE(json::toJson(*got), json::toJson(expected));
    QVERIFY(*got == expected);
}

void TestCertificate::writtenAsTheCliShows()
{
    QCOMPARE(json::toJson(CertificateCheck::found({u"N1"_qs, u"أ"_qs, u"A"_qs, u"S"_qs, QString()})),
             QByteArray(R"({"found":{"number":"N1","nameAr":"أ","nameEn":"A","specialization":"S","statement":""}})"));
    QCOMPARE(json::toJson(CertificateCheck::notFound(u"no"_qs)), QByteArray(R"({"notFound":"no"})"));
    QCOMPARE(json::toJson(CertificateCheck::notFound({})), QByteArray(R"({"notFound":""})"));
}

void TestCertificate::nonce_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("nonce"); // null: none found

    QFile page(QStringLiteral(TAVELIN_TEST_DATA "/site/verify-page.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Both present: the inline object wins even though the field comes first.
    QTest::newRow("both, page") << QString::fromUtf8(page.readAll()) << u"a1b2c3d4e5"_qs;
    QTest::newRow("field only") << uR"(<input type="hidden" name="cv_nonce" value="f00d">)"_qs << u"f00d"_qs;
    QTest::newRow("field, newline between") << u"<input name=\"cv_nonce\"\n   value=\"abc\">"_qs << u"abc"_qs;
    QTest::newRow("object, spaced") << uR"(var cvAjax = { "ajaxurl" : "/x", "nonce" : "Z9y8" };)"_qs << u"Z9y8"_qs;
    QTest::newRow("object after the field")
        << uR"(<input name="cv_nonce" value="first"><script>cvAjax={"nonce":"second"}</script>)"_qs << u"second"_qs;
    // A nonce with other characters is not a nonce for either pattern.
    QTest::newRow("object nonce with dash") << uR"(cvAjax = {"nonce":"ab-cd"})"_qs << QString();
    QTest::newRow("field nonce with space") << uR"(name="cv_nonce" value="ab cd")"_qs << QString();
    QTest::newRow("object nonce bad, field good")
        << uR"(cvAjax = {"nonce":"ab_cd"}; <input name="cv_nonce" value="good1">)"_qs << u"good1"_qs;
    QTest::newRow("empty nonce") << uR"(cvAjax = {"nonce":""} name="cv_nonce" value="")"_qs << QString();
    // The object's nonce must sit inside its own braces.
    QTest::newRow("nonce outside the object") << uR"(cvAjax = {"ajaxurl":"/x"}; var o = {"nonce":"leak"};)"_qs << QString();
    QTest::newRow("single quotes") << uR"(<input name='cv_nonce' value='abc'>)"_qs << QString();
    QTest::newRow("no form") << u"<html><body>Page moved</body></html>"_qs << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestCertificate::nonce()
{
    QFETCH(QString, html);
    QFETCH(QString, nonce);
    const std::optional<QString> got = Parse::certificateNonce(html);
    if (nonce.isNull())
        QCOMPARE(got, std::nullopt);
    else
        QCOMPARE(got.value_or(u"<none>"_qs), nonce);
}

QTEST_GUILESS_MAIN(TestCertificate)
#include "tst_certificate.moc"
