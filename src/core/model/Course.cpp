/*
 * Derives values from the decoded catalogue records: a rounded sale discount, and the curriculum
 * flattened into one list, which nextItem() scans twice, first for open unfinished items, then for
 * any open item.
 */
#include "model/Course.h"

#include <cmath>

namespace tavelin {

std::optional<qint64> Price::discountPercent() const
{
    // Needs both prices, a real reduction and a positive regular price; regular 40 and sale 30
    // give round(25.0) = 25.
    if (!sale || !regular || !(*sale < *regular) || !(*regular > 0))
        return std::nullopt;
    // std::round rounds halves away from zero.
    return qint64(std::round((1.0 - *sale / *regular) * 100.0));
}

QList<CurriculumItem> Course::items() const
{
    QList<CurriculumItem> all;
    if (!curriculum)
        return all;
    for (const Topic &topic : *curriculum)
        all += topic.items;
    return all;
}

std::optional<CurriculumItem> Course::nextItem() const
{
    const QList<CurriculumItem> all = items();
    for (const CurriculumItem &item : all) {
        if (!item.locked() && !item.completed())
            return item;
    }
    for (const CurriculumItem &item : all) {
        if (!item.locked())
            return item;
    }
    return std::nullopt;
}

} // namespace tavelin
