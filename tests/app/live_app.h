#pragma once

// The real Main.qml on a real model, router and theme, pointed at a site (the
// demo site or a test server), as the entry builds them. Links the app hands
// to the system are caught and kept instead of opened.
//
// `LiveApp` keeps the token in memory; `BasicLiveApp<Keychain>` in the
// platform's secure store, restoring a stored sign-in first as the entry does.
// The user's helpers (`control`, `tap`, `typeText`) find controls by the
// names a screen reader announces and press them with the mouse and keys.

#include "common/Lang.h"
#include "AppContext.h"
#include "app/AppModel.h"
#include "net/SecretStore.h"
#include "net/Session.h"
#include "router/Router.h"
#include "theme/IconProvider.h"
#include "theme/Theme.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QQmlApplicationEngine>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>

#include <qcoro/qcorotask.h>

namespace tavelin::test {

// Makes the window the active one, for keys and shortcuts. Tests share one
// display with no window manager, so another test's window may take the
// activation: it is asked for again until it holds.
[[nodiscard]] inline bool activate(QWindow *window)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->requestActivate();
        if (QTest::qWaitForWindowActive(window, 2000))
            return true;
    }
    return false;
}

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
    // The app forgets its cached language after its own writes; so here.
    L::forgetStored();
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

// Screen readers see names only once accessibility is on; the platform's
// bridge is left out (nobody listens in a test).
inline void enableAccessibility()
{
    static const bool once = [] {
        QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
        QAccessible::setActive(true);
        return true;
    }();
    Q_UNUSED(once);
}

// What a screen reader announces for the item.
inline QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

