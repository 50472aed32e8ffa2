// The web and video rules: video links, player pages, the style of site HTML,
// the in-app browser's navigation policy, what web content may hand to other
// apps, the player page's address and the captcha page.

#include "web/CaptchaPage.h"
#include "web/HtmlTextDocument.h"
#include "web/NavigationPolicy.h"
#include "web/PlayerPage.h"
#include "web/VideoLinks.h"

#include <QTest>

using namespace tavelin;

// Registers the optional string type with Qt's meta-type system, so QTest data columns and QFETCH
// in the video-link tests can carry an address or id that may be absent.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Builds a Video from a kind, an address and markup. The markup defaults to absent, so rows about
// links leave it unset, and any other field keeps the default Video gives it.
Video video(QString kind, std::optional<QString> url, std::optional<QString> html = std::nullopt)
{
    Video v;
    v.kind = std::move(kind);
    v.url = std::move(url);
    v.html = std::move(html);
    return v;
}

// The fixed head that every player page built from markup starts with: a full-viewport black page
// whose iframe or video is stretched to fill it. Rows compare whole pages as this head, the markup
// and "</body></html>". frameDocument spells the same head out again, so a change to the wrapper
// has to be made in both places.
const QString wrapperStart =
    u"<!doctype html><html><head><meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n"
    "<style>html,body{margin:0;height:100%;background:#000;overflow:hidden}\n"
    "iframe,video{position:absolute;inset:0;width:100%!important;height:100%!important;border:0}</style></head>\n"
    "<body>"_qs;

} // namespace

// A Qt Test object: each private slot runs as one test, and a slot ending in _data supplies the
// rows for the test of the same name.
class TestWebRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void youtubeId_data();
    void youtubeId();
    void vimeoEmbed_data();
    void vimeoEmbed();
    void playableAndContent_data();
    void playableAndContent();
    void frameDocument();
    void htmlTextDocument();
    void shownMarkup_data();
    void shownMarkup();
    void navigationPolicy_data();
    void navigationPolicy();
    void webContentReachesOtherAppsOnlyFromTheUser_data();
    void webContentReachesOtherAppsOnlyFromTheUser();
    void browserTitleNamesForeignHosts();
    void playerPageRunsApartFromTheSite();
    void captchaPage();
    void captchaToken();
};

// Every recognised YouTube address shape yields the same 11-character id. The id may sit in the
// short link's path, in the v query item (first or later), or after embed/, shorts/, live/ or v/.
// Channel pages, ids that are too short, other hosts and an absent address yield nothing.
void TestWebRules::youtubeId_data()
{
    QTest::addColumn<std::optional<QString>>("url");
    QTest::addColumn<std::optional<QString>>("id");
    const std::optional<QString> id = u"dQw4w9WgXcQ"_qs;
    QTest::newRow("short link with a time") << std::optional(u"https://youtu.be/dQw4w9WgXcQ?t=42"_qs) << id;
    QTest::newRow("watch, v first") << std::optional(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_qs) << id;
    QTest::newRow("watch, v after another parameter")
        << std::optional(u"https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ&t=3"_qs) << id;
    QTest::newRow("embed, no-cookie") << std::optional(u"https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ"_qs)
                                      << id;
    QTest::newRow("shorts") << std::optional(u"https://youtube.com/shorts/dQw4w9WgXcQ"_qs) << id;
    QTest::newRow("live") << std::optional(u"https://www.youtube.com/live/dQw4w9WgXcQ?si=x"_qs) << id;
    QTest::newRow("v/") << std::optional(u"http://www.youtube.com/v/dQw4w9WgXcQ"_qs) << id;
    // Only the first 11 id characters are kept: "dQw4w9WgXcQextra" gives "dQw4w9WgXcQ".
    QTest::newRow("only the first 11 id characters")
        << std::optional(u"https://youtu.be/dQw4w9WgXcQextra"_qs) << id;
    QTest::newRow("channel page") << std::optional(u"https://www.youtube.com/@tavelin"_qs)
                                  << std::optional<QString>();
    QTest::newRow("channel by id") << std::optional(u"https://www.youtube.com/channel/UCabcdefghijklmnop"_qs)
                                   << std::optional<QString>();
    // "abc" has 3 characters, fewer than the 11 an id needs, so no id is found.
    QTest::newRow("id too short") << std::optional(u"https://youtu.be/abc"_qs) << std::optional<QString>();
    QTest::newRow("another site") << std::optional(u"https://vimeo.com/76979871"_qs) << std::optional<QString>();
    QTest::newRow("no url") << std::optional<QString>() << std::optional<QString>();
}

