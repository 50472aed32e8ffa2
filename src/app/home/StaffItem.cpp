/*
 * Wraps each staff record, in order, as a StaffItem gadget in a QVariantList for QML.
 */
#include "home/StaffItem.h"

namespace tavelin::app {

QVariantList StaffItem::list(const QList<StaffMember> &members)
{
    QVariantList out;
    out.reserve(members.size());
    for (const StaffMember &m : members)
        out.append(QVariant::fromValue(StaffItem(m)));
    return out;
}

} // namespace tavelin::app
