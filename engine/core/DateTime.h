#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A length of time in 100-nanosecond ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A date and time without a zone: 100-nanosecond ticks since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, in whatever clock it was read from (the game uses local time).
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last representable tick.
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    constexpr DateTime() = default;
    // Clamped to [MinValue, MaxValue].
    static DateTime FromTicks(std::int64_t ticks);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    // Nullopt for a date that does not exist (month 13, 30 February, year 0).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0,
                                             std::int64_t subsecondTicks = 0);

    constexpr std::int64_t Ticks() const { return mTicks; }

    // Arithmetic saturates at the ends of the calendar.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(mTicks - other.mTicks); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "2024-05-17T13:45:30.1234567": every tick survives a round trip through the text.
    std::string ToString() const;
    // Reads what ToString writes; the fraction is optional, surrounding spaces are allowed.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    constexpr explicit DateTime(std::int64_t ticks) : mTicks(ticks) {}

    std::int64_t mTicks = 0;
};

// "[-][d.]hh:mm:ss[.fffffff]", the days only when there are any.
std::string ToString(TimeSpan span);
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

}  // namespace Engine
