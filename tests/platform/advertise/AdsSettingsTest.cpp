/*
 * Checks how ad settings JSON becomes a settings object, first through the parser on literal text,
 * then through the loader on files. The parser's result tests false on bad input and the reason
 * lands in an error string, while the loader hands back settings even when the given file is bad,
 * falling back to the shipped ones and logging one error line. The file tests point the shared
 * resource root at the shipped assets and restore it afterwards.
 */
#include "platform/advertise/AdsSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDirectory.h"

namespace {

using Platform::Advertise::ParseAdsSettings;
using Sdk::Overlay::ViewerAction;

TEST(AdsSettingsTest, AbsentKeysKeepTheirDefaults) {
    std::string error;
    const auto settings = ParseAdsSettings(
        R"({"network": {"rewarded": {"fill_rate": 0.25, "outcomes": ["no_fill", "fill"]}},
            "headless": {"rewarded": {"does": "fail"}},
            "ad_units": {"banner": "b"}})",
        error);
    ASSERT_TRUE(settings) << error;
    EXPECT_DOUBLE_EQ(settings->network.rewarded.fillRate, 0.25);
    // The words become booleans in file order: "no_fill" is false and "fill" is true.
    EXPECT_EQ(settings->network.rewarded.outcomes, (std::vector<bool>{false, true}));
    EXPECT_DOUBLE_EQ(settings->network.rewarded.latency, 1.0);
    EXPECT_DOUBLE_EQ(settings->network.banner.fillRate, 1.0);
    // The one "headless" block feeds both the network's viewer and the mediation's, so both must
    // read Fail.
    EXPECT_EQ(settings->network.rewardedViewer.action, ViewerAction::Fail);
    // The text gives the viewer an action but no time, so this half second is the default of a
    // partly filled block.
    EXPECT_FLOAT_EQ(settings->network.rewardedViewer.after, 0.5f);
    EXPECT_EQ(settings->mediation.rewardedViewer.action, ViewerAction::Fail);
    EXPECT_EQ(settings->units.banner, "b");
    EXPECT_EQ(settings->units.rewarded, "");
    EXPECT_FALSE(settings->network.viewerActs);
    EXPECT_DOUBLE_EQ(settings->network.pacing.pacingSeconds, 0.0) << "unpaced unless told";
    EXPECT_DOUBLE_EQ(settings->network.pacing.firstSeconds, 0.0);
}

