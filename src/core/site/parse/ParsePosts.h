#pragma once

#include "site/Post.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace tavelin::Parse {

// The posts endpoint's reply as articles, in the reply's order. Anything but
// a JSON array of objects gives the empty list; a post with missing members
// still gives a record (empty texts, id 0).
QList<Post> posts(QByteArrayView data);

// An HTML fragment's text: tags dropped, character references resolved,
// whitespace collapsed and trimmed.
QString plainText(const QString &html);

} // namespace tavelin::Parse
