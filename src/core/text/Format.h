#pragma once

// Text formatters for numbers, prices, durations, clocks and ratings. Digits
// are always Western (0-9), whatever the language; only the unit words follow
// the language setting.

#include "model/Course.h"

#include <QString>

#include <optional>

namespace tavelin::Format {

// An integer with "," between thousands (the "en_US" decimal style): 12500
// gives "12,500", -2000 gives "-2,000".
QString grouped(qint64 value);

// A whole number grouped ("1,500"); anything else with exactly two decimals and
// no grouping ("1500.50"). Non-finite values give an empty text; integral
// values beyond the 64-bit range are still written in full, grouped.
QString amount(double value);

// The amount, a space and the currency: "ج.م"/"EGP" when the code is missing
// or exactly "EGP", "$" for exactly "USD", the code itself otherwise.
QString money(double value, const std::optional<QString> &currency = std::nullopt);

// "2h 30m", "45 min", "3 hours" (or their Arabic texts); empty when there is
// nothing to show.
QString hours(const std::optional<Duration> &duration);

// "m:ss" below an hour, "h:mm:ss" from an hour on. Negative counts show as 0.
QString clock(qint64 seconds);

// One decimal, halves rounded away from zero on the number's shortest decimal
// form (so 4.35 gives 4.4 although its binary value is just below), and no
// ".0": 4.25 gives "4.3", 4.0 gives "4", 4.96 gives "5". Non-finite values give
// an empty text.
QString rating(double value);

} // namespace tavelin::Format
