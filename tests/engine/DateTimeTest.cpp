/*
 * Pins down the value types for dates, time spans and big integers, and the replaceable local
 * clock. Tables pair values with their exact text and check both directions, writing and parsing;
 * further lists hold input that has to be refused with an empty result. The edges get the most
 * attention: leap years, the ends of the 64-bit range and signs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/BigInteger.h"
#include "engine/core/DateTime.h"
#include "engine/core/LocalClock.h"

namespace {

using Engine::DateTime;
using Engine::TimeSpan;

// The subsecond is in ticks, ten million to the second, which is why the text has seven decimals.
// The row for 1970 is 719162 days * 864000000000 ticks a day = 621355968000000000.
struct CivilCase {
    int year, month, day, hour, minute, second;
    std::int64_t subsecond;
    std::int64_t ticks;
    std::string text;
};

class DateTimeCivilTest : public ::testing::TestWithParam<CivilCase> {};

TEST_P(DateTimeCivilTest, CountsTicksFromYearOneAndRoundTripsItsText) {
    const auto& c = GetParam();
    const auto date =
        DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.subsecond);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Ticks(), c.ticks);
    EXPECT_EQ(date->ToString(), c.text);
    EXPECT_EQ(DateTime::Parse(c.text), date);
}

// Tick counts computed independently from the proleptic Gregorian ordinal of each date.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, DateTimeCivilTest,
    ::testing::Values(CivilCase{1, 1, 1, 0, 0, 0, 0, 0, "0001-01-01T00:00:00.0000000"},
                      CivilCase{1970, 1, 1, 0, 0, 0, 0, 621355968000000000,
                                "1970-01-01T00:00:00.0000000"},
                      CivilCase{2024, 2, 29, 12, 34, 56, 1234567, 638448068961234567,
                                "2024-02-29T12:34:56.1234567"},
                      CivilCase{9999, 12, 31, 23, 59, 59, 9999999, 3155378975999999999,
                                "9999-12-31T23:59:59.9999999"}));

TEST(DateTimeTest, RefusesDatesThatDoNotExist) {
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    // 1900 divides by 100 but not by 400, so it is no leap year.
    EXPECT_FALSE(DateTime::FromCivil(1900, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromCivil(0, 1, 1));
    EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 24));
    // The subsecond must stay below one second; a full second is refused, not carried over.
    EXPECT_FALSE(DateTime::FromCivil(2024, 1, 1, 0, 0, 0, DateTime::TicksPerSecond));
    // The form is strict: two-digit fields, a "T" between date and time, at most seven decimals
    // and no zone letter. Only blanks around the text are let through, as the next check shows.
    for (const char* text :
         {"", "garbage", "2024-02-30T00:00:00", "2024-1-01T00:00:00", "2024-01-01 00:00:00",
          "2024-01-01T00:00:00.12345678", "2024-01-01T00:00:00Z", "2024-01-01T00:00:60"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
    EXPECT_EQ(DateTime::Parse(" 2024-01-01T10:00:00 "), DateTime::FromCivil(2024, 1, 1, 10));
    // Decimals count from the left: ".5" is 5000000 ticks, not 5.
    EXPECT_EQ(DateTime::Parse("2024-01-01T10:00:00.5"),
              DateTime::FromCivil(2024, 1, 1, 10, 0, 0, DateTime::TicksPerSecond / 2));
}

TEST(DateTimeTest, ArithmeticStaysOnTheCalendar) {
    const auto start = *DateTime::FromCivil(2024, 12, 31, 23);
    EXPECT_EQ(start + std::chrono::hours(2), DateTime::FromCivil(2025, 1, 1, 1));
    EXPECT_EQ(*DateTime::FromCivil(2025, 1, 1, 1) - start, std::chrono::hours(2));
    // Results beyond either end of the calendar stop at that end instead of wrapping.
    EXPECT_EQ(DateTime::MinValue() - std::chrono::hours(1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue() + TimeSpan(std::numeric_limits<std::int64_t>::max()),
              DateTime::MaxValue());
    // The smallest 64-bit value has no positive counterpart, so the subtraction cannot simply
    // negate the span and add it.
    EXPECT_EQ(start - TimeSpan(std::numeric_limits<std::int64_t>::min()), DateTime::MaxValue());
}

TEST(TimeSpanTest, TextRoundTrips) {
    using namespace std::chrono_literals;
    // Days appear only when there are some, followed by a dot, and decimals only when they are not
    // zero: 26 hours become "1.02". The minimum is one tick larger in size than the maximum, hence
    // the last digits 7 and 8.
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(0), "00:00:00"},
        {std::chrono::duration_cast<TimeSpan>(26h + 3min + 4s + 500ms), "1.02:03:04.5000000"},
        {-TimeSpan(std::chrono::seconds(1)), "-00:00:01"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan::max(), "10675199.02:48:05.4775807"},
        {TimeSpan::min(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::ToString(c.span), c.text);
        EXPECT_EQ(Engine::ParseTimeSpan(c.text), c.span) << c.text;
    }
}

TEST(TimeSpanTest, ReadsShortFormsAndRefusesNonsense) {
    using namespace std::chrono_literals;
    // A lone number means days, so "3" is 72 hours; two fields are hours and minutes, so "01:30"
    // is 90 minutes.
    EXPECT_EQ(Engine::ParseTimeSpan("3"), std::chrono::duration_cast<TimeSpan>(72h));
    EXPECT_EQ(Engine::ParseTimeSpan(" 01:30 "), std::chrono::duration_cast<TimeSpan>(90min));
    EXPECT_EQ(Engine::ParseTimeSpan("2.00:00:01.25"),
              std::chrono::duration_cast<TimeSpan>(48h + 1s + 250ms));
    // Hours stop at 23 because a full day belongs in the day field. "10675199.02:48:05.4775808" is
    // one tick too many here, though the same text with a minus sign is the valid minimum.
    for (const char* text :
         {"", "-", "abc", "24:00:00", "00:60:00", "00:00:60", "1.02", "1:2:3:4",
          "10675200.00:00:00", "10675199.02:48:05.4775808", "00:00:00.12345678"}) {
        EXPECT_FALSE(Engine::ParseTimeSpan(text)) << text;
    }
}

TEST(BigIntegerTest, ReadsAndWritesDecimalTextOfAnySize) {
    const struct {
        const char* text;
        const char* canonical;
    } cases[] = {{"0", "0"},
                 {"-0", "0"},
                 {"  +123 ", "123"},
                 {"000123", "123"},
                 {"1000000000", "1000000000"},
                 {"123456789012345678901234567890", "123456789012345678901234567890"},
                 {"-99999999999999999999", "-99999999999999999999"}};
    // Writing gives one form for each value: no plus sign, no leading zeros and no negative zero,
    // so "-0" comes back as "0".
    for (const auto& c : cases) {
        const auto value = Engine::BigInteger::Parse(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->ToString(), c.canonical);
    }
    for (const char* text : {"", " ", "-", "12a", "1 2", "0x10", "--1", "1.5"}) {
        EXPECT_FALSE(Engine::BigInteger::Parse(text)) << text;
    }
    // The magnitude, 9223372036854775808, does not fit in a signed 64-bit integer, so taking the
    // sign off must not overflow.
    EXPECT_EQ(Engine::BigInteger(std::numeric_limits<std::int64_t>::min()).ToString(),
              "-9223372036854775808");
    EXPECT_EQ(Engine::BigInteger(0), *Engine::BigInteger::Parse("-0"));
}

TEST(BigIntegerTest, OrdersBySignThenMagnitude) {
    const char* ascending[] = {"-1000000000000",
                               "-10",
                               "-9",
                               "0",
                               "9",
                               "10",
                               "999999999",
                               "1000000000",
                               "1000000000000000000000000000000"};
    // Neighbours are compared both ways. As plain text "10" would come before "9", and of two
    // negative values the longer one is the smaller.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        const auto a = *Engine::BigInteger::Parse(ascending[i]);
        const auto b = *Engine::BigInteger::Parse(ascending[i + 1]);
        EXPECT_LT(a, b) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_GT(b, a);
        EXPECT_NE(a, b);
    }
}

TEST(LocalClockTest, TestsMoveTimeAndResetGoesBackToTheSystemClock) {
    const auto fixed = *DateTime::FromCivil(2030, 6, 1, 12);
    Engine::LocalClock::SetSource([&] { return fixed; });
    EXPECT_EQ(Engine::LocalClock::Now(), fixed);
    // The source refers to a local variable, so it has to be removed before the test returns.
    Engine::LocalClock::ResetSource();
    const auto now = Engine::LocalClock::Now();
    EXPECT_NE(now, fixed);
    EXPECT_GT(now, *DateTime::FromCivil(2020, 1, 1));
    // This reading was taken before the system clock is asked again, so it is at most equal to the
    // later one.
    EXPECT_LE(now - Engine::LocalClock::SystemNow(), TimeSpan(0));
}

}  // namespace
