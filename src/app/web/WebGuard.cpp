/*
 * Watches a web view's window for user input and answers the view's navigation and new-window
 * requests through NavigationPolicy. An event filter on the view's current window records when the
 * user last pressed, touched or typed on the view. A navigation passes whether that happened
 * within gestureMs, and the policy's answer is carried out: load in the view, hand the address to
 * the system opener, or refuse and log it. The filter follows the view from window to window
 * through windowChanged.
 */
#include "web/WebGuard.h"

#include "AppContext.h"
#include "router/ExternalLink.h"
#include "web/NavigationPolicy.h"

#include <QEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

namespace tavelin::app {

namespace {
NavigationPolicy::Surface policySurface(WebGuard::Surface surface)
{
    // Any value other than Embedded is treated as the browser surface.
    return surface == WebGuard::Embedded ? NavigationPolicy::Surface::embedded : NavigationPolicy::Surface::browser;
}

void handOut(const QUrl &url)
{
    ExternalLink::open(url, &AppContext::systemOpener);
}
} // namespace

WebGuard::WebGuard(QObject *parent) : QObject(parent) {}

WebGuard::~WebGuard()
{
    // Only the current window carries the filter, because watchWindow removes it from each earlier
    // one.
    if (m_window)
        m_window->removeEventFilter(this);
}

QQuickItem *WebGuard::view() const
{
    return m_view;
}

void WebGuard::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    // Drops the old view's windowChanged connection, so that view no longer moves the filter.
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (m_view)
        connect(m_view, &QQuickItem::windowChanged, this, &WebGuard::watchWindow);
    // Also runs for a null view, which removes the filter from the old window.
    watchWindow();
    Q_EMIT viewChanged();
}

void WebGuard::setSurface(Surface surface)
{
    if (m_surface == surface)
        return;
    m_surface = surface;
    Q_EMIT surfaceChanged();
}

void WebGuard::watchWindow()
{
    QQuickWindow *window = m_view ? m_view->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool WebGuard::eventFilter(QObject *watched, QEvent *event)
{
    // The window's input, before it reaches the view: a press or a release
    // on the view, or a key while the view has the focus.
    if (watched == m_window && m_view && m_view->isVisible()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd: {
            // All four event types are pointer events, so the cast holds. A single point inside
            // the view is enough; with two fingers, one on the view counts.
            const auto *pointer = static_cast<QPointerEvent *>(event);
            for (const QEventPoint &point : pointer->points()) {
                // Scene coordinates are mapped into the item's own coordinates before contains
                // tests them.
                if (m_view->contains(m_view->mapFromScene(point.scenePosition())))
                    m_lastInput.start();
            }
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (m_view->hasActiveFocus())
                m_lastInput.start();
            break;
        default:
            break;
        }
    }
    // The input is never consumed, so the view still receives it.
    return QObject::eventFilter(watched, event);
}

bool WebGuard::recentGesture() const
{
    // Before any input the timer is invalid, so there is no gesture; otherwise only input newer
    // than gestureMs counts.
    return m_lastInput.isValid() && m_lastInput.elapsed() < gestureMs;
}

namespace {
// Carries out the policy's answer: true when the view itself goes on.
bool carryOut(NavigationPolicy::Action action, const QUrl &url, const char *refused)
{
    switch (action) {
    case NavigationPolicy::Action::load:
        return true;
    case NavigationPolicy::Action::handOut:
        handOut(url);
        return false;
    case NavigationPolicy::Action::refuse:
        qDebug("tavelin: a web view refused %s %s", refused, qPrintable(ExternalLink::forLog(url)));
        return false;
    }
    // Reached only by a value outside the enumeration, which is then treated as refused without a
    // log line.
    return false;
}
} // namespace

bool WebGuard::navigation(const QUrl &url, bool mainFrame, bool appLoad)
{
    const NavigationPolicy::Navigation navigation{url, recentGesture(), mainFrame, appLoad};
    // The last argument completes the log line as "refused to go to <address>".
    return carryOut(NavigationPolicy::decide(policySurface(m_surface), navigation), url, "to go to");
}

bool WebGuard::newWindow(const QUrl &url, bool userInitiated)
{
    // Whether the window was opened by the user comes from the caller here, not from the input
    // clock.
    return carryOut(NavigationPolicy::newWindow(policySurface(m_surface), url, userInitiated), url, "a window for");
}

} // namespace tavelin::app
