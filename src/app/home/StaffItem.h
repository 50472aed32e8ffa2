#pragma once

#include "site/parse/HomeSection.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// One instructor or board member as QML reads it (InstructorCard's
// `member`). `photo` is empty when the card has none.
class StaffItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString role READ role CONSTANT)
    Q_PROPERTY(QString photo READ photo CONSTANT)

public:
    StaffItem() = default;
    explicit StaffItem(StaffMember member) : m_member(std::move(member)) {}

    QString name() const { return m_member.name; }
    QString role() const { return m_member.role; }
    QString photo() const { return m_member.photo.value_or(QString()); }
    const StaffMember &member() const { return m_member; }

    // The records as a list QML can hand out one by one.
    static QVariantList list(const QList<StaffMember> &members);

private:
    StaffMember m_member;
};

} // namespace tavelin::app