TEST(AdsSettingsTest, TheInterstitialsPacingIsRead) {
    std::string error;
    // Zero is written out here to show that the lower bound itself is accepted, and 45.5 that
    // fractions survive.
    const auto settings = ParseAdsSettings(
        R"({"network": {"interstitial": {"pacing_seconds": 45.5, "first_seconds": 0}}})", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_DOUBLE_EQ(settings->network.pacing.pacingSeconds, 45.5);
    EXPECT_DOUBLE_EQ(settings->network.pacing.firstSeconds, 0.0);
    // The pacing keys sit in the interstitial's block but land in network.pacing, so the block's
    // own latency stays at its default.
    EXPECT_DOUBLE_EQ(settings->network.interstitial.latency, 1.0);
}

struct BadCase {
    const char* text;
    const char* named;  // what the error names
};

class AdsSettingsBadTest : public ::testing::TestWithParam<BadCase> {};

// Only a part of the message is compared, so its wording may change as long as it still holds the
// expected text.
TEST_P(AdsSettingsBadTest, ABadValueIsRefusedNamingIt) {
    std::string error;
    EXPECT_FALSE(ParseAdsSettings(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
}

// The cases cover text cut short, a top level that is not an object, numbers out of range, wrong
// types and unknown words. Most expect the dotted path of the key; the last goes one past the
// upper limit, 86401, and expects the message to state the allowed range.
INSTANTIATE_TEST_SUITE_P(
    Files, AdsSettingsBadTest,
    ::testing::Values(BadCase{"{\"network\": ", "syntax error"}, BadCase{"[1, 2]", "one object"},
                      BadCase{R"({"network": {"banner": {"fill_rate": 1.5}}})",
                              "network.banner.fill_rate"},
                      BadCase{R"({"network": {"start_delay": "soon"}})", "network.start_delay"},
                      BadCase{R"({"mediation": {"interstitial": {"latency": -1}}})",
                              "mediation.interstitial.latency"},
                      BadCase{R"({"network": {"rewarded": {"outcomes": ["fill", "maybe"]}}})",
                              "network.rewarded.outcomes"},
                      BadCase{R"({"headless": {"interstitial": {"does": "skip"}}})",
                              "headless.interstitial.does"},
                      BadCase{R"({"ad_units": {"rewarded": 7}})", "ad_units.rewarded"},
                      BadCase{R"({"network": {"interstitial": {"pacing_seconds": -1}}})",
                              "network.interstitial.pacing_seconds"},
                      BadCase{R"({"network": {"interstitial": {"first_seconds": "60"}}})",
                              "network.interstitial.first_seconds"},
                      BadCase{R"({"network": {"interstitial": {"pacing_seconds": 86401}}})",
                              "a number from 0 to 86400"}));

class AdsSettingsFileTest : public ::testing::Test {
protected:
    // The old root is read in the initialiser list, before the body replaces it; the other way
    // round the destructor would restore the test's own root.
    AdsSettingsFileTest() : mPrevious(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(PELLUCORVA_ASSET_DIR);
    }
    ~AdsSettingsFileTest() override { Engine::Resources::SetRoot(mPrevious); }

    // Every call writes the same ads.json, so a path returned earlier then leads to the newer
    // text.
    std::filesystem::path Write(const std::string& text) {
        const auto path = mDirectory.Path() / "ads.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out.
        std::ofstream(path) << text;
        return path;
    }

    Engine::LogCapture log;
    Support::TempDirectory mDirectory;

private:
    std::filesystem::path mPrevious;
};

TEST_F(AdsSettingsFileTest, TheShippedFileFillsEverythingInASecondAndNamesEveryAdUnit) {
    // Without a path the loader reads the shipped file.
    const auto settings = Platform::Advertise::LoadAdsSettings(std::nullopt);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    for (const auto* format :
         {&settings.network.banner, &settings.network.interstitial, &settings.network.rewarded}) {
        EXPECT_DOUBLE_EQ(format->fillRate, 1.0);
        EXPECT_DOUBLE_EQ(format->latency, 1.0);
    }
    EXPECT_FALSE(settings.units.banner.empty());
    EXPECT_FALSE(settings.units.interstitial.empty());
    EXPECT_FALSE(settings.units.rewarded.empty());
    // Only the length of the identifier is checked, not its characters.
    EXPECT_EQ(settings.units.testDevice.size(), 32u);
    // A player sees no interstitial in a session's first minute, nor within 90 s of the last.
    EXPECT_DOUBLE_EQ(settings.network.pacing.firstSeconds, 60.0);
    EXPECT_DOUBLE_EQ(settings.network.pacing.pacingSeconds, 90.0);
}

TEST_F(AdsSettingsFileTest, AGivenFileIsRead) {
    const auto settings = Platform::Advertise::LoadAdsSettings(
        Write(R"({"network": {"interstitial": {"fill_rate": 0}}})"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    // The shipped rate is 1, so a 0 can only have come from the given file.
    EXPECT_DOUBLE_EQ(settings.network.interstitial.fillRate, 0.0);
}

TEST_F(AdsSettingsFileTest, ABadOrMissingFileIsOneErrorLineAndTheShippedSettings) {
    const auto shipped = Platform::Advertise::LoadAdsSettings(std::nullopt);
    for (const auto& path : {Write(R"({"network": {"banner": {"latency": "slow"}}})"),
                             mDirectory.Path() / "missing.json"}) {
        // A capture for each pass keeps the first path's error out of the second path's count.
        Engine::LogCapture capture;
        const auto settings = Platform::Advertise::LoadAdsSettings(path);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_EQ(capture.CountContaining(path.string()), 1u);
        // The parser's default unit is empty and the shipped one is not, so equality here tells a
        // fallback to the shipped file from one to bare defaults.
        EXPECT_EQ(settings.units.banner, shipped.units.banner);
        EXPECT_DOUBLE_EQ(settings.network.banner.latency, 1.0);
    }
    // A pace the file cannot mean leaves the shipped one, not none at all.
    Engine::LogCapture capture;
    const auto settings = Platform::Advertise::LoadAdsSettings(
        Write(R"({"network": {"interstitial": {"pacing_seconds": -90}}})"));
    EXPECT_EQ(capture.CountContaining("network.interstitial.pacing_seconds"), 1u);
    EXPECT_DOUBLE_EQ(settings.network.pacing.pacingSeconds, shipped.network.pacing.pacingSeconds);
    // The literal rules out both loads having ended at the unpaced default of 0, which the
    // comparison above would let through.
    EXPECT_DOUBLE_EQ(settings.network.pacing.pacingSeconds, 90.0);
}

}  // namespace
