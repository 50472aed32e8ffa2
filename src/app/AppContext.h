#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

#include "app/AppModel.h"
#include "net/Session.h"
#include "RouterAdapter.h"

namespace tavelin::app {

// What every screen reaches: the one model, its session and the one router,
// made by the entry before QML loads. QML sees it as the singleton `App`.
class AppContext : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(tavelin::AppModel *model READ model CONSTANT)
    Q_PROPERTY(tavelin::Session *session READ session CONSTANT)
    Q_PROPERTY(tavelin::app::RouterAdapter *router READ router CONSTANT)
    Q_PROPERTY(bool gallery READ gallery CONSTANT)
    Q_PROPERTY(int loading READ loading NOTIFY loadingChanged)

public:
    AppContext(AppModel &model, Router &router, bool gallery, QObject *parent = nullptr);

    // The singleton's factory hands QML the context the entry provided.
    static AppContext *create(QQmlEngine *, QJSEngine *);
    static void provide(AppContext *context);
    // The context of the engine that made `object` (or the nearest of its
    // parents that QML made): null outside QML, as in tests of the rules.
    static AppContext *of(const QObject *object);
    static AppContext *of(QQmlEngine *engine);

    AppModel *model() const { return &m_model; }
    Session *session() const;
    RouterAdapter *router() const { return m_router; }
    bool gallery() const { return m_gallery; }

    // How many loads and image downloads are running; the screenshot waits
    // for zero.
    int loading() const { return m_loading; }
    void beginLoad();
    void endLoad();

    // Leaves the app: the system browser or the app that owns the link,
    // through the app's one way out (router/ExternalLink), which refuses
    // anything but web, mail, telephone, text-message and WhatsApp links.
    // False when refused.
    Q_INVOKABLE static bool openExternally(const QUrl &url);
    // The system's URL handler itself, for the way out to call; nothing else
    // calls it.
    static void systemOpener(const QUrl &url);
    // The URL a text makes, when it makes one the system can open: valid and
    // with a scheme ("https:", "tel:", "mailto:", ...).
    static std::optional<QUrl> linkUrl(const QString &text);
    // Opens the text's URL outside the app; a text that is not one, or that
    // the way out refuses, does nothing (false).
    Q_INVOKABLE static bool openLink(const QString &text);
    // The address a picture named by the site loads from: empty unless it
    // is an http or https address (net/ImageAddress).
    Q_INVOKABLE QUrl imageUrl(const QString &text) const;
    // Puts text on the system clipboard (sharing where there is no share sheet).
    Q_INVOKABLE void copyText(const QString &text) const;
    // The home tab put the site's own sections (not the built-in home) in
    // its column; the start-up measurement waits for the frame after this.
    void announceHomeSections() { Q_EMIT homeSectionsShown(); }

    // The institute's WhatsApp chat with `text` typed in.
    Q_INVOKABLE QUrl whatsapp(const QString &text) const;
    Q_INVOKABLE QString pick(const QString &arabic, const QString &english) const;

Q_SIGNALS:
    void loadingChanged();
    void homeSectionsShown();

private:
    AppModel &m_model;
    RouterAdapter *m_router; // child
    bool m_gallery = false;
    int m_loading = 0;
};

// One count in the `loading` of the App that `owner`'s engine sees, held
// while `hold(owner, true)` and given back by `hold(owner, false)` or the
// holder's end. The count stays with the context that took it, even when
// the owner's engine is going away.
class LoadCount
{
public:
    LoadCount() = default;
    LoadCount(const LoadCount &) = delete;
    LoadCount &operator=(const LoadCount &) = delete;
    ~LoadCount() { hold(nullptr, false); }

    void hold(const QObject *owner, bool running);

private:
    QPointer<AppContext> m_context;
};

} // namespace tavelin::app
