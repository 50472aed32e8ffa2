#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The two type families: Cairo for headings, labels, buttons and numbers,
// Tajawal for running text. Weights are named as the designs name them and
// each resolves to one face of the bundled font files.
class AppFont : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Capitalised: QML reaches an enum key through its type only when the
    // key starts with an upper-case letter.
    enum Weight { UltraLight, Thin, Light, Regular, Medium, SemiBold, Bold, Heavy, Black };
    Q_ENUM(Weight)

    using QObject::QObject;

    // The face name ("Cairo-SemiBold", "Tajawal-Regular", ...).
    static QString headFace(Weight weight);
    static QString bodyFace(Weight weight);
    // The font for a face name at a size in points (device-independent pixels).
    static QFont font(const QString &face, qreal size);

    Q_INVOKABLE QFont head(qreal size, int weight = Bold) const { return font(headFace(Weight(weight)), size); }
    Q_INVOKABLE QFont body(qreal size, int weight = Regular) const { return font(bodyFace(Weight(weight)), size); }

    // Registers the bundled font files; false when one failed to load.
    static bool loadBundledFonts();
};

} // namespace tavelin::app