inline bool isControl(QQuickItem *item)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    if (!iface)
        return false;
    switch (iface->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

template <class Store> struct BasicLiveApp {
    Store store;
    AppModel model;
    Router router;
    app::Theme theme{nullptr};
    app::AppContext context;
    OpenedLinks opened;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    explicit BasicLiveApp(const QString &site, std::optional<Tab> tab = std::nullopt)
        : model(site, store), context(model, router, false)
    {
        if constexpr (!std::is_same_v<Store, MemorySecretStore>)
            QCoro::waitFor(model.session().restore());
        router.setOpenExternal([this](const QUrl &url) { opened.open(url); });
        if (tab)
            router.setTab(*tab);
        app::AppContext::provide(&context);
        app::Theme::provide(&theme);
        engine.addImportPath(u"qrc:/qt/qml"_qs);
        engine.addImageProvider(u"icon"_qs, new app::IconProvider);
        engine.load(QUrl(u"qrc:/qt/qml/Tavelin/shell/Main.qml"_qs));
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        router.setModel(&model);
    }
    ~BasicLiveApp()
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

    // No stack is moving a page in or out.
    bool settled() const
    {
        return !find([](QQuickItem *i) { return i->inherits("QQuickStackView") && i->property("busy").toBool(); });
    }
    // The first visible control a screen reader announces by that name.
    QQuickItem *control(const QString &name) const
    {
        enableAccessibility();
        return find([&](QQuickItem *i) { return i->isVisible() && isControl(i) && accessibleName(i) == name; });
    }
    // Waits (up to `ms`) for a visible control of that name once the screens
    // have settled.
    QQuickItem *awaitControl(const QString &name, int ms = 10000) const
    {
        QQuickItem *found = nullptr;
        // Null when it never came: the caller says what was missing.
        (void)QTest::qWaitFor([&] { return settled() && (found = control(name)); }, ms);
        return found;
    }
    // Moves a view as a finger would (views that follow the user's
    // scrolling hear of it), never past its ends.
    static void scrollTo(QQuickItem *view, qreal y)
    {
        const qreal first = view->property("originY").toReal() - view->property("topMargin").toReal();
        const qreal last = view->property("originY").toReal() + view->property("contentHeight").toReal()
                           + view->property("bottomMargin").toReal() - view->height();
        y = std::clamp(y, first, std::max(first, last));
        if (y == view->property("contentY").toReal())
            return;
        QMetaObject::invokeMethod(view, "movementStarted");
        view->setProperty("contentY", y);
        QMetaObject::invokeMethod(view, "movementEnded");
    }
    // Scrolls every view that holds the item until the item is in sight.
    void reveal(QQuickItem *target) const
    {
        // Scrolling can recycle the row that holds the item.
        QPointer<QQuickItem> item = target;
        if (!item)
            return;
        for (QQuickItem *p = item->parentItem(); p && item; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            const QRectF r = item->mapRectToItem(p, QRectF(0, 0, item->width(), item->height()));
            // Into the middle: rows still being made near the edges can push
            // it about, and a tap at the edge would land on its neighbour.
            if (r.top() < 16 || r.bottom() > p->height() - 16)
                scrollTo(p, p->property("contentY").toReal() + r.center().y() - p->height() / 2);
        }
        QTest::qWait(50);
    }
    // Waits for the named list, then scrolls it from its top, half a screen
    // at a time, until `find` gives an item (lazy lists make their rows only
    // as they come near).
    QQuickItem *scrollUntil(const QString &listName, const std::function<QQuickItem *()> &find) const
    {
        QQuickItem *list = nullptr;
        if (!QTest::qWaitFor([&] { return settled() && (list = item(listName)); }, 10000))
            return nullptr;
        QTest::qWait(100);
        scrollTo(list, -1e9);
        QQuickItem *found = find();
        for (int step = 0; !found && step < 60; ++step) {
            const qreal before = list->property("contentY").toReal();
            scrollTo(list, before + list->height() / 2);
            QTest::qWait(50);
            found = find();
            if (!found && list->property("contentY").toReal() == before)
                break; // the end
        }
        return found;
    }
    // A finger's tap in the middle of the item, once it is in sight, enabled,
    // and it and the screens have stopped moving (a page still filling in
    // moves what is below). False when it never got there.
    [[nodiscard]] bool tap(QQuickItem *target) const
    {
        // A screen that reloads on coming back may replace the item while
        // it is being watched.
        QPointer<QQuickItem> item = target;
        if (!item || !QTest::qWaitFor([&] { return !item || (item->isEnabled() && settled()); }, 10000) || !item)
            return false;
        const auto centre = [&] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
        const QRectF inside(QPointF(0, 0), window->size());
        bool still = false;
        for (int round = 0; round < 40 && !still; ++round) {
            reveal(item);
            if (!item)
                return false;
            const QPointF before = centre();
            QTest::qWait(100);
            if (!item)
                return false;
            const QPointF after = centre();
            QTest::qWait(100);
            if (!item)
                return false;
            still = centre() == before && after == before && inside.contains(before);
        }
        if (!still) {
            qWarning() << "out of sight:" << item << accessibleName(item) << centre();
            return false;
        }
        QTest::mouseClick(window, Qt::LeftButton, {}, centre().toPoint());
        return true;
    }
    // By name: when the control found is replaced before the tap (its list
    // reloaded), the new one of that name is tapped.
    [[nodiscard]] bool tap(const QString &name) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            QPointer<QQuickItem> item = awaitControl(name);
            if (!item)
                return false;
            if (tap(item))
                return true;
            if (item)
                return false; // there, but never still or enabled
        }
        return false;
    }
    // Types into the focused field, a key at a time (any script).
    void typeText(const QString &text) const
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Taps the field of that name, then types into it.
    [[nodiscard]] bool typeInto(const QString &name, const QString &text) const
    {
        QQuickItem *field = awaitControl(name);
        if (!field) {
            qWarning() << "no field" << name;
            return false;
        }
        if (!tap(field) || !QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000)) {
            qWarning() << "the field did not take the focus:" << field << name << "window active"
                       << window->isActive() << "focus on" << window->activeFocusItem();
            return false;
        }
        typeText(text);
        return true;
    }

private:
    QQuickItem *find(const std::function<bool(QQuickItem *)> &match) const
    {
        return window ? findItem(window->contentItem(), match) : nullptr;
    }
};

using LiveApp = BasicLiveApp<MemorySecretStore>;

} // namespace tavelin::test
