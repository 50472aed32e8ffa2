/*
 * Declares the course catalogue records as aggregates whose static fields() returns a tuple of key
 * and member pairs; json::writeValue walks that tuple to emit members in tuple order and skips
 * optionals that hold nothing. Members of plain types are always written, so their defaults (0, an
 * empty string, false) appear, while optional members tell absent apart from zero. Course nests
 * all the other records, and its items() and nextItem() flatten the curriculum of Topic and
 * CurriculumItem. Every record defaults operator==, so whole records, nested lists included,
 * compare member by member.
 */
#pragma once

// The catalogue records: what the app namespace says about courses. Plain
// values, decoded only from replies (the app never sends or stores them).

#include "json/Fields.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavelin {

using json::field;

// count is optional, so a written Category leaves it out when unset instead of showing 0, unlike
// id, which is always written.
struct Category {
    qint64 id = 0;
    QString name;
    std::optional<qint64> count;

    bool operator==(const Category &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Category::id), field("name", &Category::name), field("count", &Category::count)};
    }
};

// Hours and minutes are separate optionals, so either can be present without the other.
struct Duration {
    std::optional<qint64> hours;
    std::optional<qint64> minutes;

    bool operator==(const Duration &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("hours", &Duration::hours), field("minutes", &Duration::minutes)};
    }
};

struct Counts {
    std::optional<qint64> lessons;
    std::optional<qint64> quizzes;
    std::optional<qint64> assignments;

    bool operator==(const Counts &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("lessons", &Counts::lessons), field("quizzes", &Counts::quizzes),
                          field("assignments", &Counts::assignments)};
    }
};

// Both members are plain, so a present Rating always carries an average and a count; a missing
// rating is expressed by Course::rating being empty.
struct Rating {
    double average = 0;
    qint64 count = 0;

    bool operator==(const Rating &) const = default;
    static constexpr auto fields() { return std::tuple{field("average", &Rating::average), field("count", &Rating::count)}; }
};

// All prices are optional doubles; discountPercent() reads only regular and sale, so current, intl
// and intlOld never affect it.
struct Price {
    std::optional<bool> isFree;
    std::optional<qint64> productId;
    std::optional<double> regular;
    std::optional<double> sale;
    std::optional<double> current;
    std::optional<QString> currency;
    std::optional<QString> buyUrl;
    std::optional<double> intl;
    std::optional<double> intlOld;

    // The percentage saved by the sale price, when there is a real reduction.
    std::optional<qint64> discountPercent() const;

    bool operator==(const Price &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("isFree", &Price::isFree),   field("productId", &Price::productId),
                          field("regular", &Price::regular), field("sale", &Price::sale),
                          field("current", &Price::current), field("currency", &Price::currency),
                          field("buyUrl", &Price::buyUrl),   field("intl", &Price::intl),
                          field("intlOld", &Price::intlOld)};
    }
};

// percent and isCompleted are always written, completedItems and totalItems only when set.
struct Progress {
    qint64 percent = 0;
    std::optional<qint64> completedItems;
    std::optional<qint64> totalItems;
    bool isCompleted = false;

    bool operator==(const Progress &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("percent", &Progress::percent), field("completedItems", &Progress::completedItems),
                          field("totalItems", &Progress::totalItems), field("isCompleted", &Progress::isCompleted)};
    }
};

struct Person {
    qint64 id = 0;
    QString name;
    std::optional<QString> title;
    // title and avatar are optional; id and name are always written.
    std::optional<QString> avatar;

    bool operator==(const Person &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Person::id), field("name", &Person::name), field("title", &Person::title),
                          field("avatar", &Person::avatar)};
    }
};

// Only the isLocked and isCompleted flags steer Course::nextItem(), through locked() and
// completed().
struct CurriculumItem {
    qint64 id = 0;
    QString type;
    QString title;
    std::optional<qint64> durationSeconds;
    std::optional<bool> isPreview;
    std::optional<bool> isCompleted;
    std::optional<bool> isLocked;
    QString link;

    // A missing flag counts as false: an item without isLocked is open, and one without
    // isCompleted is not done.
    bool locked() const { return isLocked.value_or(false); }
    bool completed() const { return isCompleted.value_or(false); }

    bool operator==(const CurriculumItem &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &CurriculumItem::id),
                          field("type", &CurriculumItem::type),
                          field("title", &CurriculumItem::title),
                          field("durationSeconds", &CurriculumItem::durationSeconds),
                          field("isPreview", &CurriculumItem::isPreview),
                          field("isCompleted", &CurriculumItem::isCompleted),
                          field("isLocked", &CurriculumItem::isLocked),
                          field("link", &CurriculumItem::link)};
    }
};

