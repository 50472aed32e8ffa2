/*
 * Resolves link references against a base URL by working on the raw bytes. The constructor splits
 * the base once into a lower-cased scheme, authority, path and query. resolve() trims the
 * reference and takes it whole when it has its own scheme, or else combines it with those stored
 * parts, running each hierarchical path through removeDotSegments(). Every result passes through
 * encoded() last.
 */
#include "html/UrlResolver.h"

namespace tavelin::html {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The scheme of a reference ("https" of "https://..."), or "" when it has none.
std::string_view schemeOf(std::string_view s)
{
    // A scheme must start with a letter and end at the first ':'. Any other character before that
    // (such as '/' in "a/b:c") means the reference has no scheme, and so does a text with no ':'
    // at all.
    if (s.empty() || !isAlpha(s[0]))
        return {};
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ':')
            return s.substr(0, i);
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return {};
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// RFC 3986, 5.2.4.
std::string removeDotSegments(std::string_view in)
{
    std::string out;
    out.reserve(in.size());
    // Each pass either removes one leading prefix from `in` or moves one segment to `out`. Tracing
    // "/a/b/../c": "/a" and "/b" move over, "/../c" becomes "/c" and cuts `out` back to "/a", then
    // "/c" is appended, giving "/a/c".
    while (!in.empty()) {
        if (in.starts_with("../")) {
            in.remove_prefix(3);
        } else if (in.starts_with("./")) {
            in.remove_prefix(2);
        } else if (in.starts_with("/./")) {
            in.remove_prefix(2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.starts_with("/../") || in == "/..") {
            in = in.size() == 3 ? std::string_view("/") : in.substr(3);
            // When `out` has no '/', dropping its last segment leaves it empty, so ".." cannot
            // climb above the root.
            const std::size_t cut = out.rfind('/');
            out.resize(cut == std::string::npos ? 0 : cut);
        } else if (in == "." || in == "..") {
            in = {};
        } else {
            // Searching from 1 keeps a leading '/' with its segment, so "/x/y" moves "/x" and
            // leaves "/y".
            const std::size_t next = in.find('/', 1);
            const std::size_t take = next == std::string_view::npos ? in.size() : next;
            out.append(in.substr(0, take));
            in.remove_prefix(take);
        }
    }
    return out;
}

// Splits "path?query#fragment" (the part after scheme and authority).
struct Tail {
    std::string_view path, query, fragment; // query and fragment keep "?"/"#"
};

Tail splitTail(std::string_view s)
{
    Tail t;
    // The fragment is split off first, so a '?' inside it stays part of the fragment instead of
    // starting a query.
    const std::size_t hash = s.find('#');
    if (hash != std::string_view::npos) {
        t.fragment = s.substr(hash);
        s = s.substr(0, hash);
    }
    const std::size_t question = s.find('?');
    if (question != std::string_view::npos) {
        t.query = s.substr(question);
        s = s.substr(0, question);
    }
    t.path = s;
    return t;
}

// Splits "//authority/rest" into the authority (with its "//") and the rest.
std::pair<std::string_view, std::string_view> splitAuthority(std::string_view s)
{
    // Searching from 2 skips the leading "//". With no '/', '?' or '#', the whole text is the
    // authority and the rest is empty.
    const std::size_t end = s.find_first_of("/?#", 2);
    if (end == std::string_view::npos)
        return {s, {}};
    return {s.substr(0, end), s.substr(end)};
}

QString encoded(const std::string &url)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(qsizetype(url.size()));
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // Space, control bytes, DEL, bytes of multi-byte UTF-8 and the characters " < > ` become
        // %XX with upper-case hex, so a space gives "%20". '%' itself is left alone, which keeps
        // existing escapes byte for byte.
        if (u >= 0x80 || u <= 0x20 || u == 0x7f || c == '"' || c == '<' || c == '>' || c == '`') {
            out.append('%');
            out.append(hex[u >> 4]);
            out.append(hex[u & 15]);
        } else {
            out.append(c);
        }
    }
    return QString::fromLatin1(out);
}

} // namespace

