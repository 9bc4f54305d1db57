/*
 * Checks a table of typed remote settings, where each key pairs a setter with a default and, if
 * wanted, a range test. Adding a key hands its default to the setter; a later Set by name converts
 * the boxed value to the key's type and reaches the setter only if the value converts and is in
 * range. The result of Set tells whether the name is known, not whether the value was taken, so
 * refusals are read from the recorded setter calls and the captured log. The last test calls the
 * conversion directly, without a table.
 */
#include "platform/analytics/RemoteConfigParameters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::Analytics::BoxedValue;
using Platform::Analytics::ConvertTo;
using Platform::Analytics::RemoteConfigParameters;

// A table with one bool key whose setter records what it receives.
class RemoteConfigParametersTest : public ::testing::Test {
protected:
    RemoteConfigParametersTest() {
        // The setter already runs inside Add, so each test of this fixture starts with one true in
        // received, and those that look at later calls clear it first.
        table.Add<bool>(
            "is_banner_enabled", [this](const bool& value) { received.push_back(value); }, true);
    }
    RemoteConfigParameters table;
    std::vector<bool> received;
};

TEST_F(RemoteConfigParametersTest, AddAppliesTheDefaultAtOnce) {
    EXPECT_EQ(received, std::vector<bool>{true});
    // Starts empty, so that finding 7 below proves the setter ran.
    std::optional<std::int32_t> count;
    table.Add<std::int32_t>(
        "count", [&count](const std::int32_t& v) { count = v; }, 7);
    EXPECT_EQ(count, 7);
    // Keys come back in the order they were added: sorted by name, "count" would be first.
    EXPECT_EQ(table.Parameters(), (std::vector<std::string>{"is_banner_enabled", "count"}));
    const auto defaults = table.DefaultValues();
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults.at("is_banner_enabled"), BoxedValue(true));
    EXPECT_EQ(defaults.at("count"), BoxedValue(std::int32_t{7}));
}

TEST_F(RemoteConfigParametersTest, TheWordsTrueAndFalseCountInAnyLetterCase) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"false", false}, {"FALSE", false}, {"False", false}, {"true", true},
        {"TRUE", true},   {"tRuE", true},   {"fAlSe", false}};
    for (const auto& [word, expected] : cases) {
        received.clear();
        EXPECT_TRUE(table.Set("is_banner_enabled", BoxedValue(word)));
        EXPECT_EQ(received, std::vector<bool>{expected}) << word;
    }
    // A value that is already a bool goes through as it is, without any text.
    received.clear();
    EXPECT_TRUE(table.Set("is_banner_enabled", BoxedValue(false)));
    EXPECT_EQ(received, std::vector<bool>{false});
}

TEST_F(RemoteConfigParametersTest, AValueThatDoesNotConvertIsLoggedAndChangesNothing) {
    // Only the two words count as text: blanks are not trimmed, and neither "1" nor a number
    // stands for true.
    for (const BoxedValue& value : {BoxedValue(std::string("maybe")), BoxedValue(std::string()),
                                    BoxedValue(std::string(" true")), BoxedValue(std::string("1")),
                                    BoxedValue(std::int32_t{1}), BoxedValue(0.5f)}) {
        received.clear();
        Engine::LogCapture log;
        // True even though the value is refused, because the name is known.
        EXPECT_TRUE(table.Set("is_banner_enabled", value));
        EXPECT_TRUE(received.empty()) << Platform::Analytics::ToText(value);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        EXPECT_EQ(log.CountContaining("is_banner_enabled"), 1u);
    }
}

// A key of seconds that takes only 0 to 100: text that is no number, and numbers out of the
// range, are each one warning naming the key, and the value stays.
TEST(RemoteConfigRangeTest, AValueOutOfTheKeysRangeIsLoggedAndChangesNothing) {
    RemoteConfigParameters table;
    std::vector<float> received;
    // The range test includes both of its ends, and the default of 90 lies within it.
    table.Add<float>(
        "seconds", [&received](const float& value) { received.push_back(value); }, 90.0f,
        [](const float& value) { return value >= 0.0f && value <= 100.0f; });
    ASSERT_EQ(received, std::vector<float>{90.0f});
    // Which warning appears shows how far a text got. "nan" and "inf" do parse as floats and fail
    // the range test, since NaN compares false with both ends; "1e999" is too large for a float
    // and fails earlier, at the conversion.
    const std::vector<std::pair<std::string, const char*>> refused{
        {"soon", "does not convert"}, {"", "does not convert"},     {"90s", "does not convert"},
        {"-5", "is out of range"},    {"100.5", "is out of range"}, {"nan", "is out of range"},
        {"inf", "is out of range"},   {"1e999", "does not convert"}};
    for (const auto& [text, why] : refused) {
        received.clear();
        Engine::LogCapture log;
        EXPECT_TRUE(table.Set("seconds", BoxedValue(text)));
        EXPECT_TRUE(received.empty()) << text;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << text;
        EXPECT_EQ(log.CountContaining(std::string("seconds: \"") + text + "\" " + why), 1u) << text;
    }
    for (const auto& [text, expected] : std::vector<std::pair<std::string, float>>{
             {"0", 0.0f}, {"45.5", 45.5f}, {"100", 100.0f}}) {
        received.clear();
        EXPECT_TRUE(table.Set("seconds", BoxedValue(text)));
        EXPECT_EQ(received, std::vector<float>{expected}) << text;
    }
}

TEST_F(RemoteConfigParametersTest, SetOfANameNeverAddedReturnsFalseAndChangesNothing) {
    received.clear();
    Engine::LogCapture log;
    EXPECT_FALSE(table.Set("is_interstitial_enabled", BoxedValue(std::string("false"))));
    // Names match by exact letter case, unlike the words true and false in a value.
    EXPECT_FALSE(table.Set("IS_BANNER_ENABLED", BoxedValue(std::string("false"))));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RemoteConfigConvertTest, NumbersConvertOnlyWhenTheWholeTextIsOneThatFits) {
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("42"))), 42);
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("-7"))), -7);
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("4x"))), std::nullopt);
    // 3000000000 is above the largest 32-bit value, 2147483647, so it is refused rather than
    // wrapped, from text and from a 64-bit number alike.
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("3000000000"))), std::nullopt);
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::int64_t{3000000000})), std::nullopt);
    EXPECT_EQ(ConvertTo<std::int64_t>(BoxedValue(std::string("3000000000"))), 3000000000);
    EXPECT_EQ(ConvertTo<std::int64_t>(BoxedValue(true)), std::nullopt);
    EXPECT_EQ(ConvertTo<float>(BoxedValue(std::string("1.5"))), 1.5f);
    EXPECT_EQ(ConvertTo<float>(BoxedValue(std::string("1,5"))), std::nullopt);
    EXPECT_EQ(ConvertTo<std::string>(BoxedValue(2.5f)), "2.5");
    EXPECT_EQ(ConvertTo<std::string>(BoxedValue(false)), "false");
}

}  // namespace
