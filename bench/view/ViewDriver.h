#pragma once

// What the benchmarks that drive the real views share: the clock, finding an
// item by its object name, waiting for a condition or for the next frame,
// and whether every stack has stopped moving a page in or out.

#include <QCoreApplication>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>

namespace tavelin::bench {

inline qint64 nowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The first visible item of that name under `root` (items made by views and
// repeaters have no QObject parent, so the visual tree is walked).
inline QQuickItem *find(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

// Runs the event loop until `done` holds; false after `ms` without.
inline bool waitFor(const std::function<bool()> &done, int ms = 30'000)
{
    const qint64 until = nowMicros() + qint64(ms) * 1000;
    while (!done()) {
        if (nowMicros() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Waits for the next frame (or `ms`); the time it was swapped, or -1.
inline qint64 nextFrame(QQuickWindow *window, int ms = 2000)
{
    qint64 at = -1;
    QEventLoop loop;
    const auto c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        at = nowMicros();
        loop.quit();
    });
    window->requestUpdate();
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return at;
}

// No StackView under `root` is moving a page in or out.
inline bool stacksSettled(QQuickItem *root)
{
    if (!root)
        return true;
    if (root->inherits("QQuickStackView") && root->property("busy").toBool())
        return false;
    const auto children = root->childItems();
    return std::all_of(children.begin(), children.end(), [](QQuickItem *c) { return stacksSettled(c); });
}

} // namespace tavelin::bench
