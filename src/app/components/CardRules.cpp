/*
 * Implements the two card rules that take optional records: the star symbol names drawn from a
 * rating, and the discount badge text picked in the current language from a price.
 */
#include "components/CardRules.h"

#include "common/Lang.h"

namespace tavelin::app {

QStringList CardRules::starSymbols(const std::optional<Rating> &rating)
{
    if (!rating || rating->count <= 0)
        return {};
    QStringList out;
    for (int i = 0; i < 5; ++i) {
        // Each star compares its share of the average; 3.7 gives d = 3.7, 2.7, 1.7, 0.7, -0.3, so
        // three filled, one half and one empty.
        const double d = rating->average - i;
        out << (d >= 0.75 ? u"star.fill"_qs : d >= 0.25 ? u"star.leadinghalf.filled"_qs : u"star"_qs);
    }
    return out;
}

QString CardRules::discountBadge(const std::optional<Price> &price)
{
    if (!price)
        return {};
    const auto n = price->discountPercent();
    // No discount percent means no badge.
    if (!n)
        return {};
    return L::pick(u"خصم "_qs + QString::number(*n) + u"%"_qs, QString::number(*n) + u"% off"_qs);
}

} // namespace tavelin::app
