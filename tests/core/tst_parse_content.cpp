/*
 * Checks the Parse functions that turn fetched HTML into reviews, gallery photos, library books
 * and instructors. Input comes from fixture files or inline markup, parsed by html::Document
 * against a page URL that relative links resolve to. The library tests fix how each PDF link finds
 * its card: the nearest enclosing card supplies title, cover and details, and a whole-word
 * book-lead class marks a book featured. One file gives one book whatever its query. Further tests
 * check that pages without the expected markup give empty lists and that pages nested thousands of
 * elements deep still yield every item.
 */
#include "html/Document.h"
#include "json/Writer.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace tavelin;
using html::Document;

namespace {

const QString site = u"https://tavelininstitute.com"_qs;
// Page URLs as the site links them (lower-case escapes). Relative references
// resolve against them; QUrl writes the base's own escapes in upper case,
// which designates the same page.
const QString galleryPage = u"https://tavelininstitute.com/%d8%a3%d9%84%d8%a8%d9%88%d9%85-%d8%a7%d9%84%d8%b5%d9%88%d8%b1/"_qs;
const QString libraryPage = u"https://tavelininstitute.com/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/"_qs;
const QString instructorsUrl = u"https://tavelininstitute.com/%d8%a7%d9%84%d9%85%d8%af%d8%b1%d8%a8%d9%88%d9%86/"_qs;

// Expected URLs are this string plus a relative path, e.g. resolvedBase(galleryPage) +
// "big/1.jpg", matching what resolving "big/1.jpg" against the page produces.
QString resolvedBase(const QString &page)
{
    return QString::fromLatin1(QUrl(page).toEncoded());
}

// Opens the named file under the test data html directory and parses it with base as the URL for
// relative href and src values. A missing file aborts the whole test process through qFatal, not
// just the current test.
Document fixture(const QString &name, const QString &base)
{
    QFile file(QStringLiteral(TAVELIN_TEST_DATA "/html/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return Document::parse(file.readAll(), QUrl(base));
}

} // namespace

class TestParseContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reviews();
    void gallery();
    void library();
    void libraryCards_data();
    void libraryCards();
    void libraryWithoutMain();
    void libraryBookWithoutCover();
    void libraryFeaturedBlock_data();
    void libraryFeaturedBlock();
    void instructorsPage();
    void pagesWithoutMarkupGiveNothing();
    void deepPages();
};

void TestParseContent::reviews()
{
    const QList<Review> reviews = Parse::reviews(fixture(u"testimonials.html"_qs, site));
    struct Expected {
        qint64 stars;
        QString text, name, course;
    };
    // Stars rules shown by these rows: an absent, empty or non-integer stars value gives 5, a
    // value above 5 is kept as is, and a signed zero gives 0; a missing name or course is an empty
    // string.
    const QList<Expected> expected{
        {4, u"دورة ممتازة & مفيدة"_qs, u"منى"_qs, u"إعداد بدني"_qs},
        {5, u"No stars element"_qs, u"Omar"_qs, QString()},
        {7, u"Seven, not clamped"_qs, QString(), QString()},
        {5, u"Not a whole number"_qs, QString(), QString()},
        {5, u"Empty stars"_qs, QString(), QString()},
        {0, u"Signed zero"_qs, QString(), QString()},
    };
    QCOMPARE(reviews.size(), expected.size());
    // Every review must carry a non-null QUuid; collecting them in a set and comparing its size
    // with the list size shows no two reviews share one.
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < reviews.size(); ++i) {
        QCOMPARE(reviews[i].stars, expected[i].stars);
        QCOMPARE(reviews[i].text, expected[i].text);
        QCOMPARE(reviews[i].name, expected[i].name);
        QCOMPARE(reviews[i].course, expected[i].course);
        QVERIFY(!reviews[i].id.isNull());
        ids.insert(reviews[i].id);
    }
    QCOMPARE(ids.size(), reviews.size());

    // The id is written as a bare UUID string.
    const QByteArray json = json::toJson(reviews.first());
    // json::toJson writes the id first as a bare UUID string and stars right after it; only this
    // prefix is checked, so later fields are not pinned here.
    QVERIFY(json.startsWith("{\"id\":\"" + reviews.first().id.toString(QUuid::WithoutBraces).toLatin1() + "\",\"stars\":4,"));
}

