// The one strict decoder, the record writer and the catalogue records'
// computed members.

#include <QTest>

// moc only needs QTest; it cannot read the standard headers the rest pulls in.
#ifndef Q_MOC_RUN
#include "json/Decoder.h"
#include "json/Writer.h"
#include "model/Account.h"
#include "model/Course.h"
#include "model/Learning.h"
#include "model/User.h"
#include "net/Http.h"
#include "net/Session.h"

#endif

using namespace tavelin;

namespace {
// A catalogue reply with one course; `course` replaces the course's body.
QByteArray catalogue(const QByteArray &course)
{
    // The course body is spliced into the wrapper as raw text, so each strictness row can vary one
    // field while the rest of the reply stays valid JSON.
    return "{\"courses\":[" + course + "]}";
}
// Every field's snake_case spelling must convert back to the field's name,
// or the decoder's direct comparison would disagree with the conversion.
template <class... R> QStringList snakeMismatches()
{
    QStringList bad;
    // The lambda is a template so that the fold below can call it once per record type. For each
    // type it walks the WireKeys table, whose snake and names arrays share one index, and collects
    // every field name whose snake form does not convert back to it.
    auto check = [&]<class T>() {
        using W = json::detail::WireKeys<T>;
        for (std::size_t i = 0; i < W::count; ++i) {
            // A fresh scratch buffer per key gives convertKey room to build a changed key. The
            // result is compared before the buffer goes out of scope.
            std::string scratch;
            if (json::convertKey(W::snake[i].view(), scratch) != W::names[i])
                bad << QString::fromUtf8(W::names[i].data(), qsizetype(W::names[i].size()));
        }
    };
    (check.template operator()<R>(), ...);
    return bad;
}
// This course has just the three members the strictness rows treat as required: an integer id and
// the strings title and link. Since this row decodes, every other course field may be left out.
const QByteArray minimal = "{\"id\":1,\"title\":\"T\",\"link\":\"https://s/c/1/\"}";
} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows set the conversion rule. A key splits at underscores; the first piece is
    // lower-cased, and each later piece gets an upper-case first letter with the rest lower-cased.
    // A single piece is returned as it is, underscores at either end survive, and the empty piece
    // from a doubled underscore vanishes. For example, TOPICS_COUNT gives topics and Count, joined
    // as topicsCount.
    void keyConversion_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("snake") << u"topics_count"_qs << u"topicsCount"_qs;
        QTest::newRow("three pieces") << u"correct_answer_ids"_qs << u"correctAnswerIds"_qs;
        QTest::newRow("already camel") << u"topicsCount"_qs << u"topicsCount"_qs;
        QTest::newRow("one piece kept as is") << u"Title"_qs << u"Title"_qs;
        QTest::newRow("pieces re-cased") << u"TOPICS_COUNT"_qs << u"topicsCount"_qs;
        QTest::newRow("outer underscores kept") << u"_embedded_media_"_qs << u"_embeddedMedia_"_qs;
        QTest::newRow("only outer underscores") << u"_links"_qs << u"_links"_qs;
        QTest::newRow("double underscore") << u"a__b"_qs << u"aB"_qs;
        QTest::newRow("empty") << QString() << QString();
    }

    void keyConversion()
    {
        QFETCH(QString, key);
        QFETCH(QString, field);
        std::string scratch;
        // raw is a named local rather than a temporary, so a result that may refer to the input
        // stays alive until it is copied into a std::string for the comparison.
        const std::string raw = key.toStdString();
        QCOMPARE(QString::fromStdString(std::string(json::convertKey(raw, scratch))), field);
    }

    void snakeFormsConvertBack()
    {
        // A record type missing from this list goes unchecked, so a new record with renamed wire
        // keys belongs here.
        const QStringList bad = snakeMismatches<Course, Category, Duration, Counts, Rating, Price, Progress, Person,
                                                CurriculumItem, Topic, Video, Announcement, CourseReview, User,
                                                SignInReply, Lesson, Question, QuizInfo, QuizResult, Attempt>();
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u", ")));
    }

    // Each row is a whole reply, decoded for its courses member. The rows fix the decoder's rules:
    // JSON types must match exactly, an integral real such as 12.0 counts as an integer while 1.5
    // does not, and an integer is accepted where a real is declared. Null is accepted only for
    // optional fields, unknown keys are skipped, and one bad nested record or list element fails
    // the whole reply.
    void strictness_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("decodes");

        QTest::newRow("minimal course") << catalogue(minimal) << true;
        QTest::newRow("null required string") << catalogue("{\"id\":1,\"title\":null,\"link\":\"l\"}") << false;
        QTest::newRow("missing required link") << catalogue("{\"id\":1,\"title\":\"T\"}") << false;
        QTest::newRow("string for a bool") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"is_enrolled\":\"1\"}") << false;
        QTest::newRow("number for a bool") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"is_enrolled\":1}") << false;
        QTest::newRow("1.5 for an integer") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"topics_count\":1.5}") << false;
        QTest::newRow("12.0 is an integer") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"topics_count\":12.0}") << true;
        QTest::newRow("string for an integer") << catalogue("{\"id\":\"1\",\"title\":\"T\",\"link\":\"l\"}") << false;
        QTest::newRow("number for a string") << catalogue("{\"id\":1,\"title\":5,\"link\":\"l\"}") << false;
        QTest::newRow("integer for a real") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"price\":{\"regular\":1000}}") << true;
        QTest::newRow("null optional") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"price\":null,\"excerpt\":null}") << true;
        QTest::newRow("unknown keys") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"zzz\":{\"a\":[1,{}]},\"x_y\":3}") << true;
        QTest::newRow("keys in camelCase") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"topicsCount\":3,\"isEnrolled\":true}") << true;
        QTest::newRow("keys out of order") << catalogue("{\"link\":\"l\",\"topics_count\":3,\"title\":\"T\",\"id\":1}") << true;
        // Topics_Count converts to topicsCount, so it is matched to the integer field. Its string
        // value is therefore refused instead of being skipped as an unknown key.
        QTest::newRow("re-cased key still typed") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"Topics_Count\":\"3\"}") << false;
        // A repeated key is decoded again, so the later null title fails the record even though
        // the first title was valid.
        QTest::newRow("repeated key, last one bad") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"title\":null}") << false;
        QTest::newRow("missing wrapper member") << QByteArray("{\"items\":[]}") << false;
        QTest::newRow("wrapper not a list") << QByteArray("{\"courses\":{}}") << false;
        QTest::newRow("nested required missing") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"rating\":{\"average\":4.5}}") << false;
        QTest::newRow("one bad element fails the list") << QByteArray("{\"courses\":[" + minimal + ",{\"id\":2}]}") << false;
        QTest::newRow("string list with a number") << catalogue("{\"id\":1,\"title\":\"T\",\"link\":\"l\",\"benefits\":[\"a\",2]}") << false;
        // 18446744073709551615 is above the largest signed 64-bit value, so the id cannot be held
        // and the reply is refused.
        QTest::newRow("integer beyond 64 bits") << catalogue("{\"id\":18446744073709551615,\"title\":\"T\",\"link\":\"l\"}") << false;
        QTest::newRow("top level array") << QByteArray("[]") << false;
        // chopped(2) drops the closing bracket and brace, leaving both the list and the wrapper
        // unterminated.
        QTest::newRow("truncated") << catalogue(minimal).chopped(2) << false;
        // After the top-level value only whitespace may follow; the trailing x fails the whole
        // reply.
        QTest::newRow("trailing garbage") << catalogue(minimal) + " x" << false;
        QTest::newRow("empty body") << QByteArray() << false;
    }

    void strictness()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, decodes);
        // Every kind of failure, from broken syntax to a missing wrapper member, surfaces as the
        // single error code bad_reply. The error is read only when the result failed.
        const Result<QList<Course>> result = Http::decodeMember<QList<Course>>(reply, "courses");
        QCOMPARE(result.ok(), decodes);
        if (!decodes)
            QCOMPARE(result.error().code, u"bad_reply"_qs);
    }

    void decodesNestedRecords()
    {
        const QByteArray reply = "{\"course\":{\"id\":12,\"title\":\"Sports nutrition\",\"link\":\"https://s/courses/n/\","
            "\"categories\":[{\"id\":3,\"name\":\"Nutrition\",\"count\":4}],\"duration\":{\"hours\":2,\"minutes\":30},"
            "\"price\":{\"is_free\":false,\"regular\":1000,\"sale\":750,\"currency\":\"EGP\",\"intl_old\":99.5},"
            "\"progress\":{\"percent\":40,\"is_completed\":false},"
            "\"curriculum\":[{\"id\":1,\"title\":\"Intro\",\"items\":["
            "{\"id\":5,\"type\":\"lesson\",\"title\":\"L1\",\"link\":\"l1\",\"is_completed\":true},"
            "{\"id\":6,\"type\":\"quiz\",\"title\":\"Q1\",\"link\":\"q1\",\"duration_seconds\":600}]}],"
            "\"intro_video\":{\"kind\":\"youtube\",\"url\":\"https://y/1\"}}}";
        const auto course = Http::decodeMember<Course>(reply, "course");
        QVERIFY(course.ok());
        QCOMPARE(course->id, 12);
        QCOMPARE(course->categories->first().name, u"Nutrition"_qs);
        QCOMPARE(course->duration->minutes, 30);
        QCOMPARE(*course->price->intlOld, 99.5);
        // A regular price of 1000 and a sale of 750 leave 250 off, which is 25 percent. The
        // intl_old key reaches intlOld through key conversion.
        QCOMPARE(course->price->discountPercent(), 25);
        QCOMPARE(course->items().size(), 2);
        // items() flattens the curriculum. Item 5 is completed, so nextItem moves on to item 6.
        QCOMPARE(course->nextItem()->id, 6);
        QCOMPARE(course->introVideo->kind, u"youtube"_qs);
        // is_enrolled is absent from the reply, so the field keeps its default of false.
        QVERIFY(!course->isEnrolled);
    }

    // Wire keys reach their fields whatever their order or spelling, and a
    // repeated key leaves its last value.
    void keySpellings()
    {
        // TOPICS_COUNT is re-cased, studentsCount is already in camelCase, and is__enrolled loses
        // its empty piece, so all three reach their fields. title appears twice, and the later
        // value is the one kept.
        const QByteArray reply = catalogue("{\"link\":\"l\",\"TOPICS_COUNT\":4,\"title\":\"first\",\"id\":7,"
                                           "\"studentsCount\":30,\"title\":\"second\",\"is__enrolled\":true}");
        const std::optional<QList<Course>> courses = json::decodeMember<QList<Course>>(reply, "courses");
        QVERIFY(courses && courses->size() == 1);
        const Course &c = courses->first();
        QCOMPARE(c.id, 7);
        QCOMPARE(c.title, u"second"_qs);
        QCOMPARE(c.topicsCount, 4);
        QCOMPARE(c.studentsCount, 30);
        QCOMPARE(c.isEnrolled, true);

        // Stored records are read by their field names only.
        QVERIFY(json::decode<Category>("{\"id\":1,\"name\":\"n\",\"count\":2}", json::Keys::asIs)->count == 2);
        // Under Keys::asIs the snake_case is_free matches no field and is skipped. The decode
        // still succeeds, and isFree keeps false.
        QVERIFY(!json::decode<Price>("{\"is_free\":true}", json::Keys::asIs)->isFree);
    }

    // The expected ids fix nextItem's choice. It takes the first item that is neither completed
    // nor locked, otherwise the first unlocked item, otherwise none. An item with neither flag set
    // counts as open.
    void nextItem_data()
    {
        QTest::addColumn<QList<CurriculumItem>>("items");
        QTest::addColumn<qint64>("next"); // 0: none
        auto item = [](qint64 id, bool completed, bool locked) {
            CurriculumItem i;
            i.id = id;
            i.type = u"lesson"_qs;
            i.isCompleted = completed;
            i.isLocked = locked;
            return i;
        };
        CurriculumItem bare;
        bare.id = 9;
        QTest::newRow("completed, open, locked") << QList{item(1, true, false), item(2, false, false), item(3, false, true)} << qint64(2);
        QTest::newRow("all completed") << QList{item(1, true, false), item(2, true, false)} << qint64(1);
        QTest::newRow("all locked") << QList{item(1, false, true), item(2, false, true)} << qint64(0);
        QTest::newRow("locked then completed") << QList{item(1, false, true), item(2, true, false)} << qint64(2);
        QTest::newRow("flags missing") << QList{bare} << qint64(9);
        QTest::newRow("no items") << QList<CurriculumItem>{} << qint64(0);
    }

    void nextItem()
    {
        QFETCH(QList<CurriculumItem>, items);
        QFETCH(qint64, next);
        Course course;
        // The first item goes into one topic and the rest into another, so the search must cross
        // from topic to topic in order. With one item or none, the second topic is empty.
        course.curriculum = QList<Topic>{Topic{1, u"A"_qs, std::nullopt, items.mid(0, 1)},
                                         Topic{2, u"B"_qs, std::nullopt, items.mid(1)}};
        const auto found = course.nextItem();
        QCOMPARE(found ? found->id : 0, next);
    }

    void courseWithoutCurriculum()
    {
        // A default Course has no curriculum at all, which must read as no items rather than as a
        // failure.
        Course course;
        QVERIFY(course.items().isEmpty());
        QVERIFY(!course.nextItem());
    }

    // 999 and 666 give 333/999, about 33.3, so the result is 33. 200 and 199 give exactly 0.5,
    // which rounds away from zero to 1. There is no percent when the sale is not below the regular
    // price, when either price is missing, or when the regular price is zero.
    void discountPercent_data()
    {
        QTest::addColumn<std::optional<double>>("regular");
        QTest::addColumn<std::optional<double>>("sale");
        QTest::addColumn<qint64>("percent"); // -1: none
        QTest::newRow("1000/750") << std::optional(1000.0) << std::optional(750.0) << qint64(25);
        QTest::newRow("999/666") << std::optional(999.0) << std::optional(666.0) << qint64(33);
        QTest::newRow("half rounds away") << std::optional(200.0) << std::optional(199.0) << qint64(1);
        QTest::newRow("sale equals regular") << std::optional(500.0) << std::optional(500.0) << qint64(-1);
        QTest::newRow("sale above regular") << std::optional(500.0) << std::optional(600.0) << qint64(-1);
        QTest::newRow("no sale") << std::optional(500.0) << std::optional<double>() << qint64(-1);
        QTest::newRow("regular 0") << std::optional(0.0) << std::optional(-5.0) << qint64(-1);
        QTest::newRow("no regular") << std::optional<double>() << std::optional(5.0) << qint64(-1);
    }

    void discountPercent()
    {
        QFETCH(std::optional<double>, regular);
        QFETCH(std::optional<double>, sale);
        QFETCH(qint64, percent);
        Price price;
        price.regular = regular;
        price.sale = sale;
        const auto got = price.discountPercent();
        QCOMPARE(got ? *got : -1, percent);
    }

    void writerKeepsDeclaredOrderAndOmitsAbsentOptionals()
    {
        Course course;
        course.id = 3;
        course.title = u"عنوان \"x\"\n"_qs;
        course.link = u"l"_qs;
        course.topicsCount = 2;
        course.rating = Rating{4.5, 10};
        // The writer keeps the declared field order and the camelCase field names, omits unset
        // optionals, and escapes the quote and the newline. Non-ASCII letters are written as raw
        // UTF-8. Because camelCase names convert to themselves, the default decode below reads
        // this output back.
        QCOMPARE(json::toJson(course),
                 QByteArray("{\"id\":3,\"title\":\"عنوان \\\"x\\\"\\n\",\"link\":\"l\",\"topicsCount\":2,"
                            "\"rating\":{\"average\":4.5,\"count\":10}}"));
        // Whatever the writer writes, the decoder reads back the same value.
        QCOMPARE(json::decode<Course>(json::toJson(course)), std::optional(course));
    }

    void storedUserUsesFieldNames()
    {
        // The fields in order are id, username, email, displayName, firstName, lastName and
        // avatar. lastName is left unset, so it is missing from the stored form.
        const User user{5, u"u"_qs, u"e@x"_qs, u"D"_qs, u"F"_qs, std::nullopt, u"https://a/p.png"_qs};
        const QByteArray stored = Session::encodeStored(user);
        QCOMPARE(stored, QByteArray("{\"id\":5,\"username\":\"u\",\"email\":\"e@x\",\"displayName\":\"D\",\"firstName\":\"F\",\"avatar\":\"https://a/p.png\"}"));
        // The round trip gives an equal User. In the check after it, display_name is not
        // converted, so the required displayName is missing and the decode fails.
        QCOMPARE(Session::decodeStored(stored), std::optional(user));
        // The stored form is read without key conversion.
        QVERIFY(!Session::decodeStored("{\"id\":5,\"username\":\"u\",\"email\":\"e\",\"display_name\":\"D\"}"));
        // The wire form is read with it.
        QCOMPARE(Http::decode<User>("{\"id\":5,\"username\":\"u\",\"email\":\"e\",\"display_name\":\"D\",\"last_name\":\"L\"}")->lastName,
                 u"L"_qs);
    }

    // name() joins the first and last names with a space and treats an empty first name like a
    // missing one. When neither name is set, it falls back to displayName.
    void userName_data()
    {
        QTest::addColumn<std::optional<QString>>("first");
        QTest::addColumn<std::optional<QString>>("last");
        QTest::addColumn<QString>("name");
        QTest::newRow("both") << std::optional(u"Mona"_qs) << std::optional(u"Adel"_qs) << u"Mona Adel"_qs;
        QTest::newRow("last only") << std::optional<QString>() << std::optional(u"Adel"_qs) << u"Adel"_qs;
        QTest::newRow("empty first") << std::optional(QString()) << std::optional(u"Adel"_qs) << u"Adel"_qs;
        QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>() << u"Display"_qs;
    }

    void userName()
    {
        QFETCH(std::optional<QString>, first);
        QFETCH(std::optional<QString>, last);
        QFETCH(QString, name);
        const User user{1, u"u"_qs, u"e"_qs, u"Display"_qs, first, last, std::nullopt};
        QCOMPARE(user.name(), name);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The moc include supplies the
// generated code for a Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
