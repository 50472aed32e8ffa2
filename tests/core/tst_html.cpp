#include "html/DepthLimit.h"
#include "html/Document.h"
#include "html/Selector.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tavelin;
using html::Document;
using html::Element;

namespace {

// The ids of the elements, joined with ",".
QString ids(const QList<Element> &elements)
{
    QStringList out;
    for (const Element &e : elements)
        out << e.attr(u"id");
    return out.join(u',');
}

// How many elements deep the tree goes (<html> is 1).
int treeDepth(const Document &doc)
{
    int deepest = 0;
    for (const Element &e : doc.select(u"*")) {
        if (!e.children().isEmpty())
            continue;
        int depth = 0;
        for (Element up = e; up; up = up.parent())
            ++depth;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

} // namespace

class TestHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectors_data();
    void selectors();
    void selectWithinElementSeesOuterAncestors();
    void text_data();
    void text();
    void ownTextAndInnerHtml();
    void absUrl_data();
    void absUrl();
    void invalidUtf8IsReplaced();
    void fragmentText();
    void deepNesting_data();
    void deepNesting();
    void deepNestingIsFlattened_data();
    void deepNestingIsFlattened();
    void shallowMarkupIsLeftAlone_data();
    void shallowMarkupIsLeftAlone();
    void handlesSurviveMove();
    void nullElementIsHarmless();
    void treeNavigation();
};

void TestHtml::selectors_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("expected");

    const QString page = uR"(<main id=m>
  <a id=a1 class="btn btn--primary" href="/x">one</a>
  <a id=a2 class="btn-primary">two</a>
  <div id=d1 class="card"><span id=s1 class="x">a</span><p id=p1><span id=s2>b</span></p></div>
  <section id=sec><div id=d2 class="card big"><a id=a3 href="">three</a></div></section>
  <h1 id=h1>t</h1><h2 id=h2>u</h2>
</main>)"_qs;
    QTest::newRow("type") << page << u"span"_qs << u"s1,s2"_qs;
    QTest::newRow("type is case-insensitive") << page << u"SPAN"_qs << u"s1,s2"_qs;
    QTest::newRow("universal inside") << page << u"#d1 *"_qs << u"s1,p1,s2"_qs;
    QTest::newRow("class is whole-word") << page << u".btn"_qs << u"a1"_qs;
    QTest::newRow("class is case-sensitive") << page << u".BTN"_qs << QString();
    QTest::newRow("compound") << page << u"a.btn.btn--primary"_qs << u"a1"_qs;
    QTest::newRow("compound needs every class") << page << u"div.card.big"_qs << u"d2"_qs;
    QTest::newRow("id") << page << u"#p1"_qs << u"p1"_qs;
    QTest::newRow("attribute presence, empty value counts") << page << u"a[href]"_qs << u"a1,a3"_qs;
    QTest::newRow("descendant") << page << u"div span"_qs << u"s1,s2"_qs;
    QTest::newRow("child") << page << u"div > span"_qs << u"s1"_qs;
    QTest::newRow("child then descendant") << page << u"section > div a"_qs << u"a3"_qs;
    QTest::newRow("descendant then child, backtracking") << page << u"main div > p > span"_qs << u"s2"_qs;
    QTest::newRow("group in document order, once each") << page << u"h2, h1, #h1"_qs << u"h1,h2"_qs;
    QTest::newRow("group of descendants") << page << u".card span, p"_qs << u"s1,p1,s2"_qs;
    QTest::newRow("unknown class") << page << u".nowhere"_qs << QString();

    // What a selector this engine cannot read matches: nothing.
    for (const char *bad : {"", " ", ",", "a,", ",a", "a >", "> a", "a > > b", "a + b", "a ~ b", "a:hover", "a::before",
                            "[href=x]", "[href", "a[", ".1a", "#", ".", "a..b", "a#b#c", "*|a", "a\\b", "(", "a)"})
        QTest::newRow(qPrintable(u"unparsable: "_qs + QString::fromLatin1(bad))) << page << QString::fromLatin1(bad) << QString();

    // The tree is the one a browser builds.
    QTest::newRow("p cannot hold a div") << uR"(<p id=p><div id=d>x</div></p>)"_qs << u"p div"_qs << QString();
    QTest::newRow("div after the closed p") << uR"(<p id=p><div id=d>x</div></p>)"_qs << u"p + div, body > div"_qs
                                            << QString(); // "+" makes the whole group unparsable
    QTest::newRow("div is a sibling of p") << uR"(<p id=p><div id=d>x</div></p>)"_qs << u"body > div"_qs << u"d"_qs;
    QTest::newRow("implied tbody") << uR"(<table id=t><tr id=r><td id=c>1</td></tr></table>)"_qs << u"table > tr"_qs << QString();
    QTest::newRow("through tbody") << uR"(<table id=t><tr id=r><td id=c>1</td></tr></table>)"_qs << u"table > tbody > tr"_qs << u"r"_qs;
    QTest::newRow("template contents are not descendants")
        << uR"(<div id=d><template id=t><span id=s class=x>in</span></template></div>)"_qs << u"span, .x, template *"_qs << QString();
    QTest::newRow("template itself is")
        << uR"(<div id=d><template id=t><span id=s>in</span></template></div>)"_qs << u"div > template"_qs << u"t"_qs;
    QTest::newRow("custom element by name") << uR"(<tn-card id=c><b id=b>x</b></tn-card>)"_qs << u"tn-card > b, TN-CARD"_qs << u"c,b"_qs;
    QTest::newRow("head elements") << uR"(<title id=t>T</title><p id=p>x)"_qs << u"head title, body p"_qs << u"t,p"_qs;
}