// Compares the optionals directly, so both presence and value must match.
void TestWebRules::youtubeId()
{
    QFETCH(std::optional<QString>, url);
    QFETCH(std::optional<QString>, id);
    QCOMPARE(VideoLinks::youtubeId(url), id);
}

// The player address is built from the numeric video id plus the privacy hash. The hash is taken
// from the second path segment or from the h query item. Other query items, such as share=copy,
// are dropped, and an address already on the player host comes back unchanged.
void TestWebRules::vimeoEmbed_data()
{
    QTest::addColumn<std::optional<QString>>("url");
    QTest::addColumn<std::optional<QString>>("player");
    QTest::newRow("hash in the path") << std::optional(u"https://vimeo.com/123456789/abcdef12"_qs)
                                      << std::optional(u"https://player.vimeo.com/video/123456789?h=abcdef12"_qs);
    QTest::newRow("hash in the h query item")
        << std::optional(u"https://vimeo.com/123456789?h=ff00&share=copy"_qs)
        << std::optional(u"https://player.vimeo.com/video/123456789?h=ff00"_qs);
    QTest::newRow("only the number") << std::optional(u"https://vimeo.com/123456789"_qs)
                                     << std::optional(u"https://player.vimeo.com/video/123456789"_qs);
    QTest::newRow("video/ path on the player host")
        << std::optional(u"https://player.vimeo.com/video/76979871"_qs)
        << std::optional(u"https://player.vimeo.com/video/76979871"_qs);
    // An h value that is not a plain hash is carried over still percent-encoded, so a quote or <
    // in it stays inside the address.
    QTest::newRow("h item that is not a hash is encoded")
        << std::optional(u"https://vimeo.com/5?h=a%22b%3Cc"_qs)
        << std::optional(u"https://player.vimeo.com/video/5?h=a%22b%3Cc"_qs);
    // A path with no numeric segment, like a channel listing, gives no player address.
    QTest::newRow("no number") << std::optional(u"https://vimeo.com/channels/staffpicks"_qs)
                               << std::optional<QString>();
    QTest::newRow("no url") << std::optional<QString>() << std::optional<QString>();
}

void TestWebRules::vimeoEmbed()
{
    QFETCH(std::optional<QString>, url);
    QFETCH(std::optional<QString>, player);
    QCOMPARE(VideoLinks::vimeoEmbed(url), player);
}

