#pragma once

#include "router/Router.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The router as QML sees it (`App.router`): tabs as indices, routes pushed by
// kind name, stacks handed out as lists of Route values, the category as a
// nullable value. Every call goes straight to the one core Router, which
// speaks only in Routes and Tabs; this object holds no state of its own.
class RouterAdapter : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QVariant coursesCategory READ coursesCategory NOTIFY coursesCategoryChanged)
    // The core router itself, for the screens' C++ objects, which speak in Routes.
    Q_PROPERTY(tavelin::Router *core READ core CONSTANT)

public:
    explicit RouterAdapter(Router &router, QObject *parent = nullptr);

    Router *core() const { return &m_router; }

    int tab() const { return int(m_router.tab()); }
    // Out-of-range indices are ignored.
    void setTab(int index);
    // The category id, or null for every category.
    QVariant coursesCategory() const;

    Q_INVOKABLE QVariantList stackOf(int tab) const;
    // Pushes the route of that kind (`id` for those that carry one); unknown
    // kinds and "web" (which needs pushWeb) are ignored.
    Q_INVOKABLE void pushKind(const QString &kind, qint64 id = 0);
    Q_INVOKABLE void pushWeb(const QString &url, const QString &title, bool signedIn);
    // Cuts a tab's stack down to `depth` routes (a screen's back button, the
    // platform's back gesture); a deeper `depth` changes nothing.
    Q_INVOKABLE void truncate(int tab, int depth);
    // A category id, or null/undefined for every category.
    Q_INVOKABLE void showCategory(const QVariant &category);
    Q_INVOKABLE void back();
    Q_INVOKABLE void afterSignIn();
    Q_INVOKABLE void site(const QString &link, const QString &label);

Q_SIGNALS:
    void tabChanged();
    void pathsChanged(int tab);
    void coursesCategoryChanged();

private:
    static std::optional<Tab> tabAt(int index);

    Router &m_router;
};

} // namespace tavelin::app
