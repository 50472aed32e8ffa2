#pragma once

// With TAVELIN_SHOTS naming a folder, tests save what a window shows there,
// so the states they reach can be looked at. Without it nothing is saved.

#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace tavelin::test {

inline void saveShot(QQuickWindow *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVELIN_SHOTS");
    if (folder.isEmpty() || !window)
        return;
    QTest::qWait(500); // transitions, fades, images
    if (!window->grabWindow().save(folder + u'/' + name + QStringLiteral(".png")))
        qWarning("could not save the shot %s", qPrintable(name));
}

} // namespace tavelin::test