UrlResolver::UrlResolver(const QUrl &base)
{
    // Leaving m_valid false makes resolve() refuse every relative reference while still accepting
    // absolute ones.
    if (!base.isValid() || base.scheme().isEmpty())
        return;
    const QByteArray text = base.toEncoded(QUrl::RemoveFragment);
    const std::string_view s(text.constData(), std::size_t(text.size()));
    const std::string_view scheme = schemeOf(s);
    if (scheme.empty())
        return;
    m_scheme = lower(scheme);
    std::string_view rest = s.substr(scheme.size() + 1);
    if (rest.starts_with("//")) {
        const auto [authority, after] = splitAuthority(rest);
        m_authority = std::string(authority);
        rest = after;
    }
    const Tail tail = splitTail(rest);
    m_path = std::string(tail.path);
    if (!m_authority.empty() && m_path.empty())
        m_path = "/";
    m_query = std::string(tail.query);
    m_valid = true;
}

QString UrlResolver::resolve(std::string_view reference) const
{
    // Browsers ignore blanks and C0 controls around a URL, and tabs and
    // newlines anywhere inside it.
    while (!reference.empty() && static_cast<unsigned char>(reference.front()) <= 0x20)
        reference.remove_prefix(1);
    while (!reference.empty() && static_cast<unsigned char>(reference.back()) <= 0x20)
        reference.remove_suffix(1);
    if (reference.empty())
        return {};
    std::string cleaned;
    if (reference.find_first_of("\t\n\r") != std::string_view::npos) {
        for (const char c : reference)
            if (c != '\t' && c != '\n' && c != '\r')
                cleaned.push_back(c);
        reference = cleaned;
    }

    std::string out;
    const std::string_view scheme = schemeOf(reference);
    if (!scheme.empty()) {
        out = lower(scheme);
        out.push_back(':');
        std::string_view rest = reference.substr(scheme.size() + 1);
        if (rest.starts_with("//")) {
            const auto [authority, after] = splitAuthority(rest);
            out.append(authority);
            const Tail tail = splitTail(after);
            out.append(removeDotSegments(tail.path));
            out.append(tail.query);
            out.append(tail.fragment);
        } else {
            out.append(rest); // mailto:, tel:, javascript: ... stay as written
        }
        return encoded(out);
    }

    if (!m_valid)
        return {};
    out = m_scheme;
    out.push_back(':');
    if (reference.starts_with("//")) {
        const auto [authority, after] = splitAuthority(reference);
        out.append(authority);
        const Tail tail = splitTail(after);
        out.append(removeDotSegments(tail.path));
        out.append(tail.query);
        out.append(tail.fragment);
        return encoded(out);
    }
    out.append(m_authority);
    const Tail tail = splitTail(reference);
    // An empty path (just "?q", "#f" or nothing) keeps the base path. It also keeps the base query
    // unless the reference brings its own.
    if (tail.path.empty()) {
        out.append(m_path);
        out.append(tail.query.empty() ? std::string_view(m_query) : tail.query);
    } else if (tail.path.front() == '/') {
        out.append(removeDotSegments(tail.path));
        out.append(tail.query);
    } else {
        std::string merged;
        if (!m_authority.empty() && m_path.empty()) {
            merged = "/";
        } else {
            // Merging keeps the base path up to and including its last '/': base "/a/b/c" with
            // "../d" gives "/a/b/../d", which reduces to "/a/d". A base path without '/'
            // contributes nothing.
            const std::size_t slash = m_path.rfind('/');
            if (slash != std::string::npos)
                merged = m_path.substr(0, slash + 1);
        }
        merged.append(tail.path);
        out.append(removeDotSegments(merged));
        out.append(tail.query);
    }
    out.append(tail.fragment);
    return encoded(out);
}

} // namespace tavelin::html