// items is a plain list; Course::items() appends each topic's list in topic order, so a topic with
// no items contributes nothing.
struct Topic {
    qint64 id = 0;
    QString title;
    std::optional<QString> summary;
    QList<CurriculumItem> items;

    bool operator==(const Topic &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Topic::id), field("title", &Topic::title), field("summary", &Topic::summary),
                          field("items", &Topic::items)};
    }
};

// kind is the only required member; the others are left out when written if unset.
struct Video {
    QString kind;
    std::optional<QString> source;
    std::optional<QString> url;
    std::optional<QString> html;
    std::optional<QString> poster;
    std::optional<qint64> durationSeconds;

    bool operator==(const Video &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("kind", &Video::kind),     field("source", &Video::source),
                          field("url", &Video::url),       field("html", &Video::html),
                          field("poster", &Video::poster), field("durationSeconds", &Video::durationSeconds)};
    }
};

struct Announcement {
    qint64 id = 0;
    QString title;
    QString text;
    // date stays a string as sent; nothing here parses it.
    std::optional<QString> date;

    bool operator==(const Announcement &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &Announcement::id), field("title", &Announcement::title),
                          field("text", &Announcement::text), field("date", &Announcement::date)};
    }
};

struct CourseReview {
    qint64 id = 0;
    QString name;
    // A double, so fractional ratings are kept, as with Rating::average, whose count is an
    // integer.
    double rating = 0;
    QString text;

    bool operator==(const CourseReview &) const = default;
    static constexpr auto fields()
    {
        return std::tuple{field("id", &CourseReview::id), field("name", &CourseReview::name),
                          field("rating", &CourseReview::rating), field("text", &CourseReview::text)};
    }
};

// Only id, title and link are plain members; every other member is optional, so the record can
// hold any subset of the details, and equality also compares which members are present.
struct Course {
    qint64 id = 0;
    QString title;
    QString link;
    std::optional<QString> excerpt;
    std::optional<QString> image;
    std::optional<QList<Category>> categories;
    std::optional<Duration> duration;
    std::optional<qint64> topicsCount;
    std::optional<Counts> counts;
    std::optional<qint64> studentsCount;
    std::optional<Rating> rating;
    // discountPercent() lives on Price, so callers must check that price is set before calling it.
    std::optional<Price> price;
    std::optional<bool> isEnrolled;
    // Optional as a whole; inside it only completedItems and totalItems are optional.
    std::optional<Progress> progress;
    std::optional<QString> contentHtml;
    // benefits, requirements and audience are optional string lists: an absent list is written as
    // nothing, an empty one as [].
    std::optional<QStringList> benefits;
    std::optional<QStringList> requirements;
    std::optional<QStringList> audience;
    std::optional<Video> introVideo;
    std::optional<QList<Person>> instructors;
    // When absent, items() returns an empty list and nextItem() returns none, the same as an empty
    // curriculum.
    std::optional<QList<Topic>> curriculum;
    std::optional<bool> canComplete;
    std::optional<QString> certificateUrl;
    std::optional<QList<Announcement>> announcements;
    std::optional<QList<CourseReview>> reviews;

    // Every curriculum item, topic by topic, in order.
    QList<CurriculumItem> items() const;
    // The item a learner should open next: the first open, not completed
    // item; else the first open one; else none.
    std::optional<CurriculumItem> nextItem() const;

    bool operator==(const Course &) const = default;
    static constexpr auto fields()
    {
        // The written key order follows this tuple; reordering its entries changes the JSON member
        // order but not the C++ layout.
        return std::tuple{field("id", &Course::id),
                          field("title", &Course::title),
                          field("link", &Course::link),
                          field("excerpt", &Course::excerpt),
                          field("image", &Course::image),
                          field("categories", &Course::categories),
                          field("duration", &Course::duration),
                          field("topicsCount", &Course::topicsCount),
                          field("counts", &Course::counts),
                          field("studentsCount", &Course::studentsCount),
                          field("rating", &Course::rating),
                          field("price", &Course::price),
                          field("isEnrolled", &Course::isEnrolled),
                          field("progress", &Course::progress),
                          field("contentHtml", &Course::contentHtml),
                          field("benefits", &Course::benefits),
                          field("requirements", &Course::requirements),
                          field("audience", &Course::audience),
                          field("introVideo", &Course::introVideo),
                          field("instructors", &Course::instructors),
                          field("curriculum", &Course::curriculum),
                          field("canComplete", &Course::canComplete),
                          field("certificateUrl", &Course::certificateUrl),
                          field("announcements", &Course::announcements),
                          field("reviews", &Course::reviews)};
    }
};

} // namespace tavelin
