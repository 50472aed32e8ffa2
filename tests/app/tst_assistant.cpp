// The assistant: the conversation's rules against a real HTTP server on
// loopback, and the live tab against the demo site.

#include "live_app.h"
#include "TestServer.h"

#include "assistant/ChatItems.h"
#include "assistant/Conversation.h"
#include "common/Lang.h"
#include "router/Contact.h"
#include "theme/AppFont.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <thread>

// Checks the assistant's conversation against a loopback HTTP server, then its live tab against
// the demo site. Each Setup puts a TestServer, a memory secret store, an AppModel pointed at that
// server and a Conversation over the model together. A test sends through the Conversation, waits
// with QTRY until typing() is false, then reads the model's chat and the request the server last
// saw. The chat lives in the model, so every Conversation built on one model shares it, including
// one deleted before its answer comes. The last test drives the real QML assistant tab from the
// keyboard.
Q_IMPORT_QML_PLUGIN(TavelinPlugin)

using namespace tavelin;
using namespace tavelin::app;
using namespace tavelin::test;

namespace {

// Every fake handler here is registered on this path, and the tests read each question's JSON from
// the requests the server records on it.
constexpr auto askPath = "/wp-json/tn-chat/v1/ask";

// Answers every question with "answer to <q>" and a chip.
void echoing(TestServer &server)
{
    // The reply text is built from the request's "q". For q "question 4" the answer is "answer to
    // question 4", which the history test expects. A body that is not a JSON object yields an
    // empty q and the text "answer to ".
    server.post(askPath, [](const httplib::Request &req, httplib::Response &res) {
        const QJsonObject q = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        const QJsonObject answer{{u"text"_qs, u"answer to "_qs + q.value(u"q"_qs).toString()},
                                 {u"chips"_qs, QJsonArray{QJsonObject{{u"label"_qs, u"More"_qs}, {u"intent"_qs, u"more"_qs}}}}};
        res.set_content(QJsonDocument(answer).toJson().toStdString(), "application/json");
    });
}

// A body that is not a JSON object gives an empty object, so value() lookups on it return empty
// strings rather than failing.
QJsonObject bodyOf(const SeenRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Members are built in declaration order. The server must exist before the model reads its url,
// and the model before the conversation takes its address. They are destroyed in reverse, so the
// conversation goes before the model it uses.
struct Setup {
    TestServer server;
    MemorySecretStore store;
    AppModel model{server.url(), store};
    Conversation conversation{&model, nullptr};
};

} // namespace

class TestAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before any test. Only the live test loads QML, and it needs this style and these
    // fonts in place.
    void initTestCase()
    {
        QQuickStyle::setStyle(u"Basic"_qs);
        AppFont::loadBundledFonts();
    }
    // Each test starts in English. The apology rows override this per row, and the live test
    // clears it so the app's preference decides.
    void init() { L::setOverride(Lang::en); }
    // Undoes the language override and the theme and language preferences that the live test sets.
    void cleanupTestCase()
    {
        L::setOverride(std::nullopt);
        setPreferences(std::nullopt, std::nullopt);
    }

    void greetingOnFirstAppearanceOnly();
    void historyOfTheTenthMessage();
    void chipsSendTheirIntent_data();
    void chipsSendTheirIntent();
    void chipsFollowTheLastAnswer();
    void blankOrBusyInputIsNotSent();
    void anyFailureIsAnApology_data();
    void anyFailureIsAnApology();
    void linksWithANonObjectAreDropped();
    void lateAnswerAfterRestart();
    void linkified_data();
    void linkified();
    void cardDetailsOpenTheNativeCoursePage();
};

// Two appear() calls still leave one greeting with seven chips. A second Conversation on the same
// model finds that greeting already there and adds no row.
void TestAssistant::greetingOnFirstAppearanceOnly()
{
    Setup s;
    s.server.reply("GET", "/wp-json/tn-app/v1/courses", 200, R"({"courses": []})");
    s.conversation.appear();
    s.conversation.appear();
    QCOMPARE(s.model.chat().size(), 1);
    QCOMPARE(s.model.chat().first().chips.size(), 7);
    QCOMPARE(s.conversation.chips().size(), 7);
    // A screen built again (a change of language) shares the conversation.
    Conversation again(&s.model, nullptr);
    again.appear();
    QCOMPARE(again.rowCount(), 1);
}

