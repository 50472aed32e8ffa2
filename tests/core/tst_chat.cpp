#include "common/Lang.h"
#include "json/Writer.h"
#include "site/Chat.h"
#include "site/parse/ParseChat.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace tavelin;

class TestChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { L::setOverride(Lang::ar); }
    void cleanupTestCase() { L::setOverride(std::nullopt); }

    void answerWithEverything();
    void unreadableReplies_data();
    void unreadableReplies();
    void mixedListsAreDropped_data();
    void mixedListsAreDropped();
    void everyMessageGetsItsOwnId();
    void writtenWithUuidString();
    void greeting_data();
    void greeting();
    void isRightToLeft_data();
    void isRightToLeft();
};

static QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(TAVELIN_TEST_DATA "/site/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

void TestChat::answerWithEverything()
{
    const ChatMessage m = Parse::chat(fixture("chat-answer.json"));
    QVERIFY(!m.fromUser);
    QVERIFY(m.text.startsWith(u"عندنا أكتر من 20 دورة."));

    QCOMPARE(m.links.size(), 3);
    QCOMPARE(m.links[0], (ChatLink{u"كل الدورات"_qs, u"https://tavelininstitute.com/courses/"_qs, u"primary"_qs}));
    QCOMPARE(m.links[1].kind, u"whatsapp"_qs);
    // No "kind": the plain, bordered look.
    QCOMPARE(m.links[2], (ChatLink{u"بدون نوع"_qs, u"/en-contact/"_qs, QString()}));

    // Members of other types become empty texts; unknown members are ignored.
    QCOMPARE(m.cards.size(), 2);
    QCOMPARE(m.cards[0].meta, u"4 ساعات · أونلاين"_qs);
    QCOMPARE(m.cards[0].buy, QString());
    QCOMPARE(m.cards[1], (ChatCard{u"دبلومة الإعداد البدني"_qs, u"https://tavelininstitute.com/courses/physical-prep/"_qs,
                                   QString(), QString(), u"https://tavelininstitute.com/checkout/?add=106"_qs}));

    QCOMPARE(m.chips, (QList<ChatChip>{{u"أونلاين ولا حضوري؟"_qs, u"mode"_qs, QString()},
                                       {u"التسجيل"_qs, u"register"_qs, QString()}}));
}

void TestChat::unreadableReplies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty body") << QByteArray() << QString();
    QTest::newRow("not json") << QByteArray("<html>502 Bad Gateway</html>") << QString();
    QTest::newRow("truncated") << QByteArray(R"({"text": "Hello", "links": [)") << QString();
    QTest::newRow("array") << QByteArray(R"([{"text": "Hello"}])") << QString();
    QTest::newRow("string") << QByteArray(R"("Hello")") << QString();
    QTest::newRow("null") << QByteArray("null") << QString();
    QTest::newRow("text not a string") << QByteArray(R"({"text": 42, "links": {"label": "x"}})") << QString();
    QTest::newRow("invalid utf-8") << QByteArray("{\"text\": \"\xC3\x28\"}") << QString();
    QTest::newRow("text only") << QByteArray(R"({"text": "Hello"})") << u"Hello"_qs;
}

void TestChat::unreadableReplies()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    const ChatMessage m = Parse::chat(body);
    QCOMPARE(m.text, text);
    QVERIFY(m.links.isEmpty() && m.cards.isEmpty() && m.chips.isEmpty());
    QVERIFY(!m.fromUser);
    QVERIFY(!m.id.isNull());
}

void TestChat::mixedListsAreDropped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("chips");

    // One element that is not an object empties its own list, and only that one.
    QTest::newRow("number among links")
        << QByteArray(R"({"links": [{"label": "a", "url": "/a/"}, 7, {"label": "b"}], "chips": [{"label": "c"}]})")
        << 0 << 0 << 1;
    QTest::newRow("null among cards") << QByteArray(R"({"links": [{}], "cards": [{"title": "t"}, null]})") << 1 << 0 << 0;
    QTest::newRow("string among chips") << QByteArray(R"({"chips": ["courses", {"label": "x"}], "cards": [{}]})") << 0 << 1 << 0;
    QTest::newRow("nested array") << QByteArray(R"({"links": [[{"label": "a"}]]})") << 0 << 0 << 0;
    QTest::newRow("list is an object") << QByteArray(R"({"links": {"label": "a"}, "chips": []})") << 0 << 0 << 0;
}

void TestChat::mixedListsAreDropped()
{
    QFETCH(QByteArray, body);
    const ChatMessage m = Parse::chat(body);
    QTEST(int(m.links.size()), "links");
    QTEST(int(m.cards.size()), "cards");
    QTEST(int(m.chips.size()), "chips");
}

void TestChat::everyMessageGetsItsOwnId()
{
    const QByteArray body = R"({"text": "same"})";
    const ChatMessage a = Parse::chat(body);
    const ChatMessage b = Parse::chat(body);
    QVERIFY(a.id != b.id);
    QVERIFY(tavelin::greeting().id != tavelin::greeting().id);
}

