#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// What a screen reader is given for a text shown with markup (a chat bubble,
// the catalogue's count line, a styled heading): the words without tags,
// entities decoded ("&amp;" reads as "&"), and every line break kept as a
// line break, so the reader pauses where the eye does.
class SpokenText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `styled` is Qt's styled text or a fragment of HTML; a line break is
    // "<br>", a paragraph or a newline character.
    Q_INVOKABLE static QString of(const QString &styled);
};

} // namespace tavelin::app