void TestHtml::selectors()
{
    QFETCH(QString, html);
    QFETCH(QString, selector);
    QFETCH(QString, expected);
    const Document doc = Document::parse(html.toUtf8());
    QCOMPARE(ids(doc.select(selector)), expected);
    const Element first = doc.selectFirst(selector);
    QCOMPARE(first.attr(u"id"), expected.section(u',', 0, 0));
    QCOMPARE(first.isNull(), expected.isEmpty());
}

void TestHtml::selectWithinElementSeesOuterAncestors()
{
    const Document doc = Document::parse(uR"(<section class=s><div id=inner><span id=x class=pill>a</span></div>
        <span id=y class=pill>b</span></section><span id=z class=pill>c</span>)"_qs.toUtf8());
    const Element inner = doc.selectFirst(u"#inner");
    // As in a browser's querySelectorAll, ancestors outside the element count.
    QCOMPARE(ids(inner.select(u".s .pill")), u"x"_qs);
    // Only descendants are returned, never the element itself.
    QCOMPARE(ids(inner.select(u"div")), QString());
    QCOMPARE(ids(doc.selectFirst(u"section").select(u"span")), u"x,y"_qs);
    QVERIFY(doc.selectFirst(u"#x").is(u"section .pill"));
    QVERIFY(!doc.selectFirst(u"#z").is(u"section .pill"));
}

void TestHtml::text_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("collapse and trim") << u"<p>  a \n\t b  </p>"_qs << u"a b"_qs;
    QTest::newRow("across elements") << u"<p>Our <span>best</span>\n<b>courses</b></p>"_qs << u"Our best courses"_qs;
    QTest::newRow("no space added between elements") << u"<p>a<b>b</b>c<br>d</p>"_qs << u"abcd"_qs;
    QTest::newRow("character references") << u"<p>Tips &amp; tricks &lt;3 &quot;x&quot; &#1605;&#x0635;&eacute;</p>"_qs
                                          << u"Tips & tricks <3 \"x\" مصé"_qs;
    QTest::newRow("no-break spaces collapse") << u"<p>&nbsp;12&nbsp;&nbsp; 500\u2003+&nbsp;</p>"_qs << u"12 500 +"_qs;
    QTest::newRow("comments are not text") << u"<p>a<!-- hidden -->b</p>"_qs << u"ab"_qs;
    QTest::newRow("Arabic") << u"<p> دبلومات   وبرامج\n</p>"_qs << u"دبلومات وبرامج"_qs;
    QTest::newRow("only whitespace") << u"<p> \n &nbsp; </p>"_qs << QString();
}

void TestHtml::text()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    const Document doc = Document::parse(html.toUtf8());
    QCOMPARE(doc.selectFirst(u"p").text(), text);
}