// Tests two separate answers, whether a video counts as playable and what content it produces, and
// the rows show the two can differ. Embed markup that is empty is not playable yet still gets a
// page. A file address that fails to parse is playable but yields nothing. Markup under an unknown
// kind is not playable but is still embedded.
void TestWebRules::playableAndContent_data()
{
    QTest::addColumn<Video>("video");
    QTest::addColumn<bool>("playable");
    QTest::addColumn<VideoLinks::Content>("content");
    using Kind = VideoLinks::Content::Kind;
    const VideoLinks::Content nothing;

    // The YouTube page frames the embed address with a fixed query (playsinline, rel,
    // modestbranding). The t=1 time in the link is not carried over.
    QTest::newRow("youtube")
        << video(u"youtube"_qs, u"https://youtu.be/dQw4w9WgXcQ?t=1"_qs) << true
        << VideoLinks::Content{
               Kind::page, {},
               VideoLinks::iframe(u"https://www.youtube.com/embed/dQw4w9WgXcQ?playsinline=1&rel=0&modestbranding=1"_qs)};
    QTest::newRow("youtube channel") << video(u"youtube"_qs, u"https://www.youtube.com/@tavelin"_qs) << false
                                     << nothing;
    QTest::newRow("youtube without url") << video(u"youtube"_qs, std::nullopt) << false << nothing;
    QTest::newRow("vimeo") << video(u"vimeo"_qs, u"https://vimeo.com/76979871/8272103f6e"_qs) << true
                           << VideoLinks::Content{
                                  Kind::page, {},
                                  VideoLinks::iframe(u"https://player.vimeo.com/video/76979871?h=8272103f6e"_qs)};
    QTest::newRow("embed") << video(u"embed"_qs, std::nullopt, u"<video src=\"a.webm\"></video>"_qs) << true
                           << VideoLinks::Content{Kind::page, {},
                                                  wrapperStart + u"<video src=\"a.webm\"></video></body></html>"_qs};
    // Empty markup still yields the wrapper, with nothing between <body> and its close.
    QTest::newRow("embed with empty html") << video(u"embed"_qs, std::nullopt, QString()) << false
                                           << VideoLinks::Content{Kind::page, {}, wrapperStart + u"</body></html>"_qs};
    QTest::newRow("file") << video(u"file"_qs, u"http://127.0.0.1:8/intro.webm"_qs) << true
                          << VideoLinks::Content{Kind::file, QUrl(u"http://127.0.0.1:8/intro.webm"_qs), {}};
    QTest::newRow("file with empty url") << video(u"file"_qs, QString()) << false << nothing;
    // The space in the host makes QUrl reject the address; the row expects playable true while the
    // content stays empty.
    QTest::newRow("file whose url does not parse") << video(u"file"_qs, u"http://exa mple.com/a b"_qs) << true
                                                   << nothing;
    QTest::newRow("unknown kind") << video(u"wistia"_qs, u"https://youtu.be/dQw4w9WgXcQ"_qs) << false << nothing;
    QTest::newRow("unknown kind with markup is embedded")
        << video(u"html5"_qs, std::nullopt, u"<video></video>"_qs) << false
        << VideoLinks::Content{Kind::page, {}, wrapperStart + u"<video></video></body></html>"_qs};
    // Kinds are matched case-sensitively: "YouTube" falls through as unknown, even with a valid
    // YouTube link.
    QTest::newRow("kinds are compared exactly") << video(u"YouTube"_qs, u"https://youtu.be/dQw4w9WgXcQ"_qs) << false
                                                << nothing;
}

// Compares the content's kind (as an int), file and page one at a time, so a failure names the
// field that differs.
void TestWebRules::playableAndContent()
{
    QFETCH(Video, video);
    QFETCH(bool, playable);
    QFETCH(VideoLinks::Content, content);
    QCOMPARE(VideoLinks::playable(video), playable);
    const VideoLinks::Content got = VideoLinks::content(video);
    QCOMPARE(int(got.kind), int(content.kind));
    QCOMPARE(got.file, content.file);
    QCOMPARE(got.page, content.page);
}