// The greeting plus four question and answer rounds make 1 + 8 = 9 messages. The fifth send has
// nine earlier messages, but only eight go as history, so the oldest one (the greeting) is
// dropped.
void TestAssistant::historyOfTheTenthMessage()
{
    Setup s;
    echoing(s.server);
    s.model.setChat({greeting()});
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(s.conversation.send(u"question "_qs + QString::number(i)));
        QTRY_VERIFY(!s.conversation.typing());
    }
    QCOMPARE(s.model.chat().size(), 9);

    // The surrounding spaces and newline are trimmed before the text is sent as q and stored as
    // the user's bubble.
    QVERIFY(s.conversation.send(u"  question 5\n"_qs));
    QTRY_VERIFY(!s.conversation.typing());
    const QJsonObject body = bodyOf(s.server.last());
    QCOMPARE(body.value(u"q"_qs).toString(), u"question 5"_qs);
    QCOMPARE(body.value(u"intent"_qs).toString(), QString());
    const QJsonArray history = body.value(u"history"_qs).toArray();
    // The eight before the question: the greeting is the one dropped.
    QCOMPARE(history.size(), 8);
    QCOMPARE(history.first().toObject(), (QJsonObject{{u"role"_qs, u"user"_qs}, {u"text"_qs, u"question 1"_qs}}));
    QCOMPARE(history.last().toObject(),
             (QJsonObject{{u"role"_qs, u"assistant"_qs}, {u"text"_qs, u"answer to question 4"_qs}}));
    for (const QJsonValue &turn : history)
        QVERIFY(turn.toObject().value(u"text"_qs).toString() != u"question 5"_qs);
    // The question at index 9 and its answer bring the chat from 9 to 11 messages.
    QCOMPARE(s.model.chat().size(), 11);
    QCOMPARE(s.model.chat()[9].text, u"question 5"_qs);
}

// Each ChatChip is built as {label, intent, q}. The rows cover three cases: an intent with no q
// sends an empty q; a q of its own is sent as given; a chip with neither sends its label as q and
// no intent.
void TestAssistant::chipsSendTheirIntent_data()
{
    QTest::addColumn<ChatChip>("chip");
    QTest::addColumn<QString>("sentQ");
    QTest::addColumn<QString>("sentIntent");

    QTest::newRow("intent and no q: empty q") << ChatChip{u"Certificates"_qs, u"certificate"_qs, {}} << QString()
                                              << u"certificate"_qs;
    QTest::newRow("its own q") << ChatChip{u"Prices"_qs, u"courses"_qs, u"how much?"_qs} << u"how much?"_qs << u"courses"_qs;
    QTest::newRow("neither: the label") << ChatChip{u"Address"_qs, {}, {}} << u"Address"_qs << QString();
}

void TestAssistant::chipsSendTheirIntent()
{
    QFETCH(ChatChip, chip);
    Setup s;
    echoing(s.server);
    ChatMessage offer = greeting();
    offer.chips = {chip};
    s.model.setChat({offer});
    // The tap appends the label at once as the user's bubble and starts the wait, before any reply
    // arrives.
    s.conversation.tapChip(0);
    // The label is the user's bubble; the strip is empty while waiting.
    QCOMPARE(s.model.chat().last().text, chip.label);
    QVERIFY(s.model.chat().last().fromUser);
    QVERIFY(s.conversation.typing());
    QVERIFY(s.conversation.chips().isEmpty());
    QTRY_VERIFY(!s.conversation.typing());
    const QJsonObject body = bodyOf(s.server.last());
    QTEST(body.value(u"q"_qs).toString(), "sentQ");
    QTEST(body.value(u"intent"_qs).toString(), "sentIntent");
}

// Chip 2 of the greeting is "Certificates". After the echo's answer, the strip shows only that
// answer's single More chip. At least two chipsChanged signals fire: one when the strip empties
// for the wait, one when it fills again.
void TestAssistant::chipsFollowTheLastAnswer()
{
    Setup s;
    echoing(s.server);
    s.model.setChat({greeting()});
    QSignalSpy changed(&s.conversation, &Conversation::chipsChanged);
    s.conversation.tapChip(2); // "Certificates"
    QCOMPARE(s.model.chat().last().text, u"Certificates"_qs);
    QTRY_VERIFY(!s.conversation.typing());
    QCOMPARE(s.conversation.chips(), (QList<ChatChip>{{u"More"_qs, u"more"_qs, {}}}));
    QVERIFY(changed.count() >= 2);
    // A question at the end of the conversation offers nothing.
    ChatMessage question;
    question.id = QUuid::createUuid();
    question.fromUser = true;
    s.model.appendChat(question);
    QVERIFY(s.conversation.chips().isEmpty());
}

