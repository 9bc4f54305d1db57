/*
 * Checks how AnalyticsSettings turns JSON text into settings: defaults for absent keys, values for
 * known ones, and an error for anything it cannot use. Parse returns a variant of settings or
 * Error; tests that expect success go through Parsed, while those that expect refusal look at the
 * Error and its message. The last test feeds it the configuration file from the asset directory.
 */
#include "sdk/analytics/AnalyticsSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/SourceTree.h"

namespace {

using Sdk::Analytics::AnalyticsSettings;
using Sdk::Analytics::DependencyStatus;

// Uses EXPECT because ASSERT needs a function returning void. On an error it reports the text and
// falls back to default settings, as std::get would otherwise throw.
AnalyticsSettings Parsed(const std::string& text) {
    auto parsed = AnalyticsSettings::Parse(text);
    EXPECT_TRUE(std::holds_alternative<AnalyticsSettings>(parsed)) << text;
    return std::holds_alternative<AnalyticsSettings>(parsed) ? std::get<AnalyticsSettings>(parsed)
                                                             : AnalyticsSettings{};
}

TEST(AnalyticsSettingsTest, AbsentKeysKeepTheDefaultsThatAnswerAtOnce) {
    const auto settings = Parsed("{}");
    EXPECT_EQ(settings.dependencyCheckDelay, 0.0);
    EXPECT_EQ(settings.fetchDelay, 0.0);
    EXPECT_EQ(settings.dependencyStatus, DependencyStatus::Available);
    // Analytics files of 4 MiB and one older one, never below 1 MiB free for the save.
    EXPECT_EQ(settings.files.maxFileBytes, 4u << 20);
    EXPECT_EQ(settings.files.minFreeBytes, 1u << 20);
}

TEST(AnalyticsSettingsTest, ReadsEverySetting) {
    // A whole number is accepted for a delay, and 0 is a valid floor of free bytes.
    const auto settings = Parsed(
        R"({"dependency_check_delay": 0.5, "dependency_status": "unavailable_updating",
            "fetch_delay": 2, "registration_token": "tok",
            "events_file_max_bytes": 8192, "events_min_free_bytes": 0})");
    EXPECT_EQ(settings.files.maxFileBytes, 8192u);
    EXPECT_EQ(settings.files.minFreeBytes, 0u);
    EXPECT_EQ(settings.dependencyCheckDelay, 0.5);
    EXPECT_EQ(settings.dependencyStatus, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(settings.fetchDelay, 2.0);
    EXPECT_EQ(settings.registrationToken, "tok");
}

// A status missing from either direction of the name conversion, or sharing a name with another,
// would fail here.
TEST(AnalyticsSettingsTest, EveryStatusReadsBackFromItsName) {
    for (const auto status :
         {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
          DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdating,
          DependencyStatus::UnavailableOther}) {
        EXPECT_EQ(Sdk::Analytics::DependencyStatusFromString(Sdk::Analytics::ToString(status)),
                  status);
    }
}

TEST(AnalyticsSettingsTest, RefusesWhatItCannotUse) {
    // Covers wrong types, negative values, unclosed JSON, a non-object and an unknown status. A
    // misspelt key is refused, not ignored, so a typing error in the file cannot silently leave a
    // default in force. A byte count written as 1e9 is refused as well.
    for (const char* text : {"", "[]", "{\"fetch_delay\": -1}", "{\"fetch_delay\": \"1\"}",
                             "{\"dependency_status\": \"broken\"}", "{\"dependency_status\": 1}",
                             "{\"registration_token\": 5}", "{\"fetch_dealy\": 1}",
                             "{\"fetch_delay\": 1", "{\"events_file_max_bytes\": 100}",
                             "{\"events_file_max_bytes\": 1e9}", "{\"events_min_free_bytes\": -1}",
                             // A start that would wait for ever.
                             "{\"fetch_delay\": 1e300}", "{\"dependency_check_delay\": 61}"}) {
        const auto parsed = AnalyticsSettings::Parse(text);
        ASSERT_TRUE(std::holds_alternative<AnalyticsSettings::Error>(parsed)) << text;
        EXPECT_FALSE(std::get<AnalyticsSettings::Error>(parsed).message.empty());
    }
}

TEST(AnalyticsSettingsTest, AnUnknownKeyIsQuotedShortAndEscaped) {
    const auto parsed =
        AnalyticsSettings::Parse("{\"\\u001b[31m" + std::string(5000, 'k') + "\": 1}");
    ASSERT_TRUE(std::holds_alternative<AnalyticsSettings::Error>(parsed));
    const auto& message = std::get<AnalyticsSettings::Error>(parsed).message;
    // 80 characters of the key are kept: the escape byte, the four of "[31m" and 75 of the 5000
    // k's. The cut counts the escape byte as one, though it is printed as the four characters
    // \x1b. The dots show that the key went on.
    EXPECT_EQ(message, "unknown setting \"\\x1b[31m" + std::string(75, 'k') + "\"...");
}

TEST(AnalyticsSettingsTest, TheShippedSettingsParse) {
    std::ifstream in(Support::AssetDirectory() / "config" / "analytics.json");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    const auto settings = Parsed(text.str());
    // The start-up waits for the service: shipped delays must not slow it down.
    EXPECT_EQ(settings.dependencyCheckDelay, 0.0);
    EXPECT_EQ(settings.fetchDelay, 0.0);
    EXPECT_EQ(settings.dependencyStatus, DependencyStatus::Available);
}

}  // namespace