void TestParseContent::gallery()
{
    // Entries whose sources were relative start with base; root-relative and absolute sources do
    // not depend on the page URL.
    const QString base = resolvedBase(galleryPage);
    const QList<GalleryPhoto> photos = Parse::gallery(fixture(u"gallery.html"_qs, galleryPage));
    // Each entry is large image, thumbnail, caption, in document order.
    QCOMPARE(photos, QList<GalleryPhoto>({
                         {base + u"big/1.jpg"_qs, base + u"thumb/1.jpg"_qs, u"حفل التخرج"_qs},
                         // empty data-lightbox: the image is the large one too; caption from alt
                         {site + u"/wp-content/uploads/2.jpg"_qs, site + u"/wp-content/uploads/2.jpg"_qs, u"Alt when no data-alt"_qs},
                         // no image: the thumbnail is the large image
                         {u"https://cdn.example.com/3.jpg"_qs, u"https://cdn.example.com/3.jpg"_qs, QString()},
                         {base + u"big/4.jpg"_qs, base + u"thumb/4.jpg"_qs, QString()},
                     }));
}

void TestParseContent::library()
{
    const QString base = resolvedBase(libraryPage);
    const QList<Book> books = Parse::library(fixture(u"library.html"_qs, libraryPage));
    // The first book is featured; the second is linked twice but appears once.
    QCOMPARE(books, QList<Book>({
                        {u"الكتاب المميز"_qs, base + u"covers/lead.jpg"_qs, base + u"files/lead.pdf"_qs, u"120 صفحة · 3 MB"_qs, true},
                        // linked from its cover and its button: one book, the
                        // first link's URL; the query and the letter case of
                        // ".PDF" do not matter
                        {u"Speed & agility"_qs, base + u"covers/speed.jpg"_qs, base + u"files/speed.PDF?download=1"_qs,
                         u"80 pages"_qs, false},
                    }));
}

void TestParseContent::libraryCards_data()
{
    // Each row is the inner markup of a main element, wrapped and parsed against the site root by
    // libraryCards, and the one book it must yield.
    QTest::addColumn<QString>("main");
    QTest::addColumn<Book>("book");
    // With no card, the link's text becomes the title with its whitespace collapsed (" Only\n link
    // " gives "Only link"), and there is no cover.
    QTest::newRow("no card: the parent, the link's text as title")
        << u"<p>Intro</p><div><a href='/a.pdf'> Only\n link </a></div>"_qs
        << Book{u"Only link"_qs, std::nullopt, site + u"/a.pdf"_qs, QString(), false};
    QTest::newRow("card with an empty heading")
        << u"<article><img src='/c.jpg'><h3> </h3><a href='/b.pdf'>Link text</a></article>"_qs
        << Book{u"Link text"_qs, site + u"/c.jpg"_qs, site + u"/b.pdf"_qs, QString(), false};
    // The h1 is skipped as a title, so the link text "Get it" is used, while the section still
    // supplies the cover.
    QTest::newRow("an h1 makes a card, but is not a title")
        << u"<section><h1>Page</h1><img src='/c.jpg'><p><a href='/b.pdf'>Get it</a></p></section>"_qs
        << Book{u"Get it"_qs, site + u"/c.jpg"_qs, site + u"/b.pdf"_qs, QString(), false};
    QTest::newRow("card of class book-lead")
        << u"<div class='book book-lead'><img src='/c.jpg'><h4>T</h4><a href='/t.pdf'>x</a></div>"_qs
        << Book{u"T"_qs, site + u"/c.jpg"_qs, site + u"/t.pdf"_qs, QString(), true};
    QTest::newRow("card holding a book-lead element")
        << u"<article><img src='/c.jpg'><h3>T</h3><span class='book-lead'>★</span><a href='/t.pdf'>x</a></article>"_qs
        << Book{u"T"_qs, site + u"/c.jpg"_qs, site + u"/t.pdf"_qs, QString(), true};
    // The outer class "book-leader" only starts with "book-lead", so the book is not featured.
    QTest::newRow("book-lead is whole-word")
        << u"<div class='book-leader'><article><img src='/c.jpg'><h3>T</h3><a href='/t.pdf'>x</a></article></div>"_qs
        << Book{u"T"_qs, site + u"/c.jpg"_qs, site + u"/t.pdf"_qs, QString(), false};
    // The heading and logo sit beside the link's paragraph with no card around them, so neither
    // becomes the book's title or cover.
    QTest::newRow("a plain page is not a card: no page heading or picture as the book's")
        << u"<h2>Downloads</h2><img src='/logo.png'><p><a href='/x.pdf'>The handbook</a></p>"_qs
        << Book{u"The handbook"_qs, std::nullopt, site + u"/x.pdf"_qs, QString(), false};
    // An empty src gives no cover, and " 12\n\tpages &nbsp; " collapses to "12 pages", so the
    // no-break space counts as whitespace.
    QTest::newRow("meta whitespace collapsed")
        << u"<article><img src=''><h2>T</h2><p class=book__meta> 12\n\tpages &nbsp; </p><a href='/t.pdf'>x</a></article>"_qs
        << Book{u"T"_qs, std::nullopt, site + u"/t.pdf"_qs, u"12 pages"_qs, false};
}