// The 200 ms delay keeps the first answer pending, so the second send and the chip tap both happen
// during the wait. A server count of 1 proves neither of them reached the server.
void TestAssistant::blankOrBusyInputIsNotSent()
{
    Setup s;
    s.server.post(askPath, [](const httplib::Request &, httplib::Response &res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content(R"({"text": "ok"})", "application/json");
    });
    s.model.setChat({greeting()});
    QVERIFY(!s.conversation.canSend(u" \n\t \n"_qs));
    QVERIFY(!s.conversation.send(u" \n\t \n"_qs));
    QCOMPARE(s.model.chat().size(), 1);

    QVERIFY(s.conversation.send(u"first"_qs));
    // While the answer is awaited nothing else goes, and the caller keeps
    // the text in the composer.
    QVERIFY(!s.conversation.canSend(u"second"_qs));
    QVERIFY(!s.conversation.send(u"second"_qs));
    s.conversation.tapChip(0);
    QCOMPARE(s.model.chat().size(), 2);
    QTRY_VERIFY(!s.conversation.typing());
    QCOMPARE(s.server.count(), 1);
    QCOMPARE(s.model.chat().last().text, u"ok"_qs);
}

void TestAssistant::anyFailureIsAnApology_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<Lang>("lang");
    QTest::newRow("error status") << u"500"_qs << Lang::en;
    QTest::newRow("no server, arabic") << u"refused"_qs << Lang::ar;
}

// Both an HTML 500 reply and a refused connection end in three messages: the greeting, the kept
// question, and one apology in the row's language. The apology carries one WhatsApp link from
// Contact::whatsapp with an empty argument, and no cards or chips.
void TestAssistant::anyFailureIsAnApology()
{
    QFETCH(QString, mode);
    QFETCH(Lang, lang);
    L::setOverride(lang);
    MemorySecretStore store;
    QString url;
    std::unique_ptr<TestServer> server;
    if (mode == u"500") {
        server = std::make_unique<TestServer>();
        server->reply("POST", askPath, 500, "<html>critical error</html>", "text/html");
        url = server->url();
    } else {
        url = u"http://127.0.0.1:9"_qs; // discard port: nobody listens
    }
    AppModel model(url, store);
    Conversation conversation(&model, nullptr);
    model.setChat({greeting()});
    QVERIFY(conversation.send(u"hello"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(!conversation.typing(), 10000);

    QCOMPARE(model.chat().size(), 3);
    QCOMPARE(model.chat()[1].text, u"hello"_qs); // the question stays
    const ChatMessage &apology = model.chat().last();
    QVERIFY(!apology.fromUser);
    QCOMPARE(apology.text, lang == Lang::ar ? u"حصلت مشكلة. جرّب تاني، أو كلّمنا على واتساب."_qs
                                            : u"Something went wrong. Try again, or message us on WhatsApp."_qs);
    QCOMPARE(apology.links.size(), 1);
    QCOMPARE(apology.links[0].kind, u"whatsapp"_qs);
    QCOMPARE(apology.links[0].label, lang == Lang::ar ? u"واتساب"_qs : u"WhatsApp"_qs);
    QCOMPARE(QUrl(apology.links[0].url), Contact::whatsapp(QString()));
    QVERIFY(apology.cards.isEmpty() && apology.chips.isEmpty());
    QVERIFY(conversation.chips().isEmpty());
}

// The number 7 in "links" drops the whole links list, not just that entry, while the text and
// cards are kept. A card without "buy" reads back with an empty buy field.
void TestAssistant::linksWithANonObjectAreDropped()
{
    Setup s;
    s.server.reply("POST", askPath, 200,
                   R"({"text": "See these", "links": [{"label": "All", "url": "/courses/", "kind": "primary"}, 7],
                       "cards": [{"title": "Fitness", "url": "/courses/fitness/"}]})");
    s.model.setChat({greeting()});
    QVERIFY(s.conversation.send(u"links?"_qs));
    QTRY_VERIFY(!s.conversation.typing());
    const QModelIndex last = s.conversation.index(s.conversation.rowCount() - 1);
    QCOMPARE(last.data(Conversation::TextRole).toString(), u"See these"_qs);
    QVERIFY(last.data(Conversation::LinksRole).toList().isEmpty());
    const QVariantList cards = last.data(Conversation::CardsRole).toList();
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards[0].value<ChatCardItem>().title, u"Fitness"_qs);
    QCOMPARE(cards[0].value<ChatCardItem>().buy, QString());
}

// restart() cuts the chat back to the greeting but leaves the pending wait alone. The late answer
// then joins the fresh chat, making 2 messages. A Conversation deleted mid-wait still gets its
// answer into the model: 2 + question + answer = 4.
void TestAssistant::lateAnswerAfterRestart()
{
    Setup s;
    s.server.post(askPath, [](const httplib::Request &, httplib::Response &res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content(R"({"text": "late"})", "application/json");
    });
    s.model.setChat({greeting()});
    QVERIFY(s.conversation.send(u"slow question"_qs));
    s.conversation.restart();
    QCOMPARE(s.model.chat().size(), 1);
    QVERIFY(s.conversation.typing()); // the restart leaves the wait alone
    QTRY_VERIFY(!s.conversation.typing());
    QCOMPARE(s.model.chat().size(), 2);
    QCOMPARE(s.model.chat().last().text, u"late"_qs);
    QCOMPARE(s.conversation.rowCount(), 2);

    // The screen may be gone by the time the answer comes: it still joins.
    auto *gone = new Conversation(&s.model, nullptr);
    QVERIFY(gone->send(u"again"_qs));
    delete gone;
    QTRY_COMPARE(s.model.chat().size(), 4);
    QCOMPARE(s.model.chat().last().text, u"late"_qs);
}