void TestChat::writtenWithUuidString()
{
    ChatMessage m = Parse::chat(R"({"text": "Hi", "chips": [{"label": "x", "intent": "y", "q": "z"}]})");
    m.id = QUuid(u"{0f8fad5b-d9cb-469f-a165-70867728950e}"_qs);
    QCOMPARE(json::toJson(m),
             QByteArray(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","fromUser":false,"text":"Hi","links":[],)"
                        R"("cards":[],"chips":[{"label":"x","intent":"y","q":"z"}]})"));
}

void TestChat::greeting_data()
{
    QTest::addColumn<Lang>("lang");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("ar") << Lang::ar << u"أهلاً بيك في المعهد التافليني الدولي لعلوم الرياضة 👋"_qs
                        << QStringList{u"الدورات والأسعار"_qs, u"أونلاين ولا حضوري؟"_qs, u"الشهادات والتحقق"_qs,
                                       u"التسجيل والدفع"_qs, u"العنوان والتواصل"_qs, u"سياسة الاسترداد"_qs,
                                       u"شراكات للأندية"_qs};
    QTest::newRow("en") << Lang::en << u"Welcome to the International Tavelin Institute for Sports Sciences 👋"_qs
                        << QStringList{u"Courses & prices"_qs,    u"Online or onsite?"_qs, u"Certificates"_qs,
                                       u"Enrolment & payment"_qs, u"Address & contact"_qs, u"Refund policy"_qs,
                                       u"Club partnerships"_qs};
}

void TestChat::greeting()
{
    QFETCH(Lang, lang);
    QFETCH(QString, start);
    QFETCH(QStringList, labels);
    L::setOverride(lang);

    const ChatMessage g = tavelin::greeting();
    QVERIFY(!g.fromUser);
    QVERIFY2(g.text.startsWith(start), qPrintable(g.text));
    QVERIFY(g.links.isEmpty() && g.cards.isEmpty());
    QStringList shown, intents;
    for (const ChatChip &chip : g.chips) {
        shown << chip.label;
        intents << chip.intent;
        QVERIFY(chip.q.isEmpty()); // the intent alone says what is asked
    }
    QCOMPARE(shown, labels);
    QCOMPARE(intents, (QStringList{u"courses"_qs, u"mode"_qs, u"certificate"_qs, u"register"_qs, u"contact"_qs,
                                   u"refund"_qs, u"partnership"_qs}));
}

void TestChat::isRightToLeft_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Lang>("appLang");
    QTest::addColumn<bool>("rightToLeft");

    QTest::newRow("arabic") << u"الدورات"_qs << Lang::en << true;
    QTest::newRow("english in arabic app") << u"Courses & prices"_qs << Lang::ar << false;
    QTest::newRow("digits then arabic") << u"20 دورة"_qs << Lang::en << true;
    QTest::newRow("digits then latin") << u"2024: new courses"_qs << Lang::ar << false;
    QTest::newRow("url then arabic") << u"https://x.com/ شوف"_qs << Lang::ar << false;
    QTest::newRow("hebrew") << u"שלום"_qs << Lang::en << true;
    QTest::newRow("arabic presentation form") << u"\uFEFB"_qs << Lang::en << true;
    QTest::newRow("accented latin") << u"Éte"_qs << Lang::ar << false;
    QTest::newRow("greek") << u"αβγ"_qs << Lang::ar << false;
    QTest::newRow("emoji then latin") << u"👋 Hi"_qs << Lang::ar << false;
    QTest::newRow("roman numeral") << u"\u2163"_qs << Lang::ar << false;
    QTest::newRow("empty, arabic app") << QString() << Lang::ar << true;
    QTest::newRow("empty, english app") << QString() << Lang::en << false;
    QTest::newRow("digits only, arabic app") << u"0100 123 4567"_qs << Lang::ar << true;
    QTest::newRow("punctuation only, english app") << u"?! 123 — 👋"_qs << Lang::en << false;
    // Digits are no letters, of whichever script.
    QTest::newRow("arabic digits, english app") << u"١٢٣"_qs << Lang::en << false;
    QTest::newRow("arabic digits, arabic app") << u"١٢٣"_qs << Lang::ar << true;
    // The whole message decides, not its first letter.
    QTest::newRow("latin word first, arabic message") << u"VO2max يعني إيه وليه مهم للعدائين؟"_qs << Lang::en << true;
    QTest::newRow("arabic word first, english message") << u"الكابتن gave a talk on recovery."_qs << Lang::ar << false;
}

void TestChat::isRightToLeft()
{
    QFETCH(QString, text);
    QFETCH(Lang, appLang);
    L::setOverride(appLang);
    QTEST(tavelin::isRightToLeft(text), "rightToLeft");
}

QTEST_GUILESS_MAIN(TestChat)
#include "tst_chat.moc"
