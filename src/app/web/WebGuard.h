#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace tavelin::app {

// The gatekeeper of one web view: decides each navigation and each request
// for a new window (core web/NavigationPolicy), hands what leaves the app to
// the app's one way out, and knows whether the user has just touched the
// view (a tap, a click or a key in it within the last few seconds, as a
// browser's own user activation), so that a page cannot send the user to
// another app on its own.
class WebGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The web view it watches input for.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(Surface surface READ surface WRITE setSurface NOTIFY surfaceChanged)

public:
    enum Surface { Browser, Embedded };
    Q_ENUM(Surface)

    // How long a tap or a key counts as the user's gesture.
    static constexpr qint64 gestureMs = 5000;

    explicit WebGuard(QObject *parent = nullptr);
    ~WebGuard() override;

    QQuickItem *view() const;
    void setView(QQuickItem *view);
    Surface surface() const { return m_surface; }
    void setSurface(Surface surface);

    // One navigation of the view: true to let it load; otherwise it is
    // cancelled, and its address handed to the system when the user asked
    // for it in the top frame. `appLoad` marks the app's own loads (the
    // engine's typed navigation, which no page can start).
    Q_INVOKABLE bool navigation(const QUrl &url, bool mainFrame, bool appLoad);
    // A page asks for a new window: true when the browser loads it in its
    // own view; otherwise it left the app or was refused.
    Q_INVOKABLE bool newWindow(const QUrl &url, bool userInitiated);

    bool recentGesture() const;

Q_SIGNALS:
    void viewChanged();
    void surfaceChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickWindow> m_window;
    Surface m_surface = Browser;
    QElapsedTimer m_lastInput;
};

} // namespace tavelin::app
