#pragma once

#include "router/Route.h"
#include "router/Tab.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

namespace tavelin {

class AppModel;

// Which tab is shown, what is stacked on each tab, and which category the
// catalogue is filtered by; also turns website links into destinations.
// Exactly one exists in the app, created by the entry beside the model; it is
// only touched on the main thread.
class Router : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int tab READ tabIndex WRITE setTabIndex NOTIFY tabChanged)
    Q_PROPERTY(QVariant coursesCategory READ coursesCategoryValue NOTIFY coursesCategoryChanged)

public:
    using Stack = QList<Route>;
    // How a link outside the site leaves the app. The app sets it to the
    // platform's URL opener; the core itself never links a GUI module.
    using OpenExternal = std::function<void(const QUrl &)>;

    explicit Router(QObject *parent = nullptr);

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    int tabIndex() const { return int(m_tab); }
    void setTabIndex(int index);

    // The stack of one tab, bottom first; empty when the tab has none.
    Stack stack(Tab tab) const { return m_paths.value(tab); }
    const QHash<Tab, Stack> &paths() const { return m_paths; }
    // Writes a tab's stack back, as the platform's own back action does.
    void setStack(Tab tab, Stack stack);

    std::optional<qint64> coursesCategory() const { return m_coursesCategory; }
    QVariant coursesCategoryValue() const;

    // Non-owning; the model outlives every use because the entry creates it
    // first, but the pointer still guards `site` against a model that is gone.
    void setModel(AppModel *model) { m_model = model; }
    AppModel *model() const { return m_model; }
    void setOpenExternal(OpenExternal open) { m_openExternal = std::move(open); }

    void push(Route route);
    Q_INVOKABLE void back();
    Q_INVOKABLE void afterSignIn();
    void showCourses(std::optional<qint64> category);
    // Maps a link found in site content or a chat answer to the best in-app
    // destination; links that leave the site go to `OpenExternal`.
    Q_INVOKABLE void site(const QString &link, const QString &label);

    // QML's side of the same operations.
    Q_INVOKABLE QVariantList stackOf(int tab) const;
    Q_INVOKABLE void pushKind(const QString &kind, qint64 id = 0);
    Q_INVOKABLE void pushWeb(const QString &url, const QString &title, bool signedIn);
    // Cuts a tab's stack down to `depth` routes (the platform's back gesture).
    Q_INVOKABLE void truncate(int tab, int depth);
    Q_INVOKABLE void showCategory(const QVariant &category);

Q_SIGNALS:
    void tabChanged();
    void pathsChanged(int tab);
    void coursesCategoryChanged();

private:
    void changeStack(Tab tab, Stack stack);

    Tab m_tab = Tab::home;
    QHash<Tab, Stack> m_paths;
    std::optional<qint64> m_coursesCategory;
    QPointer<AppModel> m_model;
    OpenExternal m_openExternal;
};

} // namespace tavelin