void TestHtml::ownTextAndInnerHtml()
{
    const Document doc = Document::parse(
        uR"(<div id=d> lead <b>bold</b> tail &amp; more<img src="a.png" alt='x"y'><br><!--c--><script>if (a < b) x();</script></div>)"_qs.toUtf8());
    const Element div = doc.selectFirst(u"#d");
    QCOMPARE(div.ownText(), u"lead tail & more"_qs);
    QCOMPARE(div.innerHtml(),
             uR"( lead <b>bold</b> tail &amp; more<img src="a.png" alt="x&quot;y"><br><!--c--><script>if (a < b) x();</script>)"_qs);
    // What innerHtml gives parses back to the same text.
    QCOMPARE(Document::parseFragment(div.innerHtml()).text(), div.text());
}

void TestHtml::absUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    const QString arabicPage = u"https://tavelininstitute.com/%d8%a7%d9%84%d9%85%d9%83%d8%aa%d8%a8%d8%a9/"_qs;
    // QUrl normalises the base's escapes to upper case; both forms designate the same page.
    const QString arabicPageUpper = u"https://tavelininstitute.com/%D8%A7%D9%84%D9%85%D9%83%D8%AA%D8%A8%D8%A9/"_qs;
    QTest::newRow("relative file") << arabicPage << u"books/a.pdf"_qs << arabicPageUpper + u"books/a.pdf"_qs;
    QTest::newRow("dot segments") << arabicPage << u"../wp-content/x.jpg"_qs << u"https://tavelininstitute.com/wp-content/x.jpg"_qs;
    QTest::newRow("root relative") << arabicPage << u"/courses/?tutor-course-filter-category=17"_qs
                                   << u"https://tavelininstitute.com/courses/?tutor-course-filter-category=17"_qs;
    QTest::newRow("scheme relative") << arabicPage << u"//cdn.example.com/a.png"_qs << u"https://cdn.example.com/a.png"_qs;
    QTest::newRow("query only") << arabicPage << u"?page=2"_qs << arabicPageUpper + u"?page=2"_qs;
    QTest::newRow("fragment only") << arabicPage << u"#top"_qs << arabicPageUpper + u"#top"_qs;
    QTest::newRow("absolute keeps its lower-case escapes") << arabicPage << u"https://tavelininstitute.com/%d9%85%d9%86/"_qs
                                                           << u"https://tavelininstitute.com/%d9%85%d9%86/"_qs;
    QTest::newRow("raw Arabic and spaces encoded") << arabicPage << u"/كتب/a b.pdf"_qs
                                                   << u"https://tavelininstitute.com/%D9%83%D8%AA%D8%A8/a%20b.pdf"_qs;
    QTest::newRow("blanks around, newline inside") << arabicPage << u"  /a\n/b.png \t"_qs << u"https://tavelininstitute.com/a/b.png"_qs;
    QTest::newRow("mailto untouched") << arabicPage << u"mailto:info@example.com"_qs << u"mailto:info@example.com"_qs;
    QTest::newRow("empty value") << arabicPage << QString() << QString();
    QTest::newRow("no base, relative") << QString() << u"a.png"_qs << QString();
    QTest::newRow("no base, absolute") << QString() << u"HTTPS://x.org/a"_qs << u"https://x.org/a"_qs;
}

void TestHtml::absUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QString markup = u"<a id=x>"_qs;
    if (!value.isNull())
        markup = u"<a id=x href=\""_qs + value.toHtmlEscaped() + u"\">"_qs;
    const Document doc = Document::parse(markup.toUtf8(), QUrl(base));
    QCOMPARE(doc.selectFirst(u"#x").absUrl(u"href"), expected);
    QCOMPARE(doc.selectFirst(u"#x").absUrl(u"src"), QString()); // missing attribute
}

void TestHtml::invalidUtf8IsReplaced()
{
    const QByteArray bytes = "<p title=\"t\xff\">a\xc3\x28" "b \xe2\x82 c \xd8\xa7</p>";
    const Document doc = Document::parse(bytes);
    const Element p = doc.selectFirst(u"p");
    QVERIFY(!p.isNull());
    QCOMPARE(p.attr(u"title"), u"t\uFFFD"_qs);
    QVERIFY(p.text().startsWith(u"a\uFFFD(b"_qs));
    QVERIFY(p.text().endsWith(u"c \u0627"_qs));
}

void TestHtml::fragmentText()
{
    QCOMPARE(Document::parseFragment(u"Tips &amp; tricks <b>now</b>").text(), u"Tips & tricks now"_qs);
    QCOMPARE(Document::parseFragment(u"<p>a</p>\n<p>b</p>").select(u"p").size(), 2);
    QCOMPARE(Document::parseFragment(u"").text(), QString());
    QCOMPARE(Document::parseFragment(u"<td>x</td> y").text(), u"x y"_qs);
}

void TestHtml::deepNesting_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("depth");
    // Inline elements: gumbo builds these deep trees quickly. Block elements
    // cost gumbo time quadratic in the depth (a scope check per start tag),
    // so they stay at a depth the test can afford; none of our own code
    // depends on which tag it is.
    // Both within html::maxDepth: deeper pages are flattened (below).
    QTest::newRow("span 4000") << u"span"_qs << 4000;
    QTest::newRow("div 4000") << u"div"_qs << 4000;
}

