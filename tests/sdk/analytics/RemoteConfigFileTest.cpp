/*
 * Checks that RemoteConfigFile::Parse flattens a JSON object into a map of texts, or returns an
 * Error with a message.
 */
#include "sdk/analytics/detail/RemoteConfigFile.h"

#include <gtest/gtest.h>

namespace {

using Sdk::Analytics::RemoteConfigFile;

TEST(RemoteConfigFileTest, KeepsEveryValueAsTheTextTheSdkReadsBack) {
    // Strings lose their quotes but keep their case; other values become their JSON text, so the
    // list comes back compact, without the space after its comma.
    const auto parsed = RemoteConfigFile::Parse(
        R"({"is_banner_enabled": "false", "flag": true, "count": 3, "ratio": 1.5,
            "list": [1, "a"], "none": null, "word": "FALSE"})");
    ASSERT_TRUE(std::holds_alternative<RemoteConfigFile::Values>(parsed));
    const RemoteConfigFile::Values expected{
        {"is_banner_enabled", "false"}, {"flag", "true"}, {"count", "3"},   {"ratio", "1.5"},
        {"list", "[1,\"a\"]"},          {"none", "null"}, {"word", "FALSE"}};
    EXPECT_EQ(std::get<RemoteConfigFile::Values>(parsed), expected);
}

TEST(RemoteConfigFileTest, ADamagedOrNonObjectFileIsAnError) {
    // "\"false\"" and the array are valid JSON but not objects; the others are not valid JSON.
    for (const char* text : {"", "{", "\"false\"", "[{\"a\": 1}]", "{\"a\": 1,}", "nul"}) {
        const auto parsed = RemoteConfigFile::Parse(text);
        ASSERT_TRUE(std::holds_alternative<RemoteConfigFile::Error>(parsed)) << text;
        EXPECT_FALSE(std::get<RemoteConfigFile::Error>(parsed).message.empty());
    }
}

}  // namespace
