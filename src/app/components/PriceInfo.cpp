/*
 * Turns an optional Price into the strings of a price block, in the current language.
 */
#include "components/PriceInfo.h"

#include "common/Lang.h"
#include "text/Format.h"

namespace tavelin::app {

PriceInfo PriceInfo::from(const std::optional<Price> &price)
{
    PriceInfo info;
    info.freeText = L::pick(u"مجاناً"_qs, u"Free"_qs);
    // A missing price, a free flag or no current amount all leave the block showing the free text.
    if (!price || price->isFree.value_or(false) || !price->current)
        return info;
    info.free = false;
    info.amount = Format::amount(*price->current);
    // An absent currency or EGP gets the local label; any other code is shown as given.
    info.currency = !price->currency || *price->currency == u"EGP" ? L::pick(u"ج.م"_qs, u"EGP"_qs) : *price->currency;
    if (price->intl) {
        info.intl = u"$"_qs + Format::amount(*price->intl);
        info.intlLabel = L::pick(u"لغير المصريين"_qs, u"outside Egypt"_qs);
    }
    // Struck only when the sale is below the regular price: at 2000 against 2500, the 2500 is
    // struck.
    if (price->sale && price->regular && *price->sale < *price->regular)
        info.struck = Format::money(*price->regular, price->currency);
    return info;
}

} // namespace tavelin::app
