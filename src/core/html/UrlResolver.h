#pragma once

#include <QString>
#include <QUrl>

#include <string>
#include <string_view>

namespace tavelin::html {

// Resolves attribute values (href, src, ...) against a page URL the way a
// browser does (RFC 3986 reference resolution, with the reference trimmed of
// surrounding blanks and stripped of tabs and newlines), working on the text
// itself: percent-escapes already in a link are kept byte for byte, so a
// slug written with lower-case hex comes back exactly as the site wrote it.
// Characters a URL cannot carry (non-ASCII, spaces, controls, quotes, angle
// brackets) are percent-encoded as UTF-8.
class UrlResolver
{
public:
    UrlResolver() = default;
    explicit UrlResolver(const QUrl &base);

    // "" when the reference is empty, or relative while there is no usable
    // base.
    QString resolve(std::string_view reference) const;

private:
    std::string m_scheme;    // lower case, without ":"
    std::string m_authority; // "//host:port", or "" when the base has none
    std::string m_path;
    std::string m_query;     // with its "?", or ""
    bool m_valid = false;
};

} // namespace tavelin::html