// Pins the exact iframe page. The hostile case shows that the src value is HTML-escaped: a quote
// becomes &quot;, < becomes &lt; and > becomes &gt;, so the value cannot end the attribute.
void TestWebRules::frameDocument()
{
    QCOMPARE(VideoLinks::iframe(u"https://player.vimeo.com/video/5?h=ab"_qs),
             u"<!doctype html><html><head><meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n"
             "<style>html,body{margin:0;height:100%;background:#000;overflow:hidden}\n"
             "iframe,video{position:absolute;inset:0;width:100%!important;height:100%!important;border:0}</style>"
             "</head>\n<body><iframe src=\"https://player.vimeo.com/video/5?h=ab\" "
             "allow=\"autoplay; fullscreen; picture-in-picture; encrypted-media\" allowfullscreen></iframe>"
             "</body></html>"_qs);
    // A quote cannot close the attribute and add markup.
    const QString hostile = VideoLinks::iframe(u"x\"><script>alert(1)</script>"_qs);
    QVERIFY(!hostile.contains(u"<script>"_qs));
    QVERIFY(hostile.contains(u"src=\"x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""_qs));
}

// The same two flags are flipped together in both calls. true, true gives rtl text and the light
// colours; false, false gives ltr and the darker ones. Images and iframes are hidden in both. An
// empty fragment leaves just the style block.
void TestWebRules::htmlTextDocument()
{
    QCOMPARE(HtmlTextDocument::build(u"<p>Hi</p>"_qs, true, true),
             u"<style>body{font-family:'Tajawal-Regular';font-size:16px;color:#b8d0e4;direction:rtl;"
             "text-align:start}\na{color:#6fd3f7}h1,h2,h3,h4{font-family:'Cairo-Bold';color:#6fd3f7}"
             "img,iframe{display:none}</style><p>Hi</p>"_qs);
    QCOMPARE(HtmlTextDocument::build(QString(), false, false),
             u"<style>body{font-family:'Tajawal-Regular';font-size:16px;color:#2c4a6e;direction:ltr;"
             "text-align:start}\na{color:#0b6788}h1,h2,h3,h4{font-family:'Cairo-Bold';color:#0b6788}"
             "img,iframe{display:none}</style>"_qs);
}

// Script, template and iframe elements are removed together with their contents, including an
// iframe's fallback text. Other tags keep their attributes but have their names lower-cased. Style
// elements and entities such as &amp; are kept. A fragment with nothing hidden, even unclosed,
// comes back exactly as written.
void TestWebRules::shownMarkup_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing hidden stays as written") << u"<p>Hi <b>there"_qs << u"<p>Hi <b>there"_qs;
    // The < inside the script's code and the markup in its string must not be taken as tags. The
    // whole element, up to </script>, disappears.
    QTest::newRow("a script with a < in its code")
        << u"<p>Before</p><script>if (a < b) document.write('<p>x</p>');</script><p>After &amp; more</p>"_qs
        << u"<p>Before</p><p>After &amp; more</p>"_qs;
    QTest::newRow("upper-case tags, a template and a frame's fallback")
        << u"<P class=\"lead\">One</P><SCRIPT src=\"x.js\"></SCRIPT><template><p>t</p></template>"
           "<iframe src=\"https://youtu.be/x\">fallback</iframe><ul><li>Two</li></ul>"_qs
        << u"<p class=\"lead\">One</p><ul><li>Two</li></ul>"_qs;
    QTest::newRow("a style stays") << u"<style>p > b{color:red}</style><script>x()</script><p>y</p>"_qs
                                   << u"<style>p > b{color:red}</style><p>y</p>"_qs;
}

// QTEST compares the result against the row's "shown" column by name.
void TestWebRules::shownMarkup()
{
    QFETCH(QString, fragment);
    QTEST(HtmlTextDocument::shownMarkup(fragment), "shown");
}

// Addresses are opened outside the app for non-web schemes (mailto, tel, whatsapp, intent), for
// listed messaging, social and video hosts and their subdomains, and for paths ending in .pdf in
// any letter case. Hosts match on whole labels, so notfacebook.com, facebook.com.example.org and
// at.me.example stay in the app. A pdf name that appears only in the query, or a folder named pdf,
// stays in the app too.
void TestWebRules::navigationPolicy_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("external");
    QTest::newRow("no url") << QUrl() << false;
    QTest::newRow("institute page") << QUrl(u"https://tavelininstitute.com/about/"_qs) << false;
    QTest::newRow("other ordinary site") << QUrl(u"https://example.org/x"_qs) << false;
    QTest::newRow("about:blank") << QUrl(u"about:blank"_qs) << false;
    QTest::newRow("mailto") << QUrl(u"mailto:info@tavelininstitute.com"_qs) << true;
    QTest::newRow("tel") << QUrl(u"tel:+201000000000"_qs) << true;
    QTest::newRow("whatsapp scheme") << QUrl(u"whatsapp://send?text=hi"_qs) << true;
    QTest::newRow("intent link") << QUrl(u"intent://scan/#Intent;scheme=zxing;end"_qs) << true;
    QTest::newRow("whatsapp.com") << QUrl(u"https://whatsapp.com/channel/x"_qs) << true;
    QTest::newRow("api.whatsapp.com") << QUrl(u"https://api.whatsapp.com/send/?phone=1"_qs) << true;
    QTest::newRow("wa.me") << QUrl(u"https://wa.me/201000000000"_qs) << true;
    QTest::newRow("m.me") << QUrl(u"https://m.me/tavelin"_qs) << true;
    QTest::newRow("facebook subdomain") << QUrl(u"https://m.facebook.com/tavelin"_qs) << true;
    QTest::newRow("www.instagram.com") << QUrl(u"https://www.instagram.com/tavelin/"_qs) << true;
    QTest::newRow("tiktok") << QUrl(u"https://www.tiktok.com/@tavelin"_qs) << true;
    QTest::newRow("youtube") << QUrl(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_qs) << true;
    QTest::newRow("youtu.be") << QUrl(u"https://youtu.be/dQw4w9WgXcQ"_qs) << true;
    QTest::newRow("t.me") << QUrl(u"https://t.me/tavelin"_qs) << true;
    QTest::newRow("name inside another host") << QUrl(u"https://notfacebook.com/x"_qs) << false;
    QTest::newRow("name in the middle") << QUrl(u"https://facebook.com.example.org/x"_qs) << false;
    QTest::newRow("lookalike suffix") << QUrl(u"https://at.me.example/"_qs) << false;
    QTest::newRow("pdf") << QUrl(u"https://tavelininstitute.com/books/a.pdf"_qs) << true;
    QTest::newRow("PDF in upper case") << QUrl(u"https://tavelininstitute.com/books/A.PDF"_qs) << true;
    QTest::newRow("pdf in the query only") << QUrl(u"https://tavelininstitute.com/get?file=a.pdf"_qs) << false;
    QTest::newRow("pdf-like folder") << QUrl(u"https://tavelininstitute.com/pdf/"_qs) << false;
}

