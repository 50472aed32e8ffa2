#pragma once

#include "model/Course.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// What a price block shows, decided once from an optional `Price`: either
// "Free", or the current amount with its currency label, the price for
// buyers outside Egypt and the struck-through regular price when they apply.
class PriceInfo
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool free MEMBER free CONSTANT)
    Q_PROPERTY(QString freeText MEMBER freeText CONSTANT)
    Q_PROPERTY(QString amount MEMBER amount CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(QString intl MEMBER intl CONSTANT)
    Q_PROPERTY(QString intlLabel MEMBER intlLabel CONSTANT)
    Q_PROPERTY(QString struck MEMBER struck CONSTANT)

public:
    bool free = true;
    QString freeText;
    QString amount;    // Format.amount(current)
    QString currency;  // the label after it
    QString intl;      // "$" + amount, empty when there is none
    QString intlLabel; // "outside Egypt"
    QString struck;    // Format.money(regular), empty when not on sale

    static PriceInfo from(const std::optional<Price> &price);

    bool operator==(const PriceInfo &) const = default;
};

} // namespace tavelin::app
