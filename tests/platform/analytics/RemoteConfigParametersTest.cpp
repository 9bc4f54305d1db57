/*
 * Registers typed keys with a setter and a default, then feeds them boxed values and checks which
 * ones reach the setter. Set looks the name up, converts the value to the key's type and calls the
 * setter only if that succeeds. The last test exercises the conversion on its own. The fixture's
 * setter appends to a list, so tests clear that list before counting what a new value did.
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
    // Adding the key already calls the setter with true, so each test starts with one entry in
    // received.
    RemoteConfigParametersTest() {
        table.Add<bool>(
            "is_banner_enabled", [this](const bool& value) { received.push_back(value); }, true);
    }
    RemoteConfigParameters table;
    std::vector<bool> received;
};

TEST_F(RemoteConfigParametersTest, AddAppliesTheDefaultAtOnce) {
    EXPECT_EQ(received, std::vector<bool>{true});
    // Left empty so that the check below proves the setter ran: an optional without a value never
    // equals 7.
    std::optional<std::int32_t> count;
    table.Add<std::int32_t>(
        "count", [&count](const std::int32_t& v) { count = v; }, 7);
    EXPECT_EQ(count, 7);
    // Names come back in the order they were added; sorted, "count" would be first.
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
    received.clear();
    // A boxed bool is taken as it is, without passing through the words.
    EXPECT_TRUE(table.Set("is_banner_enabled", BoxedValue(false)));
    EXPECT_EQ(received, std::vector<bool>{false});
}

// Set still returns true here: the result tells whether the name is known, not whether the value
// was accepted.
TEST_F(RemoteConfigParametersTest, AValueThatDoesNotConvertIsLoggedAndChangesNothing) {
    // Near misses for a bool: no trimming of the space before "true", and neither the text "1" nor
    // the number 1 counts as true.
    for (const BoxedValue& value : {BoxedValue(std::string("maybe")), BoxedValue(std::string()),
                                    BoxedValue(std::string(" true")), BoxedValue(std::string("1")),
                                    BoxedValue(std::int32_t{1}), BoxedValue(0.5f)}) {
        received.clear();
        Engine::LogCapture log;
        EXPECT_TRUE(table.Set("is_banner_enabled", value));
        EXPECT_TRUE(received.empty()) << Platform::Analytics::ToText(value);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
        // The warning has to name the key, so that a bad value can be traced to its parameter.
        EXPECT_EQ(log.CountContaining("is_banner_enabled"), 1u);
    }
}

// Lookup is case-sensitive, unlike the words true and false. An unknown name is reported by the
// return value alone, with no log line.
TEST_F(RemoteConfigParametersTest, SetOfANameNeverAddedReturnsFalseAndChangesNothing) {
    received.clear();
    Engine::LogCapture log;
    EXPECT_FALSE(table.Set("is_interstitial_enabled", BoxedValue(std::string("false"))));
    EXPECT_FALSE(table.Set("IS_BANNER_ENABLED", BoxedValue(std::string("false"))));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RemoteConfigConvertTest, NumbersConvertOnlyWhenTheWholeTextIsOneThatFits) {
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("42"))), 42);
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("-7"))), -7);
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("4x"))), std::nullopt);
    // 3000000000 is above the 32-bit maximum of 2147483647, so it yields nothing instead of
    // wrapping, whether it comes as text or as a 64-bit number. The same text fits an int64.
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::string("3000000000"))), std::nullopt);
    EXPECT_EQ(ConvertTo<std::int32_t>(BoxedValue(std::int64_t{3000000000})), std::nullopt);
    EXPECT_EQ(ConvertTo<std::int64_t>(BoxedValue(std::string("3000000000"))), 3000000000);
    // A bool is not read as 0 or 1.
    EXPECT_EQ(ConvertTo<std::int64_t>(BoxedValue(true)), std::nullopt);
    EXPECT_EQ(ConvertTo<float>(BoxedValue(std::string("1.5"))), 1.5f);
    EXPECT_EQ(ConvertTo<float>(BoxedValue(std::string("1,5"))), std::nullopt);
    // Text is the lenient target: a float and a bool both turn into their written form.
    EXPECT_EQ(ConvertTo<std::string>(BoxedValue(2.5f)), "2.5");
    EXPECT_EQ(ConvertTo<std::string>(BoxedValue(false)), "false");
}

}  // namespace
