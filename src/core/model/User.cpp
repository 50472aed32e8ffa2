/*
 * Builds the shown name from the present, non-empty name parts, separated by a space.
 */
#include "model/User.h"

#include <QStringList>

namespace tavelin {

QString User::name() const
{
    QStringList parts;
    if (firstName && !firstName->isEmpty())
        parts << *firstName;
    if (lastName && !lastName->isEmpty())
        parts << *lastName;
    const QString joined = parts.join(u' ');
    // With neither part, displayName is used.
    return joined.isEmpty() ? displayName : joined;
}

} // namespace tavelin
