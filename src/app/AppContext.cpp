/*
 * Builds the context that QML reaches as App and lets C++ objects find it again. The entry calls
 * provide before QML loads, and the singleton factory create then hands out that same object with
 * C++ ownership. of walks an object's parents up to the first one that has a QML engine and asks
 * that engine for its App singleton; LoadCount uses that lookup to add one to the loading count
 * and later give it back. The other methods pass QML's requests on to the link, image, clipboard,
 * contact and language helpers.
 */
#include "AppContext.h"

#include "app/AppModel.h"
#include "quiz/AnswerStore.h"
#include "common/Lang.h"
#include "net/ImageAddress.h"
#include "net/Session.h"
#include "router/Contact.h"
#include "router/ExternalLink.h"
#include "router/Router.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace tavelin::app {

namespace {
// A guarded pointer, so it reads null once the provided context is destroyed; create asserts that
// it is set.
QPointer<AppContext> s_context;
}

// The router adapter is made a child of this object and is deleted with it; the sign-out hook gets
// a store for the default directory and the model's site address.
AppContext::AppContext(AppModel &model, Router &router, bool gallery, QObject *parent)
    : QObject(parent), m_model(model), m_router(new RouterAdapter(router, this)), m_gallery(gallery)
{
    // Answers of quizzes in progress leave the device with their user.
    AnswerStore::forgetOnSignOut(model.session(), AnswerStore(AnswerStore::defaultDirectory(), model.http().siteURL()));
}

AppContext *AppContext::create(QQmlEngine *, QJSEngine *)
{
    // Owned by the entry, which outlives every engine.
    Q_ASSERT(s_context);
    // Without this the engine would take ownership of the returned singleton and could delete it.
    QJSEngine::setObjectOwnership(s_context, QJSEngine::CppOwnership);
    return s_context;
}

void AppContext::provide(AppContext *context)
{
    s_context = context;
}

AppContext *AppContext::of(const QObject *object)
{
    // Objects a screen makes in C++ (its LoadState) belong to the engine of
    // the screen object that QML made.
    for (; object; object = object->parent()) {
        // The nearest ancestor with an engine decides; an object chain with none gives null.
        if (QQmlEngine *engine = qmlEngine(object))
            return of(engine);
    }
    return nullptr;
}

AppContext *AppContext::of(QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    // The type is known once an engine has imported the module.
    static int type = -1;
    // Only a found id is kept: while the module is not yet registered the lookup runs again on
    // each call, and the one static id serves every engine.
    if (type < 0)
        type = qmlTypeId("Tavelin", 1, 0, "App");
    return type < 0 ? nullptr : engine->singletonInstance<AppContext *>(type);
}

void LoadCount::hold(const QObject *owner, bool running)
{
    // Holding is recorded only by m_context being set, so a repeated hold(true) or a release
    // without a hold does nothing; an owner with no context leaves nothing held, and a later
    // hold(true) tries again.
    if (running == bool(m_context))
        return;
    if (running) {
        // The count is given back to this same context later, even if the owner has moved to
        // another engine.
        m_context = AppContext::of(owner);
        if (m_context)
            m_context->beginLoad();
    } else {
        if (m_context)
            m_context->endLoad();
        m_context = nullptr;
    }
}

Session *AppContext::session() const
{
    return &m_model.session();
}

void AppContext::beginLoad()
{
    ++m_loading;
    Q_EMIT loadingChanged();
}

void AppContext::endLoad()
{
    // Clamped so an extra endLoad keeps the count at zero; the signal is emitted even then.
    m_loading = qMax(0, m_loading - 1);
    Q_EMIT loadingChanged();
}

bool AppContext::openExternally(const QUrl &url)
{
    // True only when the way out decides the link is allowed; the opening itself goes through
    // systemOpener.
    return ExternalLink::open(url, &AppContext::systemOpener) == ExternalLink::Decision::allowed;
}

void AppContext::systemOpener(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

std::optional<QUrl> AppContext::linkUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    // Example: "example.org" parses with no scheme and gives nullopt, while "tel:123" keeps its
    // scheme and is returned.
    if (text.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

bool AppContext::openLink(const QString &text)
{
    const std::optional<QUrl> url = linkUrl(text);
    // Short-circuits, so openExternally is never reached for text that makes no URL.
    return url && openExternally(*url);
}

QUrl AppContext::imageUrl(const QString &text) const
{
    return ImageAddress::usable(text);
}

void AppContext::copyText(const QString &text) const
{
    // Without a clipboard the text is dropped silently.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QUrl AppContext::whatsapp(const QString &text) const
{
    return Contact::whatsapp(text);
}

QString AppContext::pick(const QString &arabic, const QString &english) const
{
    return L::pick(arabic, english);
}

} // namespace tavelin::app
