// `link URL`: where the app would take a website link.

#include "Command.h"

#include "app/AppModel.h"
#include "json/Writer.h"
#include "router/Router.h"

namespace tavelin::cli {
namespace {

QCoro::Task<Outcome> link(Context &c)
{
    const QString url = c.args.first();
    // The router recognises course pages only from a loaded catalogue, as in
    // the app after the catalogue screen has been shown. A catalogue that
    // cannot be read (a site without the app service) costs only that: a
    // course page then maps to its web page, as for a course the app does
    // not know, and every other address maps as it always does.
    (void)co_await c.model.courses();

    Router router;
    router.setModel(&c.model);
    std::optional<QUrl> external;
    router.setOpenExternal([&external](const QUrl &u) { external = u; });
    // An outside address the app would not hand to the system.
    std::optional<QUrl> refused;
    QObject::connect(&router, &Router::externalRefused, [&refused](const QUrl &u) { refused = u; });
    router.site(url, url);

    json::Writer w;
    w.beginObject();
    if (external) {
        w.key("external");
        w.value(external->toString(QUrl::FullyEncoded));
    } else if (refused) {
        w.key("refused");
        w.value(refused->toString(QUrl::FullyEncoded));
    } else {
        // `site` changes exactly one stack: the current tab's (a push) or the
        // courses tab's (`showCourses`, which also selects that tab).
        // A link that is not a URL at all leads nowhere: the object stays empty.
        const Router::Stack stack = router.stack(router.tab());
        if (router.tab() == Tab::courses && stack.isEmpty()) {
            w.key("route");
            w.beginObject();
            w.key("kind");
            w.value("courses");
            if (const auto category = router.coursesCategory()) {
                w.key("category");
                w.value(*category);
            }
            w.endObject();
        } else if (!stack.isEmpty()) {
            w.key("route");
            json::writeValue(w, stack.last());
        }
    }
    w.endObject();
    co_return Outcome::ok(w.bytes());
}

const Command::Registrar registrar({u"link"_qs, u"link URL"_qs, 1, 1, link});

} // namespace
} // namespace tavelin::cli
