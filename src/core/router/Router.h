#pragma once

#include "router/Route.h"
#include "router/Tab.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace tavelin {

class AppModel;

// Which tab is shown, what is stacked on each tab, and which category the
// catalogue is filtered by; also turns website links into destinations.
// Exactly one exists in the app, created by the entry beside the model; it is
// only touched on the main thread.
//
// It speaks only in Routes and Tabs; QML reaches it through the app's adapter.
class Router : public QObject
{
    Q_OBJECT

public:
    using Stack = QList<Route>;
    // How a link outside the site leaves the app. The app sets it to the
    // platform's URL opener; the core itself never links a GUI module. Only
    // what the app's one way out allows reaches it (router/ExternalLink).
    using OpenExternal = std::function<void(const QUrl &)>;

    explicit Router(QObject *parent = nullptr);
    ~Router() override;

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);

    // The stack of one tab, bottom first; empty when the tab has none.
    Stack stack(Tab tab) const { return m_paths.value(tab); }
    const QHash<Tab, Stack> &paths() const { return m_paths; }
    // Writes a tab's stack back, as the platform's own back action does.
    void setStack(Tab tab, Stack stack);

    std::optional<qint64> coursesCategory() const { return m_coursesCategory; }

    // Non-owning; the model outlives every use because the entry creates it
    // first, but the pointer still guards `site` against a model that is gone.
    void setModel(AppModel *model) { m_model = model; }
    AppModel *model() const { return m_model; }
    void setOpenExternal(OpenExternal open) { m_openExternal = std::move(open); }

    void push(Route route);
    void back();
    void afterSignIn();
    void showCourses(std::optional<qint64> category);
    // Maps a link found in site content or a chat answer to the best in-app
    // destination; links that leave the site go to `OpenExternal`.
    void site(const QString &link, const QString &label);

    // What a link leads to, decided without acting on it.
    struct LinkAction {
        enum class Kind { none, catalogue, push, external };
        Kind kind = Kind::none;
        std::optional<qint64> category; // catalogue: its filter
        Route route;                     // push
        QUrl url;                        // external
        bool operator==(const LinkAction &) const = default;
    };
    // `site`'s mapping of a website link, without acting on it.
    LinkAction mapSite(const QString &link, const QString &label) const;
    // The app's own addresses: tavelin://course/ID, tavelin://lesson/ID,
    // tavelin://quiz/ID, tavelin://article/ID and tavelin://courses with an
    // optional ?category=ID. Anything else in the scheme maps to none, and
    // so does a link in another scheme.
    static LinkAction mapAppLink(const QString &link);
    static constexpr QStringView appScheme = u"tavelin";
    void apply(const LinkAction &action);

    // Opens a link handed to the app from outside (its command line, a
    // second start): the app's own addresses and the site's pages go where
    // `site` would take them, a course page even before the catalogue was
    // loaded (it is fetched first). Anything else is refused: nothing that
    // arrives from outside is passed on to other programs. False when
    // refused.
    QCoro::Task<bool> open(QString link);

Q_SIGNALS:
    // A link outside the site that may not leave the app (a local file, a
    // script, an unknown scheme, an address with credentials): nothing opens.
    void externalRefused(const QUrl &url);
    void tabChanged();
    void pathsChanged(tavelin::Tab tab);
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
