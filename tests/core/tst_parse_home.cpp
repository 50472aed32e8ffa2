/*
 * Checks Parse::home and its helpers. The fixture test walks every recognised section kind in
 * order and inspects each typed payload. Table-driven tests pin down heading, stats, categoryId
 * and link on small inline snippets. fallbackHome is checked in both languages through
 * L::setOverride, and cleanup clears the override after each test so a language choice cannot
 * carry into the next one. sectionJson fixes the exact JSON layout written for sections and
 * tracks.
 */
#include "common/Lang.h"
#include "html/Document.h"
#include "json/Writer.h"
#include "site/parse/ParseHome.h"

#include <QFile>
#include <QTest>

using namespace tavelin;
using html::Document;

namespace {

const QString site = u"https://tavelininstitute.com"_qs;

// Same loader as the content tests, but it takes the base as a QUrl; a missing file aborts the
// process through qFatal.
Document fixture(const QString &name, const QUrl &base)
{
    QFile file(QStringLiteral(TAVELIN_TEST_DATA "/html/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return Document::parse(file.readAll(), base);
}

// Reduces sections to their kind strings, so order and presence are checked in one comparison
// before each payload is inspected.
QStringList kinds(const QList<HomeSection> &sections)
{
    QStringList out;
    for (const HomeSection &s : sections)
        out << s.kind();
    return out;
}

// Paths starting with "http" are used as given; anything else is appended to site, e.g.
// "/gallery/" gives site + "/gallery/".
SiteLink siteLink(const QString &label, const QString &path)
{
    return SiteLink{label, path.startsWith(u"http") ? path : site + path};
}

} // namespace

class TestParseHome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test function; nullopt removes the language override set by
    // fallbackHome.
    void cleanup() { L::setOverride(std::nullopt); }

    void homeFixture();
    void homeWithoutSections_data();
    void homeWithoutSections();
    void heading_data();
    void heading();
    void stats_data();
    void stats();
    void categoryId_data();
    void categoryId();
    void link();
    void fallbackHome();
    void sectionJson();
};

void TestParseHome::homeFixture()
{
    // The base is the /en/ page, so relative paths resolve under /en/ and root-relative ones do
    // not, which is why hero-1.svg and hero-3.svg below differ.
    const Document doc = fixture(u"home.html"_qs, QUrl(site + u"/en/"_qs));
    const QList<HomeSection> sections = Parse::home(doc);
    QCOMPARE(kinds(sections), QStringList({u"hero"_qs, u"stats"_qs, u"courses"_qs, u"tracks"_qs, u"features"_qs, u"album"_qs,
                                           u"library"_qs, u"instructors"_qs, u"testimonials"_qs, u"cta"_qs}));

    // as<T>() yields a pointer that these tests treat as null when the section is not of kind T,
    // so each one is checked with QVERIFY before it is dereferenced.
    const auto *hero = sections[0].as<HomeSection::Hero>();
    QVERIFY(hero);
    QCOMPARE(hero->title, u"International Tavelin Institute"_qs);
    QCOMPARE(hero->badge, u"The Arab world's first platform"_qs);
    QCOMPARE(hero->sub, u"Sports & science"_qs);
    QCOMPARE(hero->primary, siteLink(u"Browse courses"_qs, u"/en/courses/"_qs));
    QCOMPARE(hero->secondary, siteLink(u"Register"_qs, u"/login/?tab=register"_qs));
    // An empty pill stays in the list as an empty string, keeping the later pills in their places.
    QCOMPARE(hero->pills, QStringList({u"Licensed"_qs, QString(), u"Online"_qs}));
    QCOMPARE(hero->images, QStringList({site + u"/en/art/hero-1.svg"_qs, site + u"/art/hero-3.svg"_qs}));
    QCOMPARE(hero->emblem, std::optional<QString>(site + u"/en/art/emblem.svg"_qs));

    const auto *stats = sections[1].as<HomeSection::Stats>();
    QVERIFY(stats);
    // The fixture's numbers come out grouped and suffixed as in stats_data, and a stat without a
    // label keeps an empty one.
    QCOMPARE(stats->stats, QList<Stat>({{u"12,500+"_qs, u"Students"_qs}, {u"1.5k"_qs, u"Hours"_qs}, {u"-1,200"_qs, QString()},
                                        {u"40 %"_qs, u"Growth"_qs}}));

    const auto *courses = sections[2].as<HomeSection::Courses>();
    QVERIFY(courses);
    // Each heading part is its text and an accent number; heading_data shows how accent classes
    // map to 0, 1 and 2.
    QCOMPARE(courses->heading, (Heading{u"Most requested"_qs,
                                        {{u"Our"_qs, 0}, {u"courses"_qs, 1}, {u"today"_qs, 2}},
                                        u"Pick & learn."_qs}));
    // The more link's label keeps its trailing arrow: the parser does not strip it.
    QCOMPARE(courses->more, siteLink(u"All courses ←"_qs, u"/courses/"_qs));
    // Media link before title link; a card with neither, or an empty media
    // link, gives nothing; a class that merely starts with "course-card" is
    // not a card.
    QCOMPARE(courses->links, QStringList({site + u"/courses/media-first/"_qs, site + u"/courses/%d8%a7%d9%84%d9%83%d8%b1%d8%a9/"_qs}));

    const auto *tracks = sections[3].as<HomeSection::Tracks>();
    QVERIFY(tracks);
    QCOMPARE(tracks->heading.parts, QList<HeadingPart>({{u"Course"_qs, 0}, {u"tracks"_qs, 1}}));
    // The first track takes id 17 from its category query (see categoryId); the second link has no
    // such query, so it gets no id, and it also has no count, blurb or image.
    QCOMPARE(tracks->tracks,
             QList<Track>({Track{17, u"Coaching"_qs, u"12 courses"_qs, u"Licences"_qs, site + u"/art/track-17.svg"_qs,
                                 site + u"/courses/?tutor-course-filter-category=17"_qs},
                           Track{std::nullopt, u"All"_qs, QString(), QString(), std::nullopt, site + u"/courses/?orderby=popular"_qs}}));

    const auto *features = sections[4].as<HomeSection::Features>();
    QVERIFY(features);
    QCOMPARE(features->heading.parts, QList<HeadingPart>({{u"Why"_qs, 0}, {u"us"_qs, 2}}));
    QCOMPARE(features->features, QList<Feature>({{u"Certified"_qs, u"Recognised licences."_qs, site + u"/art/f1.svg"_qs},
                                                 {u"Online"_qs, u"Anywhere."_qs, std::nullopt}}));

    const auto *album = sections[5].as<HomeSection::Album>();
    QVERIFY(album);
    QCOMPARE(album->title, u"Photo album"_qs);
    QCOMPARE(album->more, siteLink(u"More photos"_qs, u"/gallery/"_qs));
    // Without a separate large image, the thumbnail fills both fields; the third photo's relative
    // source resolves under /en/.
    QCOMPARE(album->photos,
             QList<GalleryPhoto>({{site + u"/big/1.jpg"_qs, site + u"/thumb/1.jpg"_qs, u"Graduation & awards"_qs},
                                  {site + u"/thumb/3.jpg"_qs, site + u"/thumb/3.jpg"_qs, u"Caption from alt"_qs},
                                  {site + u"/en/thumb/4.jpg"_qs, site + u"/en/thumb/4.jpg"_qs, QString()}}));

    const auto *library = sections[6].as<HomeSection::Library>();
    QVERIFY(library);
    // The library section is compared whole: title, text and link.
    QCOMPARE(*library, (HomeSection::Library{u"The library"_qs, u"Free books."_qs, siteLink(u"Open the library"_qs, u"/library/"_qs)}));

    const auto *instructors = sections[7].as<HomeSection::Instructors>();
    QVERIFY(instructors);
    QCOMPARE(instructors->heading, (Heading{u"Team"_qs, {{u"Our"_qs, 0}, {u"instructors"_qs, 1}}, QString()}));
    QCOMPARE(instructors->more, siteLink(u"All instructors"_qs, u"/instructors/"_qs));
    QCOMPARE(instructors->people, QList<StaffMember>({{u"Dr. Amal"_qs, u"Physiology"_qs, site + u"/art/a.svg"_qs},
                                                      {u"Coach Omar"_qs, QString(), std::nullopt}}));

    const auto *testimonials = sections[8].as<HomeSection::Testimonials>();
    QVERIFY(testimonials);
    QCOMPARE(testimonials->heading.parts, QList<HeadingPart>({{u"What students say"_qs, 0}}));
    QCOMPARE(testimonials->testimonials, QList<Testimonial>({{u"Great & useful"_qs, u"Mona"_qs, u"Coach"_qs}}));

    const auto *cta = sections[9].as<HomeSection::Cta>();
    QVERIFY(cta);
    // The secondary link is absolute, so siteLink leaves it unchanged.
    QCOMPARE(*cta, (HomeSection::Cta{Heading{QString(), {{u"Start"_qs, 0}, {u"today"_qs, 2}}, u"Join us."_qs},
                                     siteLink(u"Register"_qs, u"/login/?tab=register"_qs),
                                     siteLink(u"WhatsApp"_qs, u"https://wa.me/201000000000"_qs)}));
}

void TestParseHome::homeWithoutSections_data()
{
    // Sections count only as direct children of main whose class matches a kind as a whole word.
    // No main, a near-miss class like "heroic", one extra level of nesting or an empty main all
    // give no sections.
    QTest::addColumn<QString>("html");
    QTest::newRow("no main") << u"<section class=hero><h1>Hi</h1></section><div class=stats></div>"_qs;
    QTest::newRow("children match nothing") << u"<main><section class=heroic></section><p>text</p></main>"_qs;
    QTest::newRow("sections nested one level down") << u"<main><div><section class=hero></section></div></main>"_qs;
    QTest::newRow("empty main") << u"<main></main>"_qs;
}

void TestParseHome::homeWithoutSections()
{
    QFETCH(QString, html);
    QVERIFY(Parse::home(Document::parse(html.toUtf8(), QUrl(site))).isEmpty());
}

void TestParseHome::heading_data()
{
    // heading() wraps each row in a section with id s; the expected value is eyebrow, list of
    // (text, accent) runs, intro.
    QTest::addColumn<QString>("html");
    QTest::addColumn<Heading>("expected");
    // Text outside any accent span has accent 0, and a run that is only whitespace is dropped.
    QTest::newRow("accent runs, whitespace runs vanish")
        << u"<h2>Our <span class=accent>courses</span>\n  </h2>"_qs << Heading{QString(), {{u"Our"_qs, 0}, {u"courses"_qs, 1}}, QString()};
    // Class accent gives 1 and accent-2 gives 2, while "accented" gives 0 because only whole class
    // words count; "x accent" shows accent need not be the first class.
    QTest::newRow("whole-word accent classes")
        << u"<h2><span class=\"accent-2\">a</span><span class=\"accented\">b</span><span class=\"x accent\">c</span></h2>"_qs
        << Heading{QString(), {{u"a"_qs, 2}, {u"b"_qs, 0}, {u"c"_qs, 1}}, QString()};
    // The first h1 or h2 in document order is the heading, and the intro is the first p that
    // follows it as a sibling, here "after h1".
    QTest::newRow("h1 before h2 in document order")
        << u"<h1>First</h1><div><h2>Second</h2></div><p>after h1</p>"_qs << Heading{QString(), {{u"First"_qs, 0}}, u"after h1"_qs};
    QTest::newRow("intro is the next p sibling, not a nested one")
        << u"<span class=eyebrow> Top </span><h2>T</h2><div><p>inside</p></div><p>Intro &amp; more</p><p>second</p>"_qs
        << Heading{u"Top"_qs, {{u"T"_qs, 0}}, u"Intro & more"_qs};
    QTest::newRow("no p after the heading") << u"<p>before</p><h2>T</h2><div>x</div>"_qs << Heading{QString(), {{u"T"_qs, 0}}, QString()};
    // With no heading, parts is empty but the eyebrow is still read.
    QTest::newRow("no heading") << u"<span class=eyebrow>Only</span><p>para</p>"_qs << Heading{u"Only"_qs, {}, QString()};
    // Markup inside a run is flattened to its text, so "with <b>the best</b>" becomes one run with
    // accent 1.
    QTest::newRow("nested markup inside a run")
        << u"<h2>Learn <span class=accent>with <b>the best</b></span></h2>"_qs
        << Heading{QString(), {{u"Learn"_qs, 0}, {u"with the best"_qs, 1}}, QString()};
}

void TestParseHome::heading()
{
    QFETCH(QString, html);
    QFETCH(Heading, expected);
    // No base URL is given, since headings resolve no links.
    const Document doc = Document::parse((u"<section id=s>"_qs + html + u"</section>"_qs).toUtf8());
    QCOMPARE(Parse::heading(doc.selectFirst(u"#s")), expected);
}

void TestParseHome::stats_data()
{
    QTest::addColumn<QString>("number"); // the .stat__num element
    QTest::addColumn<QString>("value");
    // data-count is used instead of the element text ("x" is ignored) and grouped by thousands:
    // 12500 becomes "12,500", then data-suffix "+" is appended.
    QTest::newRow("grouped with suffix") << uR"(<b class=stat__num data-count="12500" data-suffix="+">x</b>)"_qs << u"12,500+"_qs;
    QTest::newRow("decimal kept") << uR"(<b class=stat__num data-count="1.5" data-suffix="k"></b>)"_qs << u"1.5k"_qs;
    // Without data-count, the trimmed element text is grouped the same way.
    QTest::newRow("text when no data-count") << uR"(<b class=stat__num> 2500 </b>)"_qs << u"2,500"_qs;
    // A minus sign stays and grouping still applies; a leading plus sign is dropped, so "+7" gives
    // "7".
    QTest::newRow("sign") << uR"(<b class=stat__num data-count="-1000000"></b>)"_qs << u"-1,000,000"_qs;
    QTest::newRow("plus sign") << uR"(<b class=stat__num data-count="+7"></b>)"_qs << u"7"_qs;
    // Values that are not plain ASCII-digit integers are passed through unchanged and ungrouped:
    // surrounding spaces, Arabic-Indic digits and numbers beyond 64 bits.
    QTest::newRow("spaces inside data-count kept as written") << uR"(<b class=stat__num data-count=" 12 "></b>)"_qs << u" 12 "_qs;
    QTest::newRow("Arabic-Indic digits kept") << uR"(<b class=stat__num data-count="١٢٠٠"></b>)"_qs << u"١٢٠٠"_qs;
    QTest::newRow("beyond 64 bits kept") << uR"(<b class=stat__num data-count="99999999999999999999"></b>)"_qs
                                         << u"99999999999999999999"_qs;
    // A lone sign is kept as written, with the suffix appended: "+%".
    QTest::newRow("just a sign") << uR"(<b class=stat__num data-count="+" data-suffix="%"></b>)"_qs << u"+%"_qs;
}

void TestParseHome::stats()
{
    QFETCH(QString, number);
    QFETCH(QString, value);
    // The second stat has no .stat__num element, and the expected list holds only the first, so a
    // stat without a number is dropped.
    const Document doc = Document::parse(
        (u"<div id=s><div class=stat>"_qs + number + u"<i class=stat__label>L</i></div><div class=stat><i class=stat__label>no number</i></div></div>"_qs)
            .toUtf8());
    QCOMPARE(Parse::stats(doc.selectFirst(u"#s")), QList<Stat>({{value, u"L"_qs}}));
}

void TestParseHome::categoryId_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<std::optional<qint64>>("id");
    using OI = std::optional<qint64>;
    QTest::newRow("query") << u"https://x.com/courses/?tutor-course-filter-category=17"_qs << OI(17);
    // Only the first tutor-course-filter-category value counts: 5, not 6.
    QTest::newRow("among others, first wins") << u"/c/?a=1&tutor-course-filter-category=5&tutor-course-filter-category=6"_qs << OI(5);
    // Leading digits are read up to the first non-digit: "12abc" gives 12.
    QTest::newRow("digits stop at the first non-digit") << u"/c/?tutor-course-filter-category=12abc"_qs << OI(12);
    QTest::newRow("none") << u"/courses/?orderby=popular"_qs << OI();
    QTest::newRow("no digits") << u"/c/?tutor-course-filter-category=abc"_qs << OI();
    QTest::newRow("empty") << QString() << OI();
    // A value too large for qint64 gives no id rather than a wrapped number.
    QTest::newRow("too large") << u"/c/?tutor-course-filter-category=99999999999999999999"_qs << OI();
    // Only ASCII digits count.
    QTest::newRow("other script digits") << u"/c/?tutor-course-filter-category=١٧"_qs << OI();
}