void TestParseContent::libraryCards()
{
    QFETCH(QString, main);
    QFETCH(Book, book);
    const Document doc = Document::parse((u"<main>"_qs + main + u"</main>"_qs).toUtf8(), QUrl(site + u"/"_qs));
    // Exactly one book per row: any extra or missing book fails the comparison.
    QCOMPARE(Parse::library(doc), QList<Book>({book}));
}

// A book without a cover must not take its grid as its card, which would
// give it the first book's title and cover.
void TestParseContent::libraryBookWithoutCover()
{
    const Document doc = Document::parse(
        "<main><h1>Library</h1><div class=grid>"
        "<article><a href=/a.pdf><img src=/a.jpg></a><h3>A</h3><p class=book__meta>10 pages</p></article>"
        "<article><h3>B</h3><p class=book__meta>20 pages</p><a href=/b.pdf>PDF</a></article>"
        "</div></main>",
        QUrl(site + u"/"_qs));
    // Books come out in document order; B keeps its own heading and meta and has no cover.
    QCOMPARE(Parse::library(doc),
             QList<Book>({{u"A"_qs, site + u"/a.jpg"_qs, site + u"/a.pdf"_qs, u"10 pages"_qs, false},
                          {u"B"_qs, std::nullopt, site + u"/b.pdf"_qs, u"20 pages"_qs, false}}));
}

// The featured book links its file twice in one book-lead block, from its
// cover and again as a direct download; beside it, a grid of other books.
// The block is that book's card (title, cover and details shown), and the
// file is one book.
void TestParseContent::libraryFeaturedBlock_data()
{
    QTest::addColumn<QString>("lead");
    QTest::addColumn<Book>("book");
    // The expected result when the cover link comes first: the URL without a query.
    const Book featured{u"Book of the month"_qs, site + u"/lead.jpg"_qs, site + u"/files/lead.pdf"_qs, u"200 pages"_qs, true};
    QTest::newRow("cover link, then the download link")
        << u"<div class=book-lead><article><figure><a href=/files/lead.pdf><img src=/lead.jpg></a></figure>"
           "<div><h2>Book of the month</h2><p class=book__meta>200 pages</p>"
           "<a href='/files/lead.pdf?download=1'>Download</a></div></article></div>"_qs
        << featured;
    // Both links name /files/lead.pdf despite the query, so they form one book, whose URL is the
    // one met first in document order.
    QTest::newRow("download link first: the book keeps that address")
        << u"<div class=book-lead><article><div><h2>Book of the month</h2><p class=book__meta>200 pages</p>"
           "<a href='/files/lead.pdf?download=1'>Download</a></div>"
           "<figure><a href=/files/lead.pdf><img src=/lead.jpg></a></figure></article></div>"_qs
        << Book{featured.title, featured.cover, site + u"/files/lead.pdf?download=1"_qs, featured.meta, true};
    // Here book-lead sits on the article itself rather than on an outer div and still marks the
    // book featured; "?v=2" appears first, so it is the book's URL.
    QTest::newRow("two queries on one file, block class on the card")
        << u"<article class='book book-lead'><figure><a href='/files/lead.pdf?v=2'><img src=/lead.jpg></a></figure>"
           "<h2>Book of the month</h2><p class=book__meta>200 pages</p>"
           "<span><a href='/files/lead.pdf?download=1'>Download</a></span></article>"_qs
        << Book{featured.title, featured.cover, site + u"/files/lead.pdf?v=2"_qs, featured.meta, true};
}

void TestParseContent::libraryFeaturedBlock()
{
    QFETCH(QString, lead);
    QFETCH(Book, book);
    // Two grid books follow the lead block. A links its file bare and then with "?download=1", and
    // B links it bare twice. Each must give exactly one book, with the first link's bare URL.
    const QString grid = u"<div class=grid>"
                         "<article><a href=/files/a.pdf><img src=/a.jpg></a><h3>A</h3><p class=book__meta>10 pages</p>"
                         "<a href='/files/a.pdf?download=1'>PDF</a></article>"
                         "<article><a href=/files/b.pdf><img src=/b.jpg></a><h3>B</h3><p class=book__meta>20 pages</p>"
                         "<a href=/files/b.pdf>PDF</a></article></div>"_qs;
    const Document doc = Document::parse((u"<main><h1>Library</h1>"_qs + lead + grid + u"</main>"_qs).toUtf8(),
                                         QUrl(site + u"/"_qs));
    // The lead book comes first, and neither grid book picks up featured or details from it.
    QCOMPARE(Parse::library(doc),
             QList<Book>({book,
                          {u"A"_qs, site + u"/a.jpg"_qs, site + u"/files/a.pdf"_qs, u"10 pages"_qs, false},
                          {u"B"_qs, site + u"/b.jpg"_qs, site + u"/files/b.pdf"_qs, u"20 pages"_qs, false}}));
}