void TestHtml::deepNesting()
{
    QFETCH(QString, tag);
    QFETCH(int, depth);
    QByteArray bytes = "<main>";
    const QByteArray open = "<" + tag.toLatin1() + " class=n>";
    const QByteArray close = "</" + tag.toLatin1() + ">";
    for (int i = 0; i < depth; ++i)
        bytes += open;
    bytes += "<a href=x>deep &amp; down</a>";
    for (int i = 0; i < depth; ++i)
        bytes += close;
    bytes += "</main>";

    Document doc = Document::parse(bytes, QUrl(u"https://example.org/p/"_qs));
    QCOMPARE(doc.select(u".n"_qs).size(), depth);
    const Element a = doc.selectFirst(u"main "_qs + tag + u" > a[href]"_qs);
    QVERIFY(!a.isNull());
    QCOMPARE(a.absUrl(u"href"), u"https://example.org/p/x"_qs);
    QCOMPARE(doc.selectFirst(u"main").text(), u"deep & down"_qs);
    QCOMPARE(doc.text(), u"deep & down"_qs);
    const Element outer = doc.selectFirst(u"main > .n");
    QVERIFY(outer.innerHtml().endsWith(u"<a href=\"x\">deep &amp; down</a>"_qs + QString::fromLatin1(close.repeated(depth - 1))));
    QCOMPARE(outer.select(u"main "_qs + tag + u" "_qs + tag + u" a"_qs).size(), 1);
    // Walking up from the bottom reaches <main> through every level.
    int levels = 0;
    for (Element e = a.parent(); e && e.tagName() != u"main"; e = e.parent())
        ++levels;
    QCOMPARE(levels, depth);
    // Destruction of the tree happens here too, and must not recurse.
}

// Past html::maxDepth the page is flattened before the tree is built: the
// tree stops at that depth, the text inside stays, a script keeps its code,
// and the end tags of what was taken out close nothing else (what follows
// the deep part sits where it belongs). The 200,000-deep page would take
// gumbo minutes to build as it stands.
void TestHtml::deepNestingIsFlattened_data()
{
    QTest::addColumn<QByteArray>("open");
    QTest::addColumn<QByteArray>("close");
    QTest::addColumn<int>("depth");
    QTest::newRow("div 200000") << QByteArray("<div>") << QByteArray("</div>") << 200000;
    QTest::newRow("span 100000") << QByteArray("<span class=n>") << QByteArray("</span>") << 100000;
    QTest::newRow("section and article 6000")
        << QByteArray("<section><h3>t</h3><article>") << QByteArray("</article></section>") << 3000;
    QTest::newRow("table cells 3000") << QByteArray("<table><tr><td>") << QByteArray("</td></tr></table>") << 3000;
    QTest::newRow("unknown elements 10000") << QByteArray("<tn-box>") << QByteArray("</tn-box>") << 10000;
}

void TestHtml::deepNestingIsFlattened()
{
    QFETCH(QByteArray, open);
    QFETCH(QByteArray, close);
    QFETCH(int, depth);
    const QByteArray bytes = "<main>" + open.repeated(depth) + "deep <b>text</b><script>if (a<b) x = '<div>';</script>"
        + close.repeated(depth) + "</main><p id=after>after</p>";
    QVERIFY(html::limitDepth(bytes).has_value());
    const Document doc = Document::parse(bytes);
    QVERIFY2(treeDepth(doc) <= html::maxDepth + 8, qPrintable(QString::number(treeDepth(doc))));
    QVERIFY(doc.selectFirst(u"main").text().contains(u"deep text"_qs));
    QCOMPARE(doc.select(u"script").size(), 1);
    QCOMPARE(doc.selectFirst(u"script").text(), u"if (a<b) x = '<div>';"_qs);
    const Element after = doc.selectFirst(u"#after");
    QVERIFY(!after.isNull());
    QCOMPARE(after.parent().tagName(), u"body"_qs);
    QCOMPARE(after.text(), u"after"_qs);
}

