#pragma once

#include "components/PriceInfo.h"
#include "model/Course.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tavelin::app {

// One course as the course card reads it. Built from the record, with every
// formatted text and decision made here once. Copies share the record, so
// lists hand items around cheaply.
class CourseItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString excerpt READ excerpt CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString hours READ hours CONSTANT)
    Q_PROPERTY(QStringList stars READ stars CONSTANT)
    Q_PROPERTY(QString ratingText READ ratingText CONSTANT)
    Q_PROPERTY(qint64 ratingCount READ ratingCount CONSTANT)
    Q_PROPERTY(tavelin::app::PriceInfo price READ price CONSTANT)
    Q_PROPERTY(QString discount READ discount CONSTANT)
    Q_PROPERTY(bool showsProgress READ showsProgress CONSTANT)
    Q_PROPERTY(int percent READ percent CONSTANT)
    Q_PROPERTY(bool completed READ completed CONSTANT)

public:
    CourseItem() : m_record(empty()) {}
    explicit CourseItem(Course course) : m_record(std::make_shared<const Course>(std::move(course))) {}

    const Course &course() const { return *m_record; }
    // The same course shown the same way: the same record, or an equal one.
    bool operator==(const CourseItem &other) const
    {
        return m_record == other.m_record || *m_record == *other.m_record;
    }
    qint64 id() const { return course().id; }
    QString title() const { return course().title; }
    QString excerpt() const { return course().excerpt.value_or(QString()); }
    QString image() const { return course().image.value_or(QString()); }
    QString category() const;
    QString hours() const;
    QStringList stars() const;
    QString ratingText() const;
    qint64 ratingCount() const { return course().rating ? course().rating->count : 0; }
    PriceInfo price() const { return PriceInfo::from(course().price); }
    QString discount() const;
    // Enrolled with a progress record: the bar replaces the price row.
    bool showsProgress() const { return course().isEnrolled.value_or(false) && course().progress.has_value(); }
    int percent() const { return course().progress ? int(course().progress->percent) : 0; }
    bool completed() const { return course().progress && course().progress->isCompleted; }

private:
    static std::shared_ptr<const Course> empty();

    std::shared_ptr<const Course> m_record;
};

} // namespace tavelin::app