void TestParseContent::libraryWithoutMain()
{
    // A page without a main element still yields its book.
    const QList<Book> books = Parse::library(fixture(u"library-no-main.html"_qs, libraryPage));
    QCOMPARE(books, QList<Book>({{u"Body book"_qs, site + u"/c.jpg"_qs, site + u"/b.pdf"_qs, QString(), false}}));
}

void TestParseContent::instructorsPage()
{
    // The second person has neither a role line nor an image: an empty QString and std::nullopt.
    const QList<StaffMember> people = Parse::instructors(fixture(u"instructors.html"_qs, instructorsUrl));
    QCOMPARE(people, QList<StaffMember>({{u"د. أمل"_qs, u"فسيولوجيا الرياضة"_qs, site + u"/wp-content/uploads/amal.jpg"_qs},
                                         {u"Coach Omar"_qs, QString(), std::nullopt}}));
}

void TestParseContent::pagesWithoutMarkupGiveNothing()
{
    // Three inputs: no bytes at all, markup with none of the structure the parsers look for, and
    // bytes that are not valid markup. Every parser, Parse::home included, must return an empty
    // list for each.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("<p>nothing here</p>"), QByteArray("\xff\xfe<<<>>>")}) {
        const Document doc = Document::parse(bytes, QUrl(site));
        QVERIFY(Parse::reviews(doc).isEmpty());
        QVERIFY(Parse::gallery(doc).isEmpty());
        QVERIFY(Parse::library(doc).isEmpty());
        QVERIFY(Parse::instructors(doc).isEmpty());
        QVERIFY(Parse::home(doc).isEmpty());
    }
}

// Cards nested thousands deep, each with its own heading, cover, details and
// PDF link, then the nested card: every link must find its own card (the
// nearest one), not an outer one, and every card's first heading, image and
// details are its own. A nested lightbox album the same way: every entry's
// first image is the one right inside it.
void TestParseContent::deepPages()
{
    // No section or div below is ever closed, so each one nests inside the previous one, 3000
    // levels deep.
    const int depth = 3000;
    QByteArray library = "<main>";
    QList<Book> books;
    for (int i = 0; i < depth; ++i) {
        const QByteArray n = QByteArray::number(i);
        library += "<section><h3>T" + n + "</h3><img src=/c" + n + ".jpg><p class=book__meta>m " + n + "</p><a href=/b" + n
            + ".pdf>x</a>";
        const QString s = QString::number(i);
        books.append(Book{u"T"_qs + s, site + u"/c"_qs + s + u".jpg"_qs, site + u"/b"_qs + s + u".pdf"_qs, u"m "_qs + s, false});
    }
    // Books come out outermost first, each with the title, cover and meta written right inside its
    // own section, e.g. index 7 gives T7, /c7.jpg, /b7.pdf and "m 7".
    QCOMPARE(Parse::library(Document::parse(library, QUrl(site))), books);

    // A book-lead deep inside: the cards around it hold it, the ones below
    // it sit inside it; all are featured.
    library.replace("<section><h3>T1500<", "<section class=book-lead><h3>T1500<");
    for (const Book &book : Parse::library(Document::parse(library, QUrl(site))))
        QVERIFY(book.featured);

    QByteArray album = "<main>";
    QList<GalleryPhoto> photos;
    for (int i = 0; i < depth; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Each unclosed div nests the next entry. Photo i expects /f{i}.jpg as the large image,
        // /t{i}.jpg as the thumbnail and alt a{i} as the caption.
        album += "<div data-lightbox=/f" + n + ".jpg><img src=/t" + n + ".jpg alt=a" + n + ">";
        const QString s = QString::number(i);
        photos.append(GalleryPhoto{site + u"/f"_qs + s + u".jpg"_qs, site + u"/t"_qs + s + u".jpg"_qs, u"a"_qs + s});
    }
    QCOMPARE(Parse::gallery(Document::parse(album, QUrl(site))), photos);
}

// Runs with a core application object but no GUI.
QTEST_GUILESS_MAIN(TestParseContent)
#include "tst_parse_content.moc"
