#pragma once

#include "html/Element.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <memory>

namespace tavelin::html {

struct DocumentData;

// A parsed HTML document (HTML5 tree construction, as in a browser). Owns the
// whole tree; Elements taken from it are handles that stay valid while the
// Document lives, including after it has been moved. A moved-from Document
// behaves as an empty one.
class Document
{
public:
    Document();
    ~Document();
    Document(Document &&) noexcept;
    Document &operator=(Document &&) noexcept;
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // Bytes as sent by the site, read as UTF-8; invalid sequences become
    // U+FFFD, never an error. `baseUrl` is the page's own URL, against which
    // absUrl() resolves.
    static Document parse(QByteArrayView bytes, const QUrl &baseUrl = {});
    // An HTML snippet parsed as the content of a <body>.
    static Document parseFragment(QStringView html);

    // The <html> element.
    Element root() const;
    QList<Element> select(QStringView selector) const;
    Element selectFirst(QStringView selector) const;
    // The whole document's text, whitespace collapsed and trimmed.
    QString text() const;
    const QUrl &baseUrl() const;

private:
    std::unique_ptr<DocumentData> d;
};

} // namespace tavelin::html
