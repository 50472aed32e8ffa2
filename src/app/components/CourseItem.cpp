/*
 * Derives the course card's texts from the shared record, handing star and badge choices to
 * CardRules and number formatting to Format.
 */
#include "components/CourseItem.h"

#include "components/CardRules.h"
#include "text/Format.h"

namespace tavelin::app {

std::shared_ptr<const Course> CourseItem::empty()
{
    // A single empty record, built on the first call and shared by every default item, so course()
    // always has something to read.
    static const std::shared_ptr<const Course> none = std::make_shared<const Course>();
    return none;
}

QString CourseItem::category() const
{
    // Only the first category is shown; an absent or empty list gives empty text.
    if (!course().categories || course().categories->isEmpty())
        return {};
    return course().categories->first().name;
}

QString CourseItem::hours() const
{
    return Format::hours(course().duration);
}

QStringList CourseItem::stars() const
{
    return CardRules::starSymbols(course().rating);
}

QString CourseItem::ratingText() const
{
    return course().rating ? Format::rating(course().rating->average) : QString();
}

QString CourseItem::discount() const
{
    return CardRules::discountBadge(course().price);
}

} // namespace tavelin::app
