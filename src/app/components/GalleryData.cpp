/*
 * Supplies fixed sample data for the component gallery. The helper sample fills a Course with one
 * category, a fixed duration, a rating, a price and optional progress. courses wraps three of them
 * in CourseItem so the cards show distinct states. The constructor gives three LoadState objects
 * fixed behaviours. price builds a PriceInfo from plain numbers passed in from QML.
 */
#include "components/GalleryData.h"

#include "components/CourseItem.h"
#include "common/Lang.h"

namespace tavelin::app {

namespace {

Course sample(qint64 id, QString title, double rating, qint64 count, std::optional<double> regular,
              std::optional<double> sale, bool enrolled, std::optional<qint64> percent)
{
    Course c;
    c.id = id;
    c.title = std::move(title);
    c.link = u"https://example.invalid/courses/"_qs + QString::number(id);
    c.excerpt = L::pick(u"تصميم البرامج والاختبارات وتقسيم الموسم للرياضات الجماعية، مع دراسات حالة."_qs,
                        u"Programme design, testing and periodisation for team sports, with case studies."_qs);
    c.categories = QList<Category>{{1, L::pick(u"الإعداد البدني"_qs, u"Physical preparation"_qs), std::nullopt}};
    c.duration = Duration{12, 30};
    c.rating = Rating{rating, count};
    Price p;
    // A missing regular price makes the course free; current is the sale price when there is one,
    // else the regular one. For 2500 on sale at 2000, current is 2000 and intl is 100.
    p.isFree = !regular;
    p.regular = regular;
    p.sale = sale;
    p.current = sale ? sale : regular;
    p.intl = regular ? std::optional<double>(*regular / 25) : std::nullopt;
    c.price = p;
    c.isEnrolled = enrolled;
    if (percent)
        c.progress = Progress{*percent, std::nullopt, std::nullopt, *percent >= 100};
    return c;
}

} // namespace

GalleryData::GalleryData(QObject *parent)
    : QObject(parent), m_loading(new LoadState(this)), m_failed(new LoadState(this)), m_ready(new LoadState(this))
{
    // `loading` has no load at all, so it stays on the spinner.
    m_failed->setLoad([]() -> QCoro::Task<Result<QVariant>> {
        // Always fails, so this state shows the error panel.
        co_return ApiError::network(u"offline"_qs);
    });
    // Always succeeds, so this state moves to Ready with a value.
    m_ready->setLoad([]() -> QCoro::Task<Result<QVariant>> { co_return QVariant(u"ready"_qs); });
}

QVariantList GalleryData::courses() const
{
    // The three samples are a discounted course not enrolled, a free one with no ratings (count 0,
    // so no stars), and an enrolled one at 40% with no sale.
    return {
        QVariant::fromValue(CourseItem(sample(1, L::pick(u"مدرب الإعداد البدني"_qs, u"Strength and conditioning coach"_qs), 3.7, 42, 2500, 2000, false, {}))),
        QVariant::fromValue(CourseItem(sample(2, L::pick(u"إصابات الملاعب: الإسعاف الأول"_qs, u"Sports injuries: first response"_qs), 0, 0, {}, {}, false, {}))),
        QVariant::fromValue(CourseItem(sample(3, L::pick(u"لياقة كرة القدم"_qs, u"Football fitness"_qs), 4.8, 9, 1500, {}, true, 40))),
    };
}

QVariant GalleryData::price(bool free, double current, double regular, double sale, double intl,
                            const QString &currency) const
{
    Price p;
    p.isFree = free;
    // A value of zero or less leaves the field unset.
    if (current > 0)
        p.current = current;
    if (regular > 0)
        p.regular = regular;
    if (sale > 0)
        p.sale = sale;
    if (intl > 0)
        p.intl = intl;
    // An empty currency stays unset, so PriceInfo uses its default label.
    if (!currency.isEmpty())
        p.currency = currency;
    return QVariant::fromValue(PriceInfo::from(p));
}

} // namespace tavelin::app
