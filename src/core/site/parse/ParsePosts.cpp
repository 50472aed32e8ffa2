#include "site/parse/ParsePosts.h"

#include "html/Document.h"
#include "site/parse/LooseJson.h"

namespace tavelin::Parse {

namespace {

namespace dom = simdjson::dom;

// `obj[key].rendered` when that is a string, else empty.
QString rendered(std::optional<dom::object> post, std::string_view key)
{
    return loose::string(loose::objectMember(post, key), "rendered");
}

// The featured image: the first embedded media item's medium-large size,
// else its large size, else the original upload.
std::optional<QString> featuredImage(std::optional<dom::object> post)
{
    const auto embedded = loose::objectMember(post, "_embedded");
    const auto media = loose::member(embedded, "wp:featuredmedia");
    dom::array items;
    if (!media || media->get_array().get(items) || items.size() == 0)
        return std::nullopt;
    for (dom::element each : items) {
        if (!each.is_object())
            return std::nullopt;
    }
    const auto item = loose::object(*items.begin());
    const auto sizes = loose::objectMember(loose::objectMember(item, "media_details"), "sizes");
    if (auto url = loose::optionalString(loose::objectMember(sizes, "medium_large"), "source_url"))
        return url;
    if (auto url = loose::optionalString(loose::objectMember(sizes, "large"), "source_url"))
        return url;
    return loose::optionalString(item, "source_url");
}

Post readPost(dom::object object)
{
    const std::optional<dom::object> o = object;
    Post post;
    if (const auto id = loose::member(o, "id")) {
        qint64 n = 0;
        if (json::readValue(*id, n, json::Keys::snakeCase))
            post.id = n;
    }
    post.title = plainText(rendered(o, "title"));
    post.date = loose::string(o, "date").left(10);
    post.excerpt = plainText(rendered(o, "excerpt"));
    post.image = featuredImage(o);
    post.link = loose::string(o, "link");
    post.contentHtml = rendered(o, "content");
    return post;
}

} // namespace

QList<Post> posts(QByteArrayView data)
{
    QList<Post> out;
    json::withDocument(data, [&](dom::element root) {
        dom::array array;
        if (root.get_array().get(array))
            return false;
        QList<Post> list;
        for (dom::element item : array) {
            const auto object = loose::object(item);
            if (!object)
                return false; // not an array of objects: nothing at all
            list.append(readPost(*object));
        }
        out = std::move(list);
        return true;
    });
    return out;
}

QString plainText(const QString &html)
{
    if (html.isEmpty())
        return {};
    const html::Document fragment = html::Document::parseFragment(html);
    return fragment.text().trimmed();
}

} // namespace tavelin::Parse
