#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tavelin {

// The five tabs of the app, in tab-bar order. The integer value is the tab's
// index, which is how QML refers to it.
enum class Tab { home, courses, learning, assistant, more };

inline constexpr std::array allTabs{Tab::home, Tab::courses, Tab::learning, Tab::assistant, Tab::more};

QString toString(Tab tab);
std::optional<Tab> tabFromString(const QString &name);

} // namespace tavelin
