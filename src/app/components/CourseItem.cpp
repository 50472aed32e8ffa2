#include "components/CourseItem.h"

#include "components/CardRules.h"
#include "text/Format.h"

namespace tavelin::app {

QString CourseItem::category() const
{
    if (!m_course.categories || m_course.categories->isEmpty())
        return {};
    return m_course.categories->first().name;
}

QString CourseItem::hours() const
{
    return Format::hours(m_course.duration);
}

QStringList CourseItem::stars() const
{
    return CardRules::starSymbols(m_course.rating);
}

QString CourseItem::ratingText() const
{
    return m_course.rating ? Format::rating(m_course.rating->average) : QString();
}

QString CourseItem::discount() const
{
    return CardRules::discountBadge(m_course.price);
}

} // namespace tavelin::app