void TestWebRules::navigationPolicy()
{
    QFETCH(QUrl, url);
    QFETCH(bool, external);
    // Only openExternally is checked; every other decision counts as false.
    QCOMPARE(NavigationPolicy::decide(url) == NavigationPolicy::Decision::openExternally, external);
}

void TestWebRules::webContentReachesOtherAppsOnlyFromTheUser_data()
{
    // One letter per way a navigation arrives: L loads where it was asked
    // for, O hands the address to the system (through the app's way out),
    // R refuses it quietly. The columns, in order:
    //   browser, top frame:   user's gesture, no gesture, the app's own load
    //   a frame in the page:  user's gesture, no gesture (either view)
    //   embedded page, top:   user's gesture, no gesture, the app's own load
    //   new window:           browser with / without the user, embedded with
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("actions");
    // Each row is a name, an address and the fourteen letters, grouped by spaces as in the column
    // comment above.
    const auto row = [](const char *name, const QString &url, const char *actions) {
        QTest::newRow(name) << QUrl(url) << QString::fromLatin1(actions);
    };
    //                                                                      top  frame emb  window
    row("institute page", u"https://tavelininstitute.com/en-about/"_qs,    "LLL LL ORL LRO");
    row("another site", u"https://example.org/x"_qs,                         "LLL LL ORL LRO");
    row("plain http", u"http://example.org/x"_qs,                            "LLL LL ORL LRO");
    row("messaging host", u"https://wa.me/201000000000"_qs,                  "ORO LL ORL ORO");
    row("a video service's player", u"https://www.youtube.com/embed/x"_qs,   "ORO LL ORL ORO");
    row("pdf", u"https://tavelininstitute.com/books/a.pdf"_qs,              "ORO LL ORL ORO");
    // Schemes like mailto and tel are handed out only on a user's gesture or from an embedded page
    // with one. Inside a frame they are refused, whereas web addresses in a frame load.
    row("mailto", u"mailto:info@tavelininstitute.com"_qs,                    "ORO RR ORL ORO");
    row("tel", u"tel:+201000000000"_qs,                                      "ORO RR ORL ORO");
    row("sms", u"sms:+201000000000"_qs,                                      "ORO RR ORL ORO");
    row("whatsapp scheme", u"whatsapp://send?text=hi"_qs,                    "ORO RR ORL ORO");
    // Local files, scripts, shares, ftp, intents and unknown schemes are refused in every case
    // except the app's own load in an embedded page.
    row("local file", u"file:///etc/passwd"_qs,                              "RRR RR RRL RRR");
    row("script", u"javascript:alert(document.cookie)"_qs,                   "RRR RR RRL RRR");
    // A data address loads inside a frame but is refused as a top-level navigation.
    row("data", u"data:text/html,<script>x()</script>"_qs,                   "RRR LL RRL RRR");
    row("network share", u"smb://files.example/share"_qs,                    "RRR RR RRL RRR");
    row("ftp", u"ftp://files.example/a.zip"_qs,                              "RRR RR RRL RRR");
    row("app intent", u"intent://scan/#Intent;scheme=zxing;end"_qs,         "RRR RR RRL RRR");
    row("unknown scheme", u"market://details?id=x"_qs,                       "RRR RR RRL RRR");
    // A user-info part on a messaging host stops it from ever being handed out. When the user info
    // looks like the site, the real host is the part after @, so that address behaves like another
    // site but is refused rather than handed out from an embedded page.
    row("credentials, messaging host", u"https://user:pw@wa.me/2010"_qs,     "RRR LL RRL RRR");
    row("credentials hiding the host", u"https://tavelininstitute.com@evil.example/"_qs,
                                                                              "LLL LL RRL LRR");
    row("blank document", u"about:blank"_qs,                                 "LLL LL RRL LRR");
}

