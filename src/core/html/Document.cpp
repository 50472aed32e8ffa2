#include "html/Document.h"

#include "html/DepthLimit.h"
#include "html/DocumentData.h"
#include "html/Selector.h"

#include <cstring>

namespace tavelin::html {

namespace {

// Every document is parsed into its own arena; errors are not collected (the
// extractors never look at them and collecting costs time on broken pages).
GumboOptions optionsFor(Arena &arena)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Arena::gumboAllocate;
    options.deallocator = &Arena::gumboFree;
    options.userdata = &arena;
    options.max_errors = 0;
    return options;
}

} // namespace

Document::Document() : d(std::make_unique<DocumentData>())
{
    d->build(nullptr);
}

Document::~Document() = default;
Document::Document(Document &&) noexcept = default;
Document &Document::operator=(Document &&) noexcept = default;

Document Document::parse(QByteArrayView bytes, const QUrl &baseUrl)
{
    Document doc;
    DocumentData &data = *doc.d;
    data.baseUrl = baseUrl;
    data.resolver = UrlResolver(baseUrl);
    const GumboOptions options = optionsFor(data.arena);
    // gumbo decodes the bytes as UTF-8 itself, putting U+FFFD in place of
    // every invalid sequence. The tree is never handed back to gumbo for
    // destruction: the arena frees it (see Arena).
    // gumbo's tree points into its input (original tag texts), so the input
    // is copied into the arena and lives as long as the tree. A page nested
    // deeper than any real one is flattened first (see limitDepth).
    const std::optional<QByteArray> flat = limitDepth(bytes);
    if (flat)
        bytes = *flat;
    char *input = static_cast<char *>(data.arena.allocate(std::size_t(bytes.size()) + 1));
    if (!bytes.isEmpty())
        std::memcpy(input, bytes.data(), std::size_t(bytes.size()));
    input[bytes.size()] = '\0';
    data.output = gumbo_parse_with_options(&options, input, std::size_t(bytes.size()));
    data.build(data.output ? data.output->document : nullptr);
    return doc;
}

Document Document::parseFragment(QStringView html)
{
    QByteArray utf8 = html.toUtf8();
    if (std::optional<QByteArray> flat = limitDepth(utf8))
        utf8 = std::move(*flat);
    Document doc;
    DocumentData &data = *doc.d;
    GumboOptions options = optionsFor(data.arena);
    options.fragment_context = GUMBO_TAG_BODY;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    char *input = static_cast<char *>(data.arena.allocate(std::size_t(utf8.size()) + 1));
    std::memcpy(input, utf8.constData(), std::size_t(utf8.size()) + 1);
    data.output = gumbo_parse_with_options(&options, input, std::size_t(utf8.size()));
    data.build(data.output ? data.output->document : nullptr);
    return doc;
}

Element Document::root() const
{
    // The first element child of the document: <html>.
    if (!d || d->nodes.size() < 2)
        return {};
    return Element(d.get(), 1);
}

QList<Element> Document::select(QStringView selector) const
{
    QList<Element> out;
    const auto parsed = d ? Selector::parse(selector) : nullptr;
    if (!parsed)
        return out;
    std::vector<int> indices;
    parsed->match(*d, 0, false, indices);
    out.reserve(qsizetype(indices.size()));
    for (const int i : indices)
        out.append(Element(d.get(), i));
    return out;
}

Element Document::selectFirst(QStringView selector) const
{
    const auto parsed = d ? Selector::parse(selector) : nullptr;
    if (!parsed)
        return {};
    std::vector<int> indices;
    parsed->match(*d, 0, true, indices);
    return indices.empty() ? Element() : Element(d.get(), indices.front());
}

QString Document::text() const
{
    return !d || d->nodes.empty() || !d->nodes.front().node ? QString() : detail::collectText(d->nodes.front().node, false);
}

const QUrl &Document::baseUrl() const
{
    static const QUrl none;
    return d ? d->baseUrl : none;
}

} // namespace tavelin::html
