#pragma once

#include "site/Post.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace tavelin::Parse {

// The posts endpoint's reply as articles, in the reply's order. Anything but
// a JSON array of objects gives the empty list; a post with missing members
// still gives a record (empty texts, id 0).
QList<Post> posts(QByteArrayView data);

// One post object (the reply of the endpoint for a single id); nothing when
// the reply is not a JSON object.
std::optional<Post> post(QByteArrayView data);

// An HTML fragment's text: tags dropped, character references resolved,
// whitespace collapsed and trimmed. What a reader never sees goes with its
// tags: the content of scripts, style sheets, templates and comments.
QString plainText(const QString &html);

} // namespace tavelin::Parse
