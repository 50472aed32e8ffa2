/*
 * Turns the JSON of the posts endpoint into Post records, and HTML fragments into reading text.
 * posts and post hand the reply to json::withDocument and keep a result only when their callback
 * reaches its end. Each object goes through readPost, which pulls members through the loose
 * helpers, so a missing or mistyped member leaves that field at its default. Titles and excerpts
 * pass through plainText, which walks the fragment's nodes with an explicit stack and skips
 * script, style and template subtrees before collapsing whitespace.
 */
#include "site/parse/ParsePosts.h"

#include "html/Document.h"
#include "html/Whitespace.h"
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
    // A missing media member, a member that is not an array, and an empty array all mean no image.
    if (!media || media->get_array().get(items) || items.size() == 0)
        return std::nullopt;
    // Every item must be an object, not just the first one; a single stray value anywhere drops
    // the image altogether.
    for (dom::element each : items) {
        if (!each.is_object())
            return std::nullopt;
    }
    const auto item = loose::object(*items.begin());
    const auto sizes = loose::objectMember(loose::objectMember(item, "media_details"), "sizes");
    // Sizes are tried from medium_large down to the original upload, and the first one with a
    // source_url wins.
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
    // The id is set only when the member reads as an integer; otherwise it keeps the record's
    // default.
    if (const auto id = loose::member(o, "id")) {
        qint64 n = 0;
        if (json::readValue(*id, n, json::Keys::snakeCase))
            post.id = n;
    }
    post.title = plainText(rendered(o, "title"));
    // Only the first ten characters of the date string are kept; a shorter string stays whole.
    post.date = loose::string(o, "date").left(10);
    post.excerpt = plainText(rendered(o, "excerpt"));
    post.image = featuredImage(o);
    post.link = loose::string(o, "link");
    // The content keeps its markup, unlike the title and excerpt, which are reduced to text.
    post.contentHtml = rendered(o, "content");
    // Only a JSON true marks the post protected; a missing member or any value that is not a bool
    // leaves the default.
    if (const auto flag = loose::member(loose::objectMember(o, "content"), "protected"))
        post.passwordProtected = flag->is_bool() && flag->get_bool().value_unsafe();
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
        // The list is built on its own and moved into out only after the last item. A reply with
        // one non-object element therefore yields no posts, rather than the ones that came before
        // it.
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

std::optional<Post> post(QByteArrayView data)
{
    std::optional<Post> out;
    json::withDocument(data, [&](dom::element root) {
        const auto object = loose::object(root);
        if (!object)
            return false;
        out = readPost(*object);
        return true;
    });
    return out;
}

namespace {

// Names are compared in lowercase, so an element and everything inside it is skipped only when its
// tagName is exactly one of these.
bool neverRead(const QString &tag)
{
    return tag == u"script" || tag == u"style" || tag == u"template";
}

} // namespace

QString plainText(const QString &html)
{
    if (html.isEmpty())
        return {};
    const html::Document fragment = html::Document::parseFragment(html);
    // The text nodes in document order, leaving out whole elements that are
    // never read (comments are no text nodes). A stack rather than recursion:
    // the markup comes from the site and may nest without end.
    QString text;
    struct Level {
        QList<html::ChildNode> nodes;
        qsizetype next = 0;
    };
    std::vector<Level> stack;
    // A fragment without a root element leaves the stack empty, so the result is empty text.
    if (const html::Element root = fragment.root())
        stack.push_back({root.childNodes()});
    while (!stack.empty()) {
        Level &top = stack.back();
        // A level whose nodes have all been visited is dropped, and the walk returns to its
        // parent's next sibling.
        if (top.next >= top.nodes.size()) {
            stack.pop_back();
            continue;
        }
        const html::ChildNode &node = top.nodes[top.next++];
        if (node.isText()) {
            text += node.text;
        } else if (!neverRead(node.element.tagName())) {
            // The children are taken before push_back, because growing the stack can move the
            // Level that `node` refers into.
            QList<html::ChildNode> children = node.element.childNodes();
            stack.push_back({std::move(children)});
        }
    }
    // Text nodes are appended with nothing added between them, so any spacing in the result comes
    // from the markup's own whitespace.
    return html::collapseWhitespace(text);
}

} // namespace tavelin::Parse
