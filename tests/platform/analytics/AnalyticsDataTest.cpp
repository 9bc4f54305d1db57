/*
 * Checks that an event collects named values in call order and hands itself to its callback when
 * sent. The pairs remain readable afterwards.
 */
#include "platform/analytics/AnalyticsData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Platform::Analytics::AnalyticsData;
using Platform::Analytics::BoxedValue;

TEST(AnalyticsDataTest, PairsKeepTheirOrderAndARepeatedNameAddsASecondPair) {
    std::vector<std::string> sent;
    AnalyticsData data("e", [&sent](const AnalyticsData& d) {
        for (const auto& p : d.Parameters()) {
            sent.push_back(p.Name + "=" + Platform::Analytics::ToText(p.Value));
        }
    });
    data.Add("b", std::int32_t{1}).Add("a", "text").Add("b", std::int64_t{2}).Add("f", true).Sent();
    EXPECT_EQ(sent, (std::vector<std::string>{"b=1", "a=text", "b=2", "f=true"}));
    // Text given as a literal stays text.
    EXPECT_TRUE(std::holds_alternative<std::string>(data.Parameters()[1].Value));
}

// A null callback is allowed: Sent does nothing and the pair stays.
TEST(AnalyticsDataTest, SendingWithoutACallbackDoesNothing) {
    AnalyticsData data("e", nullptr);
    data.Add("a", std::int32_t{1});
    data.Sent();
    EXPECT_EQ(data.Name(), "e");
    EXPECT_EQ(data.Parameters().size(), 1u);
}

}  // namespace
