#pragma once

#include "model/Course.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// The decisions the shared cards make from their records, kept out of QML
// so they can be pinned by tests: which stars to draw, how far a progress
// bar fills, the discount badge's text.
class CardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Five symbol names, or none when there is nothing rated yet.
    static QStringList starSymbols(const std::optional<Rating> &rating);
    Q_INVOKABLE QStringList stars(double average, qint64 count) const
    {
        return starSymbols(Rating{average, count});
    }

    // The filled part of a progress bar, 0 to 1.
    Q_INVOKABLE static double progressFraction(qint64 percent) { return double(std::clamp<qint64>(percent, 0, 100)) / 100; }
    // The number of stars of a review card, 0 to 5.
    Q_INVOKABLE static int reviewStars(int stars) { return std::clamp(stars, 0, 5); }

    // "خصم 20%" / "20% off", empty when the price gives no discount.
    static QString discountBadge(const std::optional<Price> &price);
};

} // namespace tavelin::app
