// Where links lead, on arbitrary text: the site's pages and the app's own
// tavelin:// addresses mapped to screens, the one way out of the app for
// everything else, and stored routes read back. The first byte picks which.
//  - A site page opened in the in-app browser is always on the site itself.
//  - An app address opens only a screen with a real id, or the catalogue.
//  - An address let out of the app carries no user name or password, and its
//    form for the log keeps neither them nor the query.

#include "app/AppModel.h"
#include "model/Course.h"
#include "net/SecretStore.h"
#include "router/ExternalLink.h"
#include "router/Router.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrl>

#include <cstddef>
#include <cstdint>

using namespace tavelin;

namespace {

const QString base = QStringLiteral("https://site.example");

struct World {
    MemorySecretStore store;
    AppModel model{base, store};
    Router router;

    World()
    {
        Course course;
        course.id = 77;
        course.title = QStringLiteral("Strength coaching");
        course.link = base + QStringLiteral("/courses/strength-coaching/");
        model.setKnownCourses({course});
        router.setModel(&model);
    }
};

World *world = nullptr;

void checkSite(const QString &link)
{
    const Router::LinkAction action = world->router.mapSite(link, QStringLiteral("label"));
    if (action.kind == Router::LinkAction::Kind::push && action.route.kind() == Route::Kind::web) {
        const QUrl url(action.route.url());
        if (url.scheme() != u"https" || url.host() != u"site.example" || !url.userInfo().isEmpty())
            __builtin_trap();
    }
    if (action.kind == Router::LinkAction::Kind::external && (!action.url.isValid() || action.url.scheme().isEmpty()))
        __builtin_trap();
}

void checkAppLink(const QString &link)
{
    const Router::LinkAction action = Router::mapAppLink(link);
    switch (action.kind) {
    case Router::LinkAction::Kind::none:
        break;
    case Router::LinkAction::Kind::catalogue:
        if (action.category && *action.category <= 0)
            __builtin_trap();
        break;
    case Router::LinkAction::Kind::push:
        if (!Route::hasId(action.route.kind()) || action.route.id() <= 0)
            __builtin_trap();
        break;
    case Router::LinkAction::Kind::external:
        __builtin_trap(); // the app's own addresses never leave it
    }
}

void checkExternal(const QString &link)
{
    const QUrl url(link);
    const QString logged = ExternalLink::forLog(url);
    const QUrl loggedUrl(logged);
    if (!loggedUrl.userInfo().isEmpty() || loggedUrl.hasQuery())
        __builtin_trap();
    if (ExternalLink::decide(url) == ExternalLink::Decision::allowed) {
        if (!url.userInfo().isEmpty() || url.isRelative())
            __builtin_trap();
        const QString scheme = url.scheme().toLower();
        if ((scheme == u"http" || scheme == u"https") && url.host().isEmpty())
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The model keeps preferences; nothing here touches the user's own.
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication app(*argc, *argv);
    world = new World;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QString text = QString::fromUtf8(rest);
    switch (data[0] % 4) {
    case 0:
        checkSite(text);
        break;
    case 1:
        checkAppLink(text);
        break;
    case 2:
        checkExternal(text);
        break;
    case 3:
        if (const auto route = Route::fromJson(rest))
            (void)route->kindName();
        break;
    }
    return 0;
}
