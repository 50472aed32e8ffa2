/*
 * Splits an article's HTML into text runs and pictures, in reading order. A regular expression
 * finds each <img> tag, and each tag is parsed on its own. A tag becomes a picture only when its
 * source resolves to an http or https address with a host; any other tag stays inside the
 * surrounding markup. Markup between pictures collects in a pending buffer, which becomes a text
 * piece only once it holds visible text, or at the end.
 */
#include "web/ArticleBody.h"

#include "html/Document.h"
#include "site/parse/ParsePosts.h"

#include <QRegularExpression>
#include <QUrl>

namespace tavelin {

namespace {

// One <img> tag, attribute values quoted either way (a ">" inside one does
// not end the tag).
const QRegularExpression &imageTag()
{
    // Each quoted value is consumed whole by its own alternative, so for <img alt="a>b" src=x> the
    // match runs to the final ">". The pattern is static and compiled once.
    static const QRegularExpression pattern(uR"re(<img\b(?:[^>"']|"[^"]*"|'[^']*')*>)re"_qs,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

int dimension(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    // Only whole positive numbers below 100000 count: " 12 " gives 12, while "0", "-5", "50%",
    // "auto" and "100000" all give 0.
    return ok && n > 0 && n < 100'000 ? n : 0;
}

std::optional<BodyPiece> picture(const QString &tag, const QString &siteURL)
{
    const html::Document parsed = html::Document::parseFragment(tag);
    const html::Element img = parsed.selectFirst(u"img");
    if (!img)
        return std::nullopt;
    const QString src = img.attr(u"src").trimmed();
    if (src.isEmpty())
        return std::nullopt;
    // The slash keeps the site's last path segment when resolving: with a site address ending in
    // /blog, "img/a.png" lands under /blog/ rather than replacing "blog". An absolute src ignores
    // the base.
    const QUrl url = QUrl(siteURL + u"/"_qs).resolved(QUrl(src));
    const QString scheme = url.scheme().toLower();
    // Rejects data:, mailto:, javascript: and other schemes, as well as results without a host;
    // the caller then leaves such tags in the text.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    BodyPiece piece;
    piece.kind = BodyPiece::Kind::picture;
    piece.url = url.toString(QUrl::FullyEncoded);
    piece.alt = img.attr(u"alt").simplified();
    piece.width = dimension(img.attr(u"width"));
    piece.height = dimension(img.attr(u"height"));
    return piece;
}

} // namespace

QList<BodyPiece> articlePieces(const QString &html, const QString &siteURL)
{
    QList<BodyPiece> out;
    QString pending; // markup not yet given to a run
    // With last false, markup that has no plain text yet stays pending, so the opening tags join
    // the next run. With last true, pending markup is emitted if it has text and dropped
    // otherwise.
    auto flushText = [&](bool last) {
        if (Parse::plainText(pending).isEmpty() && !last)
            return; // kept for the next run
        if (!Parse::plainText(pending).isEmpty())
            out.append(BodyPiece{BodyPiece::Kind::text, pending, {}, {}, 0, 0});
        pending.clear();
    };
    qsizetype at = 0;
    QRegularExpressionMatchIterator tags = imageTag().globalMatch(html);
    while (tags.hasNext()) {
        const QRegularExpressionMatch match = tags.next();
        const std::optional<BodyPiece> shown = picture(match.captured(0), siteURL);
        // Appends the slice from the previous tag's end up to this tag's start.
        pending += html.mid(at, match.capturedStart(0) - at);
        at = match.capturedEnd(0);
        if (!shown) {
            pending += match.captured(0); // hidden by the text view
            continue;
        }
        // For "<p>a</p><img A><img B></p>", "<p>a</p>" is emitted before A. Nothing is emitted
        // between A and B. The trailing "</p>" is dropped at the end.
        flushText(false);
        out.append(*shown);
    }
    pending += html.mid(at);
    flushText(true);
    return out;
}

} // namespace tavelin
