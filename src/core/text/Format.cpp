/*
 * Formats numbers, prices, durations, clocks and ratings as text with Western digits and "." as
 * the decimal mark. The digit strings come from std::to_string and std::to_chars, which ignore the
 * process locale; only the unit words go through L::pick. amount sends integral values to grouped
 * or groupDigits and all other values to fixed with two decimals. money appends a unit to amount,
 * and rating rounds its own way on the shortest text that to_chars gives.
 */
#include "text/Format.h"

#include "common/Lang.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tavelin::Format {

namespace {

// Inserts "," every three digits of an optionally signed digit string.
QString groupDigits(const std::string &digits)
{
    // A leading sign is copied as it is and left out of the count. For "-1234567", start is 1 and
    // count is 7, so commas go before i = 1 and i = 4, giving "-1,234,567".
    std::size_t start = (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
    std::string out(digits, 0, start);
    const std::size_t count = digits.size() - start;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[start + i]);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Fixed-point text with "." as the mark, never the process locale's.
std::string fixed(double value, int decimals)
{
    // 400 bytes hold the fixed form of the largest double (309 digits) with its sign and two
    // decimals; if to_chars fails, the result is empty.
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Two digits, zero-padded.
std::string twoDigits(qint64 n)
{
    // Called only with values from 0 upwards: 5 gives "05", and 42 stays "42".
    return n < 10 ? '0' + std::to_string(n) : std::to_string(n);
}

} // namespace

QString grouped(qint64 value)
{
    return groupDigits(std::to_string(value));
}

QString amount(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == std::trunc(value)) {
        // -0.0 and every other integral double in range go through the integer.
        if (value >= -9.2233720368547758e18 && value < 9.2233720368547758e18)
            return grouped(static_cast<qint64>(value));
        return groupDigits(fixed(value, 0));
    }
    // 1500.5 gives "1500.50"; values with a fraction are never grouped.
    return QString::fromStdString(fixed(value, 2));
}

QString money(double value, const std::optional<QString> &currency)
{
    QString unit;
    // A missing code and "EGP" share one unit. Any code other than "USD" is shown as given, such
    // as "EUR".
    if (!currency || *currency == u"EGP")
        unit = L::pick(u"ج.م"_qs, u"EGP"_qs);
    else if (*currency == u"USD")
        unit = u"$"_qs;
    else
        unit = *currency;
    return amount(value) + u' ' + unit;
}

QString hours(const std::optional<Duration> &duration)
{
    if (!duration)
        return {};
    // Missing hours count as 0, so a duration with only minutes still shows them.
    const qint64 h = duration->hours.value_or(0);
    const auto wholeHours = [h] { return QString::number(h) + L::pick(u" ساعة"_qs, u" hours"_qs); };
    if (!duration->minutes)
        return h >= 1 ? wholeHours() : QString();
    const qint64 m = *duration->minutes;
    // With minutes present and no whole hour, only the minutes show; 0 minutes then gives empty
    // text.
    if (h <= 0)
        return m >= 1 ? QString::number(m) + L::pick(u" دقيقة"_qs, u" min"_qs) : QString();
    // Zero minutes after a whole hour fall through to the hours-only text, so 3 h 0 m shows as "3
    // hours".
    if (m >= 1)
        return L::pick(QString::number(h) + u" س "_qs + QString::number(m) + u" د"_qs,
                       QString::number(h) + u"h "_qs + QString::number(m) + u'm');
    return wholeHours();
}

QString clock(qint64 seconds)
{
    const qint64 s = seconds < 0 ? 0 : seconds;
    // Minutes come from the remainder within an hour, so they never pass 59. 3725 gives 1 hour, 2
    // minutes and 5 seconds, shown as "1:02:05". 125 gives "2:05", because the minutes are not
    // padded below an hour.
    const qint64 minutes = (s % 3600) / 60;
    const qint64 rest = s % 60;
    std::string text = s < 3600 ? std::to_string(minutes) : std::to_string(s / 3600) + ':' + twoDigits(minutes);
    text += ':' + twoDigits(rest);
    return QString::fromStdString(text);
}

QString rating(double value)
{
    if (!std::isfinite(value))
        return {};
    // The shortest fixed-point text that reads back as the same double: the
    // "decimal form" the rounding works on.
    char buffer[400];
    // The magnitude is formatted and the sign is added back at the end, so rounding works away
    // from zero.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc())
        return {};
    std::string text(buffer, end);
    const std::size_t dot = text.find('.');
    std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    int tenths = fraction.empty() ? 0 : fraction[0] - '0';
    // Only the second fractional digit is looked at. For 4.35 the tenths are 3 and the next digit
    // is '5', so the tenths become 4 and the result is "4.4"; 4.349 has '4' there and stays "4.3".
    if (fraction.size() > 1 && fraction[1] >= '5') {
        // Halves and above go up in magnitude, i.e. away from zero.
        if (++tenths == 10) {
            // For 9.96 the tenths reach 10, so they reset to 0. The carry then turns the whole
            // part "9" into "0" and, with no digit left, prepends "1", giving "10".
            tenths = 0;
            int i = int(whole.size()) - 1;
            for (; i >= 0; --i) {
                if (whole[std::size_t(i)] == '9') {
                    whole[std::size_t(i)] = '0';
                } else {
                    ++whole[std::size_t(i)];
                    break;
                }
            }
            if (i < 0)
                whole.insert(whole.begin(), '1');
        }
    }
    std::string out = whole;
    if (tenths != 0) {
        out.push_back('.');
        out.push_back(char('0' + tenths));
    }
    // A value that rounds to "0", such as -0.04, loses its sign.
    if (value < 0 && out != "0")
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace tavelin::Format
