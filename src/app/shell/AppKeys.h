#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The window's shortcuts that reach into a screen: Ctrl+F asks the catalogue
// to focus its search (which may not exist yet: the request waits for it),
// F5 asks the loads on screen to run again. The window itself handles the
// ones that only move (back, the tabs). `help` lists them all for the More
// screen, in the language of the moment.
class AppKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppKeys(QObject *parent = nullptr);

    Q_INVOKABLE void find();
    // Whether a search was asked for and not yet taken; takes it.
    Q_INVOKABLE bool takeFind();
    Q_INVOKABLE void reload();

    // {keys, action} rows, keys as they are pressed (left to right).
    Q_INVOKABLE static QVariantList help();

Q_SIGNALS:
    void findRequested();
    void reloadRequested();

private:
    bool m_findPending = false;
};

} // namespace tavelin::app