void TestWebRules::webContentReachesOtherAppsOnlyFromTheUser()
{
    using namespace NavigationPolicy;
    QFETCH(QUrl, url);
    QFETCH(QString, actions);
    // Maps each Action to its letter; '?' only appears for a value outside the three cases, which
    // would fail the comparison.
    const auto letter = [](Action action) {
        switch (action) {
        case Action::load:
            return u'L';
        case Action::handOut:
            return u'O';
        case Action::refuse:
            return u'R';
        }
        return u'?';
    };
    // Runs one navigation of this row's address through decide. appLoad defaults to false, so only
    // the third call in a group passes true.
    const auto nav = [&](Surface surface, bool gesture, bool mainFrame, bool appLoad = false) {
        return letter(decide(surface, Navigation{url, gesture, mainFrame, appLoad}));
    };
    QString got;
    got += nav(Surface::browser, true, true);
    got += nav(Surface::browser, false, true);
    got += nav(Surface::browser, false, true, true);
    got += u' ';
    got += nav(Surface::browser, true, false);
    got += nav(Surface::browser, false, false);
    // A frame inside the page gets the same answer in both views, so the two frame letters stand
    // for the embedded view as well and are only checked against the browser's.
    QCOMPARE(nav(Surface::embedded, true, false), got.back());
    QCOMPARE(nav(Surface::embedded, false, false), got.back());
    got += u' ';
    got += nav(Surface::embedded, true, true);
    got += nav(Surface::embedded, false, true);
    got += nav(Surface::embedded, false, true, true);
    got += u' ';
    got += letter(newWindow(Surface::browser, url, true));
    got += letter(newWindow(Surface::browser, url, false));
    got += letter(newWindow(Surface::embedded, url, true));
    QCOMPARE(got, actions);
    // A new window from an embedded page without the user is refused for every row, so it is
    // checked here rather than spelled out in each string.
    QCOMPARE(letter(newWindow(Surface::embedded, url, false)), u'R');
}

// Shows the page title while the address is on the site's host. Host matching ignores letter case,
// and an empty address counts as on the site. Anywhere else it shows the host, plus the port when
// one is given. The same host reached over http while the site is https is also shown by host.
void TestWebRules::browserTitleNamesForeignHosts()
{
    const QString site = u"https://tavelininstitute.com"_qs;
    const QString title = u"About"_qs;
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(), site), title);
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"https://tavelininstitute.com/en-about/"_qs), site), title);
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"https://TAVELININSTITUTE.com/x"_qs), site), title);
    // Look-alikes name themselves.
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"https://tavelininstitute.com.evil.example/login"_qs), site),
             u"tavelininstitute.com.evil.example"_qs);
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"https://tavelin-institute.com/"_qs), site),
             u"tavelin-institute.com"_qs);
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"http://tavelininstitute.com/"_qs), site),
             u"tavelininstitute.com"_qs);
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"https://tavelininstitute.com:8443/"_qs), site),
             u"tavelininstitute.com:8443"_qs);
    // A host in another script is shown in its ASCII form.
    const QString homoglyph = NavigationPolicy::barTitle(title, QUrl(u"https://t\u0430velininstitute.com/"_qs), site);
    QVERIFY2(homoglyph.startsWith(u"xn--"_qs) && homoglyph.endsWith(u".com"_qs), qPrintable(homoglyph));
    // With a loopback site, the port decides: the same port keeps the title, and another port
    // shows "host:port".
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"http://127.0.0.1:8080/x"_qs), u"http://127.0.0.1:8080"_qs),
             title);
    QCOMPARE(NavigationPolicy::barTitle(title, QUrl(u"http://127.0.0.1:9090/x"_qs), u"http://127.0.0.1:8080"_qs),
             u"127.0.0.1:9090"_qs);
}

