/*
 * Converts between each tab and its lower-case name; the reverse lookup scans allTabs for an
 * exact, case-sensitive match.
 */
#include "router/Tab.h"

namespace tavelin {

QString toString(Tab tab)
{
    switch (tab) {
    case Tab::home:
        return u"home"_qs;
    case Tab::courses:
        return u"courses"_qs;
    case Tab::learning:
        return u"learning"_qs;
    case Tab::assistant:
        return u"assistant"_qs;
    case Tab::more:
        return u"more"_qs;
    }
    // Reached only by a value outside the five cases, which gets an empty name.
    return {};
}

std::optional<Tab> tabFromString(const QString &name)
{
    for (Tab tab : allTabs) {
        if (toString(tab) == name)
            return tab;
    }
    return std::nullopt;
}

} // namespace tavelin
