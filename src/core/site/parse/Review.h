#pragma once

#include "json/Fields.h"

#include <QString>
#include <QUuid>

namespace tavelin {

// One student review from the testimonials page.
struct Review {
    QUuid id;       // made fresh for each extracted review; not stable between fetches
    qint64 stars = 5; // as written on the page, not clamped
    QString text;   // never empty in a result
    QString name;
    QString course;

    bool operator==(const Review &) const = default;
    static constexpr auto fields()
    {
        using json::field;
        return std::tuple{field("id", &Review::id), field("stars", &Review::stars), field("text", &Review::text),
                          field("name", &Review::name), field("course", &Review::course)};
    }
};

} // namespace tavelin
