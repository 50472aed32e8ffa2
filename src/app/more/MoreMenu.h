#pragma once

#include "app/AppModel.h"
#include "common/Lang.h"
#include "router/Route.h"
#include "router/Router.h"
#include "theme/Theme.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin {
class Session;
}

namespace tavelin::app {

// The More tab's directory: its sections and rows, what each row does, the
// settings' details, the profile card's account and the version line. The
// rows are built in the language of the moment; a change of language builds
// the screen (and this) again.
class MoreMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The app model (the profile card's account, the site's pages) and the
    // router the rows push screens on; a row does nothing before both are set.
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(tavelin::Router *router READ router WRITE setRouter NOTIFY routerChanged)
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY profileChanged)
    Q_PROPERTY(QString name READ name NOTIFY profileChanged)
    Q_PROPERTY(QString email READ email NOTIFY profileChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY profileChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    struct Row {
        QString id;
        QString icon;
        QString title;
        QString detail; // read left to right (numbers, addresses); may be empty
        bool operator==(const Row &) const = default;
    };
    struct Section {
        QString title;
        QList<Row> rows;
        bool operator==(const Section &) const = default;
    };
    // What a row does: push a native screen, open a site page in the in-app
    // web view, hand a link to the system, sign out, or (the two settings)
    // open its menu.
    struct Action {
        enum Kind { push, web, open, signOut, menu };
        Kind kind = push;
        Route route;    // push and web
        QString link;   // open
        bool operator==(const Action &) const = default;
    };

    explicit MoreMenu(QObject *parent = nullptr);

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    Router *router() const { return m_router; }
    void setRouter(Router *router);

    static QList<Section> table();
    static std::optional<Action> actionFor(const QString &rowId, Lang lang, const QString &siteURL);

    // The settings rows' details.
    Q_INVOKABLE static QString languageDetail(const QString &lang);
    Q_INVOKABLE static QString appearanceDetail(const QString &theme);
    // The menus' entries, in order: {label, value}.
    Q_INVOKABLE static QVariantList languageChoices();
    Q_INVOKABLE static QVariantList appearanceChoices();

    static QString versionLine(const QString &version);

    QVariantList sections() const;
    bool signedIn() const;
    QString name() const;
    QString email() const;
    QString avatar() const;
    QString version() const;

    // Runs the row's action.
    Q_INVOKABLE void activate(const QString &rowId);
    // Writes a setting ("lang" or "theme") once control is back in the event
    // loop: a new language rebuilds the screen whose menu asked for it.
    Q_INVOKABLE void choose(tavelin::app::Theme *theme, const QString &key, const QString &value);
    // Signs out; the task outlives the screen, and the card follows the
    // session as soon as it has no user.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void appChanged();
    void routerChanged();
    void profileChanged();

private:
    QPointer<AppModel> m_app;
    QPointer<Router> m_router;
    QPointer<Session> m_session;
};

} // namespace tavelin::app
