// An article's body cut at its pictures: which pictures show in place, what
// text goes around them, and what stays hidden.

#include "web/ArticleBody.h"

#include <QTest>

using namespace tavelin;

namespace {

BodyPiece text(const QString &html)
{
    return BodyPiece{BodyPiece::Kind::text, html, {}, {}, 0, 0};
}

BodyPiece picture(const QString &url, const QString &alt, int width = 0, int height = 0)
{
    return BodyPiece{BodyPiece::Kind::picture, {}, url, alt, width, height};
}

} // namespace

Q_DECLARE_METATYPE(QList<tavelin::BodyPiece>)

class TestArticleBody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pieces_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QList<BodyPiece>>("expected");
        const QString site = u"https://example.org"_qs;

        QTest::newRow("no picture: one run") << u"<p>One</p><p>Two</p>"_qs << QList<BodyPiece>{text(u"<p>One</p><p>Two</p>"_qs)};
        QTest::newRow("nothing") << QString() << QList<BodyPiece>{};
        QTest::newRow("picture between paragraphs")
            << uR"(<p>Before</p><figure><img src="https://example.org/a.png" alt="A track" width="960" height="540" /></figure><p>After</p>)"_qs
            << QList<BodyPiece>{text(u"<p>Before</p><figure>"_qs), picture(u"https://example.org/a.png"_qs, u"A track"_qs, 960, 540),
                                text(u"</figure><p>After</p>"_qs)};
        QTest::newRow("relative source is the site's")
            << u"<p>x</p><img src='/wp-content/uploads/b.jpg' alt=\"B\">"_qs
            << QList<BodyPiece>{text(u"<p>x</p>"_qs), picture(u"https://example.org/wp-content/uploads/b.jpg"_qs, u"B"_qs)};
        // Only web addresses load; anything else stays in the text, which
        // hides its pictures.
        QTest::newRow("other schemes stay hidden")
            << u"<p>a</p><img src=\"ftp://x.org/c.png\"><img src=\"data:image/png;base64,AA\"><img src=\"javascript:alert(1)\"><p>b</p>"_qs
            << QList<BodyPiece>{text(u"<p>a</p><img src=\"ftp://x.org/c.png\"><img src=\"data:image/png;base64,AA\"><img src=\"javascript:alert(1)\"><p>b</p>"_qs)};
        QTest::newRow("no source") << u"<p>a</p><img alt=\"none\"><p>b</p>"_qs
                                   << QList<BodyPiece>{text(u"<p>a</p><img alt=\"none\"><p>b</p>"_qs)};
        // Markup between two pictures that shows nothing opens the next run.
        QTest::newRow("two pictures, heading after")
            << u"<img src=\"http://s.org/1.png\"></p><h2><img src=\"http://s.org/2.png\">Title</h2>"_qs
            << QList<BodyPiece>{picture(u"http://s.org/1.png"_qs, {}), picture(u"http://s.org/2.png"_qs, {}),
                                text(u"</p><h2>Title</h2>"_qs)};
        QTest::newRow("a > inside an attribute")
            << u"<img alt=\"a > b\" src=\"https://s.org/g.png\"><p>t</p>"_qs
            << QList<BodyPiece>{picture(u"https://s.org/g.png"_qs, u"a > b"_qs), text(u"<p>t</p>"_qs)};
        QTest::newRow("sizes that are not numbers")
            << u"<IMG SRC=\"https://s.org/h.png\" width=\"100%\" height=\"-3\">"_qs
            << QList<BodyPiece>{picture(u"https://s.org/h.png"_qs, {})};
        Q_UNUSED(site);
    }

    void pieces()
    {
        QFETCH(QString, html);
        QFETCH(QList<BodyPiece>, expected);
        const QList<BodyPiece> got = articlePieces(html, u"https://example.org"_qs);
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(int(got[i].kind), int(expected[i].kind));
            QCOMPARE(got[i].html, expected[i].html);
            QCOMPARE(got[i].url, expected[i].url);
            QCOMPARE(got[i].alt, expected[i].alt);
            QCOMPARE(got[i].width, expected[i].width);
            QCOMPARE(got[i].height, expected[i].height);
        }
    }
};

QTEST_GUILESS_MAIN(TestArticleBody)
#include "tst_article_body.moc"
