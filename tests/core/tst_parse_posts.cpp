/*
 * Checks Parse::posts, which reads a JSON array of post objects, and Parse::plainText, which turns
 * HTML fragments into plain text. The realistic reply comes from a fixture and also fixes the JSON
 * written for a post. The other tables probe edge cases: a body that is not an array of objects
 * gives no posts, and a member of the wrong type falls back to its default without losing the
 * post. Another table fixes the preference order for the featured image inside _embedded.
 */
#include "json/Writer.h"
#include "site/parse/ParsePosts.h"

#include <QFile>
#include <QTest>

using namespace tavelin;

class TestParsePosts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realisticReply();
    void notAnArrayOfObjects_data();
    void notAnArrayOfObjects();
    void members_data();
    void members();
    void image_data();
    void image();
    void plainText_data();
    void plainText();
};

void TestParsePosts::realisticReply()
{
    QFile file(QStringLiteral(TAVELIN_TEST_DATA "/site/posts.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<Post> posts = Parse::posts(file.readAll());
    QCOMPARE(posts.size(), 2);

    const Post &first = posts[0];
    QCOMPARE(first.id, 412);
    QCOMPARE(first.title, u"الإحماء قبل التمرين: ليه مهم؟"_qs);
    QCOMPARE(first.date, u"2024-03-07"_qs);
    QCOMPARE(first.excerpt, u"الإحماء بيجهّز العضلات …"_qs);
    QCOMPARE(first.image, u"https://tavelininstitute.com/wp-content/uploads/2024/03/warm-up-768x512.jpg"_qs);
    QCOMPARE(first.link, u"https://tavelininstitute.com/warm-up/"_qs);
    QCOMPARE(first.contentHtml, u"<p>الإحماء بيجهّز العضلات.</p>\n<h2>خطوات</h2>"_qs);

    // Title and excerpt pass through plain-text conversion (compare the "reference and tags" row
    // below), while contentHtml stays markup.
    QCOMPARE(posts[1].title, u"Tips & tricks now"_qs);
    QCOMPARE(posts[1].excerpt, u"Eat well."_qs);
    // With no usable featured media, image is std::nullopt rather than an empty string.
    QCOMPARE(posts[1].image, std::nullopt);

    // The CLI's shape: fields in order, absent image left out.
    QCOMPARE(json::toJson(posts[1]),
             QByteArray("{\"id\":398,\"title\":\"Tips & tricks now\",\"date\":\"2024-01-20\",\"excerpt\":\"Eat well.\","
                        "\"link\":\"https://tavelininstitute.com/en-nutrition/\",\"contentHtml\":\"<p>Eat well.</p>\","
                        "\"passwordProtected\":false}"));
}

void TestParsePosts::notAnArrayOfObjects_data()
{
    // A body that is not a non-empty JSON array of objects yields an empty list. One element that
    // is not an object rejects the whole array, including the valid post before it.
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("empty array") << QByteArray("[]");
    QTest::newRow("invalid json") << QByteArray("[{\"id\": 1,");
    QTest::newRow("html error page") << QByteArray("<!DOCTYPE html><title>Error</title>");
    QTest::newRow("rest error object") << QByteArray(R"({"code":"rest_no_route","message":"No route","data":{"status":404}})");
    QTest::newRow("one element not an object") << QByteArray(R"([{"id": 1}, 2])");
    QTest::newRow("nothing") << QByteArray();
}

void TestParsePosts::notAnArrayOfObjects()
{
    QFETCH(QByteArray, body);
    QCOMPARE(Parse::posts(body), QList<Post>{});
}

void TestParsePosts::members_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Post>("expected");

    // A member of the wrong type leaves its field at the Post default instead of dropping the
    // post; a string, fractional or out-of-range id gives the default id.
    QTest::newRow("empty object is still a post") << QByteArray("[{}]") << Post{};
    QTest::newRow("id as string") << QByteArray(R"([{"id": "12"}])") << Post{};
    QTest::newRow("id fractional") << QByteArray(R"([{"id": 12.5}])") << Post{};
    QTest::newRow("id huge") << QByteArray(R"([{"id": 18446744073709551615}])") << Post{};
    // The date string is copied as given, with no normalising.
    QTest::newRow("short date stays whole") << QByteArray(R"([{"id": 3, "date": "2024-3-7"}])")
                                            << Post{3, {}, u"2024-3-7"_qs, {}, {}, {}, {}};
    QTest::newRow("date not a string") << QByteArray(R"([{"date": 20240307}])") << Post{};
    // title given as a bare string, excerpt.rendered as a number, content without rendered, and
    // link as a number all leave their fields empty.
    QTest::newRow("rendered members not objects")
        << QByteArray(R"([{"title": "Plain", "excerpt": {"rendered": 5}, "content": {"raw": "<p>x</p>"}, "link": 7}])")
        << Post{};
    // content.protected true sets passwordProtected; a non-boolean value leaves it false.
    QTest::newRow("protected body")
        << QByteArray(R"([{"id": 4, "content": {"rendered": "", "protected": true}}])")
        << Post{4, {}, {}, {}, std::nullopt, {}, {}, true};
    QTest::newRow("protected not a boolean")
        << QByteArray(R"([{"id": 4, "content": {"rendered": "", "protected": "yes"}}])") << Post{4, {}, {}, {}, {}, {}, {}};
    // contentHtml keeps the rendered string exactly, whitespace and entities included.
    QTest::newRow("content kept raw")
        << QByteArray(R"([{"content": {"rendered": "  <p>A &amp; B</p>\n"}}])")
        << Post{0, {}, {}, {}, std::nullopt, {}, u"  <p>A &amp; B</p>\n"_qs};
}

void TestParsePosts::members()
{
    QFETCH(QByteArray, body);
    QFETCH(Post, expected);
    const QList<Post> posts = Parse::posts(body);
    QCOMPARE(posts.size(), 1);
    // Compares through json::toJson, so the parsed and expected posts must agree on every field
    // the writer emits.
    QCOMPARE(json::toJson(posts[0]), json::toJson(expected));
}

void TestParsePosts::image_data()
{
    QTest::addColumn<QByteArray>("embedded"); // the value of "_embedded"
    QTest::addColumn<QString>("image");       // null: absent

    // Preference order: sizes.medium_large.source_url, then sizes.large.source_url, then the media
    // item's own source_url.
    QTest::newRow("medium_large first") << QByteArray(R"({"wp:featuredmedia":[{"source_url":"o",)"
                                                      R"("media_details":{"sizes":{"large":{"source_url":"l"},)"
                                                      R"("medium_large":{"source_url":"ml"}}}}]})")
                                        << u"ml"_qs;
    QTest::newRow("then large") << QByteArray(R"({"wp:featuredmedia":[{"source_url":"o",)"
                                              R"("media_details":{"sizes":{"large":{"source_url":"l"}}}}]})")
                                << u"l"_qs;
    QTest::newRow("no media_details") << QByteArray(R"({"wp:featuredmedia":[{"source_url":"o"}]})") << u"o"_qs;
    // A size whose source_url is not a string is skipped in favour of the next choice.
    QTest::newRow("medium_large not a string") << QByteArray(R"({"wp:featuredmedia":[{"source_url":"o",)"
                                                             R"("media_details":{"sizes":{"medium_large":{"source_url":false}}}}]})")
                                               << u"o"_qs;
    QTest::newRow("sizes not an object") << QByteArray(R"({"wp:featuredmedia":[{"source_url":"o","media_details":{"sizes":[]}}]})")
                                         << u"o"_qs;
    // Only the first featured media item is looked at; it has no source_url, so there is no image
    // even though the second item has one.
    QTest::newRow("only the first item") << QByteArray(R"({"wp:featuredmedia":[{"id":1},{"source_url":"second"}]})")
                                         << QString();
    QTest::newRow("empty array") << QByteArray(R"({"wp:featuredmedia":[]})") << QString();
    QTest::newRow("media not an array") << QByteArray(R"({"wp:featuredmedia":{"source_url":"o"}})") << QString();
    QTest::newRow("element not an object") << QByteArray(R"({"wp:featuredmedia":["o"]})") << QString();
    // An error object in place of the media item gives no image.
    QTest::newRow("forbidden media item")
        << QByteArray(R"({"wp:featuredmedia":[{"code":"rest_forbidden","message":"Sorry.","data":{"status":401}}]})")
        << QString();
    QTest::newRow("no featured media") << QByteArray(R"({"author":[{"id":1}]})") << QString();
    QTest::newRow("embedded not an object") << QByteArray("[]") << QString();
    // A present empty source_url is still an image, unlike an absent one.
    QTest::newRow("empty url is an image") << QByteArray(R"({"wp:featuredmedia":[{"source_url":""}]})") << u""_qs;
}

void TestParsePosts::image()
{
    QFETCH(QByteArray, embedded);
    QFETCH(QString, image);
    // The row's fragment becomes the _embedded value of a one-post array.
    const QList<Post> posts = Parse::posts("[{\"id\": 1, \"_embedded\": " + embedded + "}]");
    QCOMPARE(posts.size(), 1);
    // A null expected string means no image; any other value, empty included, must be present and
    // equal.
    if (image.isNull())
        QCOMPARE(posts[0].image, std::nullopt);
    else
        QCOMPARE(posts[0].image.value_or(u"<absent>"_qs), image);
}

void TestParsePosts::plainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");

    QTest::newRow("reference and tags") << u"Tips &amp; tricks <b>now</b>"_qs << u"Tips & tricks now"_qs;
    QTest::newRow("whitespace collapsed") << u"\n  <p>One\n\n two</p>\t<p>three</p>  "_qs << u"One two three"_qs;
    // Decimal and hexadecimal character references are both decoded.
    QTest::newRow("numeric references") << u"&#8220;Coach&#8221; &#x2013; 5&#215;"_qs << u"“Coach” – 5×"_qs;
    QTest::newRow("arabic") << u"<strong>دبلومة</strong> الإعداد البدني"_qs << u"دبلومة الإعداد البدني"_qs;
    QTest::newRow("no markup") << u"Plain"_qs << u"Plain"_qs;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("broken markup") << u"<p>Open <b>bold"_qs << u"Open bold"_qs;
    // A bare "&" and a "<" not starting a tag stay as literal text.
    QTest::newRow("lone ampersand") << u"A & B < C"_qs << u"A & B < C"_qs;
    // What a reader never sees leaves with its tags.
    QTest::newRow("script") << u"Title <script>alert(\"x\")</script>end"_qs << u"Title end"_qs;
    QTest::newRow("style") << u"<style>p{color:red}</style>Styled"_qs << u"Styled"_qs;
    QTest::newRow("template") << u"A<template><p>hidden</p></template>B"_qs << u"AB"_qs;
    QTest::newRow("comment") << u"A<!-- note -->B"_qs << u"AB"_qs;
    // The "<" inside the script does not open a tag, and the whole script leaves, its surrounding
    // text joined by one space.
    QTest::newRow("nested script") << u"<p>One <span><script>var a = 1 < 2;</script>two</span></p>"_qs
                                   << u"One two"_qs;
    // An unclosed script drops everything after its opening tag.
    QTest::newRow("unclosed script") << u"Before<script>alert(1)"_qs << u"Before"_qs;
    // Escaped tags are decoded into visible text, not removed.
    QTest::newRow("script text shown as text") << u"&lt;script&gt;x&lt;/script&gt;"_qs << u"<script>x</script>"_qs;
    // No-break spaces collapse with other whitespace: two of them become one plain space.
    QTest::newRow("no-break spaces") << u"A&nbsp;&nbsp;B"_qs << u"A B"_qs;
}

void TestParsePosts::plainText()
{
    QFETCH(QString, html);
    // QTEST fetches the "text" column itself and compares it with the result.
    QTEST(Parse::plainText(html), "text");
}

QTEST_GUILESS_MAIN(TestParsePosts)
#include "tst_parse_posts.moc"