void TestParseHome::categoryId()
{
    QFETCH(QString, url);
    QFETCH(std::optional<qint64>, id);
    QCOMPARE(Parse::categoryId(url), id);
}

void TestParseHome::link()
{
    // "p/q" resolves against a base with escapes in its path, and the result carries them in upper
    // case.
    const Document doc = Document::parse(
        "<div id=d><a class=x>no href</a><a class=y href=''>empty</a><a class=z href='p/q'> Go &amp;\n see </a></div>",
        QUrl(u"https://tavelininstitute.com/%d8%a7/"_qs));
    const auto d = doc.selectFirst(u"#d");
    // A link with no href, an empty href or no match at all gives std::nullopt.
    QCOMPARE(Parse::link(d, u"a.x"), std::nullopt);
    QCOMPARE(Parse::link(d, u"a.y"), std::nullopt);
    QCOMPARE(Parse::link(d, u"a.missing"), std::nullopt);
    // A selector the parser cannot handle also gives std::nullopt rather than an error.
    QCOMPARE(Parse::link(d, u"a:first-child"), std::nullopt); // unparsable
    // The label's entity is decoded and its whitespace collapsed: " Go &amp;\n see " becomes "Go &
    // see".
    QCOMPARE(Parse::link(d, u"a.z"), std::optional<SiteLink>(SiteLink{u"Go & see"_qs, u"https://tavelininstitute.com/%D8%A7/p/q"_qs}));
}

