#pragma once

#include "components/PriceInfo.h"
#include "model/Course.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// One course as the course card reads it. Built from the record, with every
// formatted text and decision made here once.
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
    CourseItem() = default;
    explicit CourseItem(Course course) : m_course(std::move(course)) {}

    const Course &course() const { return m_course; }
    qint64 id() const { return m_course.id; }
    QString title() const { return m_course.title; }
    QString excerpt() const { return m_course.excerpt.value_or(QString()); }
    QString image() const { return m_course.image.value_or(QString()); }
    QString category() const;
    QString hours() const;
    QStringList stars() const;
    QString ratingText() const;
    qint64 ratingCount() const { return m_course.rating ? m_course.rating->count : 0; }
    PriceInfo price() const { return PriceInfo::from(m_course.price); }
    QString discount() const;
    // Enrolled with a progress record: the bar replaces the price row.
    bool showsProgress() const { return m_course.isEnrolled.value_or(false) && m_course.progress.has_value(); }
    int percent() const { return m_course.progress ? int(m_course.progress->percent) : 0; }
    bool completed() const { return m_course.progress && m_course.progress->isCompleted; }

private:
    Course m_course;
};

} // namespace tavelin::app