// Markup a browser keeps shallow, however long, is never touched, even with
// a limit far below the default: the implied ends of paragraphs, list items,
// options, table rows and cells, headings and links, self-closed foreign
// elements, and tags inside comments, scripts, text areas and attribute
// values. The institute's own pages likewise.
void TestHtml::shallowMarkupIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const int n = 10000;
    QTest::newRow("unclosed paragraphs") << ("<main><div>" + QByteArray("<p>text <b>bold</b> ").repeated(n) + "</div></main>");
    QTest::newRow("unclosed list items") << ("<ul>" + QByteArray("<li>item <ol><li>a<li>b</ol>").repeated(n) + "</ul>");
    QTest::newRow("definition lists") << ("<dl>" + QByteArray("<dt>term<dd>text").repeated(n) + "</dl>");
    QTest::newRow("options") << ("<select>" + QByteArray("<option>a<optgroup label=g><option>b").repeated(n) + "</select>");
    QTest::newRow("table rows and cells") << ("<table>" + QByteArray("<tbody><tr><td>a<th>b<tr><td>c").repeated(n) + "</table>");
    QTest::newRow("unclosed links") << ("<nav>" + QByteArray("<a href=/x>x ").repeated(n) + "</nav>");
    QTest::newRow("headings in a row") << QByteArray("<h2>a<h3>b<h4>c").repeated(n);
    QTest::newRow("self-closed foreign elements")
        << ("<svg viewBox='0 0 1 1'>" + QByteArray("<g><path d='M0 0'/><circle r=1 /></g><use/>").repeated(n) + "</svg>");
    QTest::newRow("void elements") << QByteArray("<br><img src=x><hr><input><meta charset=utf-8><link rel=x><wbr>").repeated(n);
    QTest::newRow("tags inside comments, scripts and text")
        << ("<div><!-- <div><div> -->" + QByteArray("<script>var s = '<div><section>';</script><style>p>a{}</style>"
                                                    "<textarea><div></textarea><title><div></title>"
                                                    "<span title='<div><div>'>x</span><![CDATA[<div>]]><?x <div>?>")
                                              .repeated(n)
            + "</div>");
    QTest::newRow("end tags that close nothing") << ("<div>" + QByteArray("</p></span></section>x").repeated(n) + "</div>");
    QTest::newRow("buttons") << QByteArray("<form><button>a<button>b</form>").repeated(n);
    const QDir fixtures(QStringLiteral(TAVELIN_TEST_DATA "/html"));
    for (const QString &name : fixtures.entryList({u"*.html"_qs}, QDir::Files)) {
        QFile file(fixtures.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

void TestHtml::shallowMarkupIsLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!html::limitDepth(bytes, 64).has_value());
    QVERIFY(!html::limitDepth(bytes).has_value());
}

void TestHtml::handlesSurviveMove()
{
    Document doc = Document::parse("<p id=a>x</p>");
    const Element p = doc.selectFirst(u"p");
    Document moved = std::move(doc);
    QCOMPARE(p.text(), u"x"_qs);
    QCOMPARE(moved.select(u"p").first(), p);
    // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from document is empty, not a crash
    QVERIFY(doc.select(u"p").isEmpty() && doc.selectFirst(u"p").isNull() && doc.root().isNull() && doc.text().isEmpty());
}

void TestHtml::nullElementIsHarmless()
{
    const Element none;
    QVERIFY(none.isNull());
    QVERIFY(!none);
    QCOMPARE(none.text(), QString());
    QCOMPARE(none.attr(u"href"), QString());
    QCOMPARE(none.absUrl(u"href"), QString());
    QCOMPARE(none.tagName(), QString());
    QVERIFY(none.select(u"a").isEmpty());
    QVERIFY(none.selectFirst(u"a").isNull());
    QVERIFY(none.parent().isNull());
    QVERIFY(none.children().isEmpty());
    QVERIFY(!none.hasClass(u"x"));
    const Document empty = Document::parse(QByteArrayView());
    QCOMPARE(empty.root().tagName(), u"html"_qs);
    QVERIFY(empty.select(u"*").size() == 3); // html, head, body
}

void TestHtml::treeNavigation()
{
    const Document doc = Document::parse("<ul id=u><li id=a>1<li id=b><i>2</i><li id=c>3</ul>");
    const Element ul = doc.selectFirst(u"ul");
    QCOMPARE(ids(ul.children()), u"a,b,c"_qs);
    QCOMPARE(ul.children().at(1).nextElementSibling().attr(u"id"), u"c"_qs);
    QVERIFY(ul.children().at(2).nextElementSibling().isNull());
    QCOMPARE(doc.selectFirst(u"i").parent().attr(u"id"), u"b"_qs);
    QVERIFY(doc.root().parent().isNull());
    QCOMPARE(doc.root().tagName(), u"html"_qs);
    QVERIFY(doc.selectFirst(u"#b").hasClass(u"x") == false);
    QCOMPARE(ul.attr(u"ID"), u"u"_qs); // attribute names are case-insensitive
}

QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