void TestParseHome::fallbackHome()
{
    // fallbackHome needs no document: it builds a hero and a courses section whose texts follow
    // the language forced here, with relative paths as links.
    L::setOverride(Lang::en);
    QList<HomeSection> sections = Parse::fallbackHome();
    QCOMPARE(kinds(sections), QStringList({u"hero"_qs, u"courses"_qs}));
    const auto *hero = sections[0].as<HomeSection::Hero>();
    QCOMPARE(hero->title, u"International Tavelin Institute for Sports Sciences"_qs);
    QCOMPARE(hero->primary, (SiteLink{u"Browse courses"_qs, u"/courses/"_qs}));
    QCOMPARE(hero->secondary, (SiteLink{u"Register as a student"_qs, u"/login/?tab=register"_qs}));
    QVERIFY(hero->pills.isEmpty() && hero->images.isEmpty() && !hero->emblem);
    const auto *courses = sections[1].as<HomeSection::Courses>();
    QCOMPARE(courses->heading, (Heading{u"Most requested"_qs, {{u"Diplomas and"_qs, 0}, {u"programmes"_qs, 1}}, QString()}));
    QCOMPARE(courses->more, (SiteLink{u"All courses"_qs, u"/courses/"_qs}));
    QVERIFY(courses->links.isEmpty());

    // Switching the override changes the texts on the next call.
    L::setOverride(Lang::ar);
    sections = Parse::fallbackHome();
    QCOMPARE(sections[0].as<HomeSection::Hero>()->title, u"المعهد التافليني الدولي لعلوم الرياضة"_qs);
    QCOMPARE(sections[1].as<HomeSection::Courses>()->heading.parts.last(), (HeadingPart{u"متكاملة"_qs, 1}));
}