void TestAssistant::linkified_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromUser");
    QTest::addColumn<QString>("html");

    QTest::newRow("address ending a sentence")
        << u"See https://tavelininstitute.com/courses/fitness/."_qs << false
        << u"See <a href=\"https://tavelininstitute.com/courses/fitness/\">https://tavelininstitute.com/courses/fitness/</a>."_qs;
    QTest::newRow("www address")
        << u"www.example.com، شكراً"_qs << false << u"<a href=\"http://www.example.com\">www.example.com</a>، شكراً"_qs;
    QTest::newRow("markup is text") << u"<b>1 < 2</b>\nnext"_qs << false << u"&lt;b&gt;1 &lt; 2&lt;/b&gt;<br>next"_qs;
    QTest::newRow("the user's text stays plain")
        << u"https://tavelininstitute.com/"_qs << true << u"https://tavelininstitute.com/"_qs;
    QTest::newRow("query kept, quotes escaped")
        << u"https://x.org/?a=1&b=\"2\""_qs << false
        << u"<a href=\"https://x.org/?a=1&amp;b=\">https://x.org/?a=1&amp;b=</a>&quot;2&quot;"_qs;
}

void TestAssistant::linkified()
{
    QFETCH(QString, text);
    QFETCH(bool, fromUser);
    QTEST(Conversation::linkified(text, fromUser), "html");
}

// The live app gets dark and English as preferences with no override. It must show its greeting
// and load the catalogue first, otherwise a card's address would not be recognised as a course.
// After that, the question is typed and sent from the keyboard.
void TestAssistant::cardDetailsOpenTheNativeCoursePage()
{
    DemoSite demo;
    QVERIFY(demo.started());
    setPreferences(u"dark"_qs, u"en"_qs);
    L::setOverride(std::nullopt);
    LiveApp live(demo.url(), Tab::assistant);
    QVERIFY(live.window);
    QTRY_COMPARE_WITH_TIMEOUT(live.model.chat().size(), 1, 10000);
    // The catalogue arrives so the router recognises course links.
    QTRY_VERIFY_WITH_TIMEOUT(!live.model.knownCourses().isEmpty(), 10000);

    QQuickItem *composer = live.anyItem(u"composer"_qs);
    QQuickItem *send = live.anyItem(u"sendButton"_qs);
    QVERIFY(composer && send);
    QVERIFY(!send->isEnabled());
    // From the keyboard: typed, Tab on to the send button, return to send.
    const QString question = u"What courses do you have and what do they cost?"_qs;
    composer->forceActiveFocus(Qt::TabFocusReason);
    live.typeText(question);
    QCOMPARE(composer->property("text").toString(), question);
    QVERIFY(send->isEnabled());
    QTest::keyClick(live.window, Qt::Key_Tab);
    QTRY_VERIFY(send->hasActiveFocus());
    QCOMPARE(composer->property("text").toString(), question); // no tab character typed
    // Return on the focused send button sends the question, empties the composer and shows the
    // typing dots. The chat then grows to 3 once the answer with cards arrives.
    QTest::keyClick(live.window, Qt::Key_Return);
    QCOMPARE(composer->property("text").toString(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(live.anyItem(u"typingDots"_qs) && live.anyItem(u"typingDots"_qs)->isVisible(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(live.model.chat().size(), 3, 10000);
    QVERIFY(!live.model.chat().last().cards.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!live.items(u"cardDetails"_qs).isEmpty(), 5000);
    const ChatCard first = live.model.chat().last().cards.first();
    QQuickItem *details = live.items(u"cardDetails"_qs).first();
    // Calling the item's clicked signal directly stands for a press on the details button of the
    // first card.
    QMetaObject::invokeMethod(details, "clicked");
    // The details button pushes a native course route onto the assistant tab's stack. Its id
    // matches the model's course id for the card's address, and no link is opened outside the app.
    const Router::Stack stack = live.router.stack(Tab::assistant);
    QCOMPARE(stack.size(), 1);
    QCOMPARE(stack.first().kind(), Route::Kind::course);
    QCOMPARE(std::optional<qint64>(stack.first().id()), live.model.courseId(first.url));
    QVERIFY(live.opened.urls.isEmpty());
}

QTEST_MAIN(TestAssistant)
#include "tst_assistant.moc"