// The player page's address uses https on a host under .invalid, a name reserved never to resolve.
// withBase puts a <base href> with a trailing slash right after the wrapper's <body>, so a
// relative src such as clip.mp4 resolves against the site. A site value that is not a usable
// address leaves the page unchanged.
void TestWebRules::playerPageRunsApartFromTheSite()
{
    const QUrl address = PlayerPage::address();
    QCOMPARE(address.scheme(), u"https"_qs);
    QVERIFY(address.host().endsWith(u".invalid"_qs));
    const Video embed = video(u"embed"_qs, std::nullopt, u"<video src=\"clip.mp4\"></video>"_qs);
    const QString page = PlayerPage::withBase(VideoLinks::content(embed).page, u"https://tavelininstitute.com"_qs);
    QVERIFY(page.startsWith(wrapperStart + u"<base href=\"https://tavelininstitute.com/\"><video"_qs));
    // A site address that is no address adds nothing (it cannot leave the
    // attribute either).
    QCOMPARE(PlayerPage::withBase(wrapperStart, u"https://a.example/\"><script>"_qs), wrapperStart);
}

// The language sets html lang and dir, the message, and the hl parameter on the script address.
// The key goes into data-sitekey, which names the tnDone and tnExpired callbacks, and the page
// defines both. The bridge markup is inserted as given, and the script reaches the tnCaptcha
// object through the web channel.
void TestWebRules::captchaPage()
{
    const QString bridge = u"<script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script>"_qs;
    const QString en = CaptchaPage::page(u"6LcKEY"_qs, Lang::en, bridge);
    QVERIFY(en.startsWith(u"<!doctype html><html lang=\"en\" dir=\"ltr\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><style>"_qs));
    QVERIFY(en.contains(u"<p>Tick “I'm not a robot” to finish creating your account.</p>"_qs));
    QVERIFY(en.contains(u"https://www.google.com/recaptcha/api.js?hl=en\" async defer></script>"_qs));
    QVERIFY(en.contains(u"<div class=\"g-recaptcha\" data-sitekey=\"6LcKEY\" data-callback=\"tnDone\" "
                        "data-expired-callback=\"tnExpired\"></div>"_qs));
    QVERIFY(en.contains(bridge));
    QVERIFY(en.contains(u"function tnDone(t)"_qs));
    QVERIFY(en.contains(u"function tnExpired(){}"_qs));
    QVERIFY(en.contains(u"c.objects.tnCaptcha"_qs));

    const QString ar = CaptchaPage::page(u"6LcKEY"_qs, Lang::ar, bridge);
    QVERIFY(ar.startsWith(u"<!doctype html><html lang=\"ar\" dir=\"rtl\">"_qs));
    QVERIFY(ar.contains(u"<p>علّم على «أنا لست برنامج روبوت» علشان نكمّل إنشاء حسابك.</p>"_qs));
    QVERIFY(ar.contains(u"api.js?hl=ar\""_qs));

    // A key cannot leave its attribute.
    const QString hostile = CaptchaPage::page(u"k\" onmouseover='x()'><script>steal()</script>&"_qs, Lang::en,
                                              bridge);
    QVERIFY(!hostile.contains(u"steal()</script>"_qs));
    QVERIFY(hostile.contains(u"data-sitekey=\"k&quot; onmouseover=&#39;x()&#39;&gt;&lt;script&gt;steal()"
                             "&lt;/script&gt;&amp;\""_qs));
}

// Only a non-empty string yields a token. An empty string, a number, a null variant and a map
// holding a token all give nothing.
void TestWebRules::captchaToken()
{
    QCOMPARE(CaptchaPage::token(QVariant(u"03AGdBq2"_qs)), std::optional<QString>(u"03AGdBq2"_qs));
    QCOMPARE(CaptchaPage::token(QVariant(QString())), std::nullopt);
    QCOMPARE(CaptchaPage::token(QVariant(42.0)), std::nullopt);
    QCOMPARE(CaptchaPage::token(QVariant()), std::nullopt);
    QCOMPARE(CaptchaPage::token(QVariant(QVariantMap{{u"token"_qs, u"x"_qs}})), std::nullopt);
}

// Builds main with a non-GUI application. The moc include is needed because this Q_OBJECT class is
// declared in the .cpp.
QTEST_GUILESS_MAIN(TestWebRules)
#include "tst_web_rules.moc"