void TestParseHome::sectionJson()
{
    HomeSection::Hero hero;
    hero.title = u"T"_qs;
    hero.primary = SiteLink{u"Go"_qs, u"https://x/"_qs};
    hero.pills = {u"a"_qs};
    // Empty strings are written ("badge":""), while the unset secondary link and emblem leave no
    // key at all; kind comes first.
    QCOMPARE(json::toJson(HomeSection{hero}),
             QByteArray("{\"kind\":\"hero\",\"title\":\"T\",\"badge\":\"\",\"sub\":\"\",\"primary\":{\"label\":\"Go\",\"url\":\"https://x/\"},\"pills\":[\"a\"],\"images\":[]}"));
    QCOMPARE(json::toJson(HomeSection{HomeSection::Stats{{{u"1"_qs, u"x"_qs}}}}),
             QByteArray("{\"kind\":\"stats\",\"stats\":[{\"value\":\"1\",\"label\":\"x\"}]}"));
    // A Track written on its own has no kind key, and its unset id and image are left out.
    QCOMPARE(json::toJson(Track{std::nullopt, u"t"_qs, u"c"_qs, u"b"_qs, std::nullopt, u"u"_qs}),
             QByteArray("{\"title\":\"t\",\"count\":\"c\",\"blurb\":\"b\",\"url\":\"u\"}"));
}

QTEST_GUILESS_MAIN(TestParseHome)
#include "tst_parse_home.moc"
