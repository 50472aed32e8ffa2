#pragma once

// The real Main.qml on a real model, router and theme, pointed at a site (the
// demo site or a test server), as the entry builds them. Links the app hands
// to the system are caught and kept instead of opened.

#include "AppContext.h"
#include "app/AppModel.h"
#include "net/SecretStore.h"
#include "router/Router.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QDesktopServices>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QUrl>

#include <functional>
#include <optional>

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

// Receives the URLs the app asks the system to open.
class OpenedLinks : public QObject
{
    Q_OBJECT
public:
    OpenedLinks()
    {
        for (const char *scheme : {"http", "https", "tel", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~OpenedLinks() override
    {
        for (const char *scheme : {"http", "https", "tel", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

struct LiveApp {
    MemorySecretStore store;
    AppModel model;
    Router router;
    app::Theme theme{nullptr};
    app::AppContext context;
    OpenedLinks opened;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    explicit LiveApp(const QString &site, std::optional<Tab> tab = std::nullopt)
        : model(site, store), context(model, router, false)
    {
        router.setOpenExternal([this](const QUrl &url) { opened.open(url); });
        if (tab)
            router.setTab(*tab);
        app::AppContext::provide(&context);
        app::Theme::provide(&theme);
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

    // The first visible item of that name.
    QQuickItem *item(const QString &name) const
    {
        return find([&](QQuickItem *i) { return i->objectName() == name && i->isVisible(); });
    }
    // The first item of that name, shown or not.
    QQuickItem *anyItem(const QString &name) const
    {
        return find([&](QQuickItem *i) { return i->objectName() == name; });
    }
    // Every visible item of that name.
    QList<QQuickItem *> items(const QString &name) const
    {
        return window ? findItems(window->contentItem(),
                                  [&](QQuickItem *i) { return i->objectName() == name && i->isVisible(); })
                      : QList<QQuickItem *>();
    }
    // A screen's backing object, declared inside the screen's root item.
    template <class T>
    T *backing(const QString &screen) const
    {
        QQuickItem *view = item(screen);
        return view ? view->findChild<T *>() : nullptr;
    }

private:
    QQuickItem *find(const std::function<bool(QQuickItem *)> &match) const
    {
        return window ? findItem(window->contentItem(), match) : nullptr;
    }
};

} // namespace tavelin::test
