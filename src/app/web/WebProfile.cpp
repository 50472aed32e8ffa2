#include "web/WebProfile.h"

#include "AppContext.h"
#include "net/Session.h"
#include "shell/PrivateLibrary.h"
#include "web/WebRules.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QQmlEngine>

QT_BEGIN_NAMESPACE
// What AA_ShareOpenGLContexts makes at start-up, set later (Qt Gui exports
// it for the modules that do the same; it is not in the public headers).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace tavelin::app {

namespace {
// The web engine draws with OpenGL contexts shared between threads, which
// must be asked for before the application object exists (the engine's own
// initialize() does only this). Set here, where every program that can show
// a web view passes, since the engine itself is loaded later.
void shareOpenGLContexts()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareOpenGLContexts)
} // namespace

WebProfile::WebProfile(QQmlEngine *engine) : m_engine(engine) {}

WebProfile::~WebProfile() = default;

WebProfile *WebProfile::create(QQmlEngine *engine, QJSEngine *)
{
    // Owned by the engine, which destroys its views before its singletons.
    return new WebProfile(engine);
}

QObject *WebProfile::profile()
{
    if (m_profile)
        return m_profile;
    QLibrary engine(privateLibrary(u"tavelin-webengine"_qs));
    using Make = QObject *(*)(QObject *);
    using Clear = void (*)(QObject *);
    const auto make = reinterpret_cast<Make>(engine.resolve("tavelinMakeWebProfile"));
    m_clearCookies = reinterpret_cast<Clear>(engine.resolve("tavelinForgetWebSession"));
    if (!make || !m_clearCookies) {
        qWarning("tavelin: the web engine could not be loaded: %s", qPrintable(engine.errorString()));
        return nullptr;
    }
    // Off the record: nothing written to disk.
    m_profile = make(this);
    m_profile->setProperty("httpUserAgent",
                           WebRules::userAgent(m_profile->property("httpUserAgent").toString()));
    AppContext *context = AppContext::of(m_engine);
    if (context && !m_session) {
        m_session = context->session();
        m_signedIn = m_session->signedIn();
        connect(m_session, &Session::userChanged, this, &WebProfile::sessionChanged);
    }
    return m_profile;
}

QString WebProfile::view(const QString &file)
{
    if (!QOpenGLContext::globalShareContext()) {
        // Lives as long as the application, as the one made at start-up would.
        auto *context = new QOpenGLContext(QCoreApplication::instance());
        if (!context->create())
            qWarning("tavelin: no OpenGL context for the web engine");
        qt_gl_set_global_share_context(context);
    }
    return file;
}

void WebProfile::sessionChanged()
{
    const bool signedIn = m_session && m_session->signedIn();
    if (m_signedIn && !signedIn && m_profile) {
        // Signed out: the site's cookies and the cached signed-in pages go
        // now. Pages' web storage cannot be emptied in place, so the views
        // made from now on get a new profile; this one stays (a child) for
        // the views still showing.
        m_clearCookies(m_profile);
        m_profile = nullptr;
    }
    m_signedIn = signedIn;
}

} // namespace tavelin::app
