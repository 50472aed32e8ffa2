#pragma once

#include "common/Lang.h"
#include "text/LinkLabel.h"
#include "text/TextDirection.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// How the views show text that comes from the site. Such text is always
// plain text (the views set Text.PlainText: only HTMLText renders markup),
// and `SiteText.shown(s)` is what a plain-text view is given: every
// paragraph then reads in its own direction (TextDirection), while the view
// aligns it to the app's leading edge.
class SiteText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString shown(const QString &text) { return TextDirection::forDisplay(text); }
    // The direction of a text as a whole; text without letters reads in the
    // app's direction.
    Q_INVOKABLE static bool rightToLeft(const QString &text)
    {
        return TextDirection::rightToLeft(text, L::isRightToLeft());
    }
    // The invisible mark `shown` puts before a one-paragraph text (empty when
    // it needs none), for a view that builds styled text from it.
    Q_INVOKABLE static QString leadingMark(const QString &text)
    {
        const QString shown = TextDirection::forDisplay(text);
        return shown.size() > text.size() && shown.endsWith(text) ? shown.left(shown.size() - text.size()) : QString();
    }
    // A link's label, shown beside an arrow the app draws itself.
    Q_INVOKABLE static QString linkLabel(const QString &label)
    {
        return TextDirection::forDisplay(LinkLabel::withoutArrows(label));
    }
};

} // namespace tavelin::app
