/*
 * Converts between tick counts, calendar fields and text, for points in time and for spans.
 * Parsing works on a view that the small readers shorten from the front as they consume it, so
 * each step sees what the last one left, and leftover text means failure. Calendar work goes
 * through the std::chrono day count, shifted so that day 0 is 0001-01-01. Sums saturate at 64 bits
 * before they are clamped to the calendar, while malformed or out-of-range text gives nullopt.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Engine {
namespace {

using Days = std::chrono::days;

// Days from 1970-01-01 back to 0001-01-01.
constexpr std::int64_t EpochDays = 719'162;

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads exactly `count` digits (count 0: one or more) from the front of text.
std::optional<std::int64_t> ReadDigits(std::string_view& text, std::size_t count,
                                       std::int64_t limit) {
    // The whole run of digits is measured before its length is judged, so a count of 2 rejects
    // "123" instead of reading "12" and leaving "3" behind.
    std::size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
        ++length;
    }
    // Any 18-digit number fits in 64 signed bits, so the loop below cannot overflow. Leading zeros
    // count towards the 18.
    if (length == 0 || (count != 0 && length != count) || length > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(length);
    // The digits are already consumed when the limit fails, so a caller must give up on nullopt
    // and not try another reading of the same view.
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

// Consumes the character only on a match. On a mismatch the view is untouched, which lets callers
// probe for optional parts such as a sign or a fraction.
bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// An optional ".f" to ".fffffff", as ticks.
std::optional<std::int64_t> ReadFraction(std::string_view& text) {
    // A missing point means zero ticks, not failure. Nullopt is kept for a point followed by no
    // digits or by more than seven.
    if (!Expect(text, '.')) {
        return 0;
    }
    std::size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9') {
        ++length;
    }
    if (length == 0 || length > 7) {
        return std::nullopt;
    }
    std::int64_t ticks = 0;
    // Pads on the right to seven digits: ".5" becomes 5 and six zeros, 5,000,000 ticks, which is
    // half a second.
    for (std::size_t i = 0; i < 7; ++i) {
        ticks = ticks * 10 + (i < length ? text[i] - '0' : 0);
    }
    text.remove_prefix(length);
    return ticks;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks));
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, std::int64_t subsecondTicks) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows the length of each month, leap years included: 29 February passes for 2024 and
    // fails for 2023.
    if (year < 1 || year > 9999 || month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || subsecondTicks < 0 ||
        subsecondTicks >= TicksPerSecond) {
        return std::nullopt;
    }
    // 1970-01-01 is day 0 for std::chrono and day 719,162 here. The time of day is at most 86,399
    // seconds, so it fits an int until the tick factor widens it.
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + EpochDays;
    return DateTime(days * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond +
                    subsecondTicks);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Two clamps are needed: the first stops the 64-bit sum from wrapping to a negative value, the
    // second brings it back to the last calendar tick.
    return FromTicks(SaturatingAdd(mTicks, span.count()));
}

DateTime DateTime::operator-(TimeSpan span) const {
    // The most negative span has no positive counterpart in 64 bits, so it cannot be negated
    // below. Subtracting it means moving some 29,000 years forward, past the last date from any
    // start.
    if (span.count() == std::numeric_limits<std::int64_t>::min()) {
        return MaxValue();
    }
    return FromTicks(SaturatingAdd(mTicks, -span.count()));
}

std::string DateTime::ToString() const {
    // The tick count is never negative, so plain division and remainder give the day and the time
    // within it.
    const std::int64_t days = mTicks / TicksPerDay;
    std::int64_t rest = mTicks % TicksPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days(Days(days - EpochDays))};
    const auto seconds = rest / TicksPerSecond;
    // The whole seconds must be taken out first; from here on rest holds only the ticks below one
    // second.
    rest %= TicksPerSecond;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(seconds / 3600),
                  int(seconds / 60 % 60), int(seconds % 60), static_cast<long long>(rest));
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Trim(text);
    // Fixed widths reject "2024-5-17". The limits keep every field small enough for the int casts
    // at the end, but they do not know the calendar: year 0000 and 31 April pass here and are
    // refused by FromCivil.
    const auto year = ReadDigits(text, 4, 9999);
    if (!year || !Expect(text, '-')) {
        return std::nullopt;
    }
    const auto month = ReadDigits(text, 2, 12);
    if (!month || !Expect(text, '-')) {
        return std::nullopt;
    }
    const auto day = ReadDigits(text, 2, 31);
    if (!day || !Expect(text, 'T')) {
        return std::nullopt;
    }
    const auto hour = ReadDigits(text, 2, 23);
    if (!hour || !Expect(text, ':')) {
        return std::nullopt;
    }
    const auto minute = ReadDigits(text, 2, 59);
    if (!minute || !Expect(text, ':')) {
        return std::nullopt;
    }
    const auto second = ReadDigits(text, 2, 59);
    if (!second) {
        return std::nullopt;
    }
    const auto fraction = ReadFraction(text);
    // Nothing may follow the time, so a zone suffix such as "Z" or "+02:00" makes the whole text
    // invalid.
    if (!fraction || !text.empty()) {
        return std::nullopt;
    }
    return FromCivil(int(*year), int(*month), int(*day), int(*hour), int(*minute), int(*second),
                     *fraction);
}

std::string ToString(TimeSpan span) {
    const bool negative = span.count() < 0;
    // Unsigned, so that the most negative span has a magnitude too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(span.count())
                                       : static_cast<std::uint64_t>(span.count());
    const std::uint64_t perSecond = DateTime::TicksPerSecond;
    const std::uint64_t fraction = magnitude % perSecond;
    // From here on magnitude counts whole seconds: 90,061 of them split into 1 day, 1 hour, 1
    // minute and 1 second, written "1.01:01:01".
    magnitude /= perSecond;
    const std::uint64_t seconds = magnitude % 60;
    const std::uint64_t minutes = magnitude / 60 % 60;
    const std::uint64_t hours = magnitude / 3600 % 24;
    const std::uint64_t days = magnitude / 86'400;
    char text[64];
    // length is the write position that each later piece continues from. The longest result,
    // "-10675199.02:48:05.4775808", takes 26 characters, well within the buffer.
    int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
    if (days > 0) {
        length += std::snprintf(text + length, sizeof text - length, "%llu.",
                                static_cast<unsigned long long>(days));
    }
    length += std::snprintf(text + length, sizeof text - length, "%02llu:%02llu:%02llu",
                            static_cast<unsigned long long>(hours),
                            static_cast<unsigned long long>(minutes),
                            static_cast<unsigned long long>(seconds));
    if (fraction > 0) {
        std::snprintf(text + length, sizeof text - length, ".%07llu",
                      static_cast<unsigned long long>(fraction));
    }
    return text;
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    text = Trim(text);
    const bool negative = Expect(text, '-');
    // The most days a tick count can hold.
    constexpr std::int64_t MaxDays = 10'675'199;
    std::int64_t days = 0;
    std::int64_t hours = 0;
    // What the first number means depends on what follows it: "2" is two days, "2:30" is two hours
    // and a half, and "1.2:30" is a day more than that.
    const auto first = ReadDigits(text, 0, std::numeric_limits<std::int64_t>::max());
    if (!first) {
        return std::nullopt;
    }
    if (text.empty()) {
        days = *first;  // "d" alone
    } else if (Expect(text, '.')) {
        days = *first;
        const auto h = ReadDigits(text, 0, 23);
        if (!h) {
            return std::nullopt;
        }
        hours = *h;
        if (text.empty()) {
            return std::nullopt;  // "d.hh" needs its minutes
        }
    } else {
        hours = *first;
        // Hours are not carried into days, so "24:00" is refused and has to be written "1.00:00".
        if (hours > 23) {
            return std::nullopt;
        }
    }
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    if (!text.empty()) {
        if (!Expect(text, ':')) {
            return std::nullopt;
        }
        const auto m = ReadDigits(text, 0, 59);
        if (!m) {
            return std::nullopt;
        }
        minutes = *m;
        if (Expect(text, ':')) {
            const auto s = ReadDigits(text, 0, 59);
            // A bad seconds field also leaves f empty, so the one test below covers both failures.
            const auto f = s ? ReadFraction(text) : std::nullopt;
            if (!f) {
                return std::nullopt;
            }
            seconds = *s;
            fraction = *f;
        }
        if (!text.empty()) {
            return std::nullopt;
        }
    }
    // Must come before the multiplication: the first number may have 18 digits, and turning that
    // many days into seconds would overflow.
    if (days > MaxDays) {
        return std::nullopt;
    }
    // Unsigned: the magnitude of the most negative span does not fit in the signed type.
    const std::uint64_t ticks =
        static_cast<std::uint64_t>(((days * 24 + hours) * 60 + minutes) * 60 + seconds) *
            static_cast<std::uint64_t>(DateTime::TicksPerSecond) +
        static_cast<std::uint64_t>(fraction);
    // A negative span may reach one tick further than a positive one: "-10675199.02:48:05.4775808"
    // is accepted, and the same text without its sign is not.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (ticks > limit) {
        return std::nullopt;
    }
    // The negation is done unsigned, where it wraps by definition, so it also works for the one
    // magnitude that a signed value cannot hold.
    return TimeSpan(negative ? static_cast<std::int64_t>(0 - ticks)
                             : static_cast<std::int64_t>(ticks));
}

}  // namespace Engine
