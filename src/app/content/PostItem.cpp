/*
 * Derives what an article screen needs beyond its fields: whether the link can be shared, and the
 * body split into pieces for QML.
 */
#include "content/PostItem.h"

#include "AppContext.h"
#include "web/ArticleBody.h"

namespace tavelin::app {

bool PostItem::shareable() const
{
    return AppContext::linkUrl(m_post.link).has_value();
}

QVariantList PostItem::bodyPieces() const
{
    QVariantList out;
    // Each piece becomes a map keyed as bodyPieces documents; any kind other than text is written
    // as a picture.
    for (const BodyPiece &piece : articlePieces(m_post.contentHtml, m_site)) {
        if (piece.kind == BodyPiece::Kind::text) {
            out.append(QVariantMap{{u"kind"_qs, u"text"_qs}, {u"html"_qs, piece.html}});
        } else {
            out.append(QVariantMap{{u"kind"_qs, u"picture"_qs},
                                   {u"url"_qs, piece.url},
                                   {u"alt"_qs, piece.alt},
                                   {u"width"_qs, piece.width},
                                   {u"height"_qs, piece.height}});
        }
    }
    return out;
}

} // namespace tavelin::app
