#pragma once

// The whole app as the entry builds it (model, router, theme, the real
// Main.qml), pointed at a site, for the screens' tests against the demo
// site. The secure store is the in-memory one: these tests are not about it.

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/SecretStore.h"
#include "router/Router.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

#include <functional>

namespace tavelin::test {

inline void setPreferences(std::optional<QString> theme, std::optional<QString> lang)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, u"tavelininstitute"_qs, u"app"_qs);
    s.remove(u"theme"_qs);
    s.remove(u"lang"_qs);
    if (theme)
        s.setValue(u"theme"_qs, *theme);
    if (lang)
        s.setValue(u"lang"_qs, *lang);
    s.sync();
}

// Items made by Repeaters and views have no QObject parent: walk the
// visual tree.
inline QQuickItem *findItem(QQuickItem *root, const std::function<bool(QQuickItem *)> &match)
{
    if (!root)
        return nullptr;
    if (match(root))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, match))
            return found;
    }
    return nullptr;
}

inline QList<QQuickItem *> findItems(QQuickItem *root, const std::function<bool(QQuickItem *)> &match)
{
    QList<QQuickItem *> out;
    if (!root)
        return out;
    if (match(root))
        out.append(root);
    for (QQuickItem *child : root->childItems())
        out += findItems(child, match);
    return out;
}

struct LiveApp {
    MemorySecretStore store;
    AppModel model;
    Router router;
    app::Theme theme{nullptr};
    app::AppContext context{model, router, false};
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    LiveApp(const QString &site, std::optional<Tab> tab = std::nullopt) : model(site, store)
    {
        app::AppContext::provide(&context);
        app::Theme::provide(&theme);
        router.setOpenExternal([this](const QUrl &url) { opened.append(url); });
        if (tab)
            router.setTab(*tab);
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        engine.addImageProvider(u"icon"_qs, new app::IconProvider);
        engine.load(QUrl(u"qrc:/qt/qml/Tavelin/qml/Main.qml"_qs));
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        router.setModel(&model);
    }
    ~LiveApp()
    {
        app::AppContext::provide(nullptr);
        app::Theme::provide(nullptr);
    }

    QQuickItem *item(const QString &name) const
    {
        return window ? findItem(window->contentItem(), [&](QQuickItem *i) { return i->objectName() == name; }) : nullptr;
    }
    QList<QQuickItem *> items(const QString &name) const
    {
        return window ? findItems(window->contentItem(), [&](QQuickItem *i) { return i->objectName() == name && i->isVisible(); })
                      : QList<QQuickItem *>();
    }

    QList<QUrl> opened; // links handed to the system
};

} // namespace tavelin::test
