#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bootstrap/AdsRegistration.h"
#include "engine/core/Time.h"
#include "engine/tasks/Future.h"
#include "platform/advertise/AdMediator.h"
#include "sdk/adnetwork/Network.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using GameSupport::GameTest;
using Platform::Advertise::InterstitialStatuses;

// The whole game with the shipped ad settings, and a viewer that closes each interstitial as a
// headless run does. Long frames: the paces are minutes.
class AdPacingThreadsTest : public GameTest {
protected:
    static constexpr float Step10 = 0.1f;

    AdPacingThreadsTest() : GameTest(Step10) { Game::SetAdsSetup({std::nullopt, true}); }
    ~AdPacingThreadsTest() override { Game::SetAdsSetup({}); }

    void WriteRemote(const std::string& json) {
        std::ofstream(DataDirectory() / "remote-config.json") << json;
    }

    Game::Services::AdMediator& Mediator() {
        return *Container().Resolve<Game::Services::AdMediator>();
    }
    Sdk::AdNetwork::InterstitialPacing Pacing() {
        return Container().Resolve<Sdk::AdNetwork::Network>()->GetInterstitialPacing();
    }

    // Steps until the mediator may show an interstitial, at most `seconds` of frame time; the
    // frame time then, or a negative time on time-out.
    double StepUntilInterstitial(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step10) && !Mediator().InterstitialCanShow();
             ++i) {
            Step(1);
        }
        return Mediator().InterstitialCanShow() ? Engine::Time::Elapsed() : -1.0;
    }

    // Shows an interstitial through the mediator and steps until the viewer has closed it; the
    // frame time of the close.
    double ShowAndClose() {
        const auto shown = Mediator().InterstitialShow();
        for (int i = 0; i < 100 && !shown.IsCompleted(); ++i) {
            Step(1);
        }
        EXPECT_TRUE(shown.IsCompleted());
        EXPECT_EQ(shown.Result(), InterstitialStatuses::Success);
        return Engine::Time::Elapsed();
    }
};

TEST_F(AdPacingThreadsTest, TheShippedPaceIsAMinuteFromTheStartAndNinetySecondsFromEachClose) {
    Boot();
    EXPECT_DOUBLE_EQ(Pacing().firstSeconds, 60.0);
    EXPECT_DOUBLE_EQ(Pacing().pacingSeconds, 90.0);
    // Every format has loaded within a few seconds; only the interstitial waits.
    Step(static_cast<int>(5.0f / Step10));
    EXPECT_FALSE(Mediator().InterstitialCanShow());
    EXPECT_EQ(Mediator().InterstitialShow().Result(), InterstitialStatuses::Error);
    EXPECT_TRUE(Mediator().RewardedCanShow()) << "videos are never paced";

    const double first = StepUntilInterstitial(70.0);
    EXPECT_NEAR(first, 60.0, Step10 + 0.01);
    const double closed = ShowAndClose();
    // A new one has loaded a second later, and waits out the pace.
    Step(static_cast<int>(5.0f / Step10));
    EXPECT_FALSE(Mediator().InterstitialCanShow());
    EXPECT_TRUE(Mediator().RewardedCanShow());
    const double next = StepUntilInterstitial(100.0);
    EXPECT_NEAR(next - closed, 90.0, 2 * Step10 + 0.01);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(AdPacingThreadsTest, RemoteConfigurationOverridesBothPaces) {
    WriteRemote(R"({"interstitial_pacing_seconds": "30", "interstitial_first_seconds": "4.5"})");
    Engine::LogCapture log;
    Boot();
    EXPECT_DOUBLE_EQ(Pacing().pacingSeconds, 30.0);
    EXPECT_DOUBLE_EQ(Pacing().firstSeconds, 4.5);
    EXPECT_NEAR(StepUntilInterstitial(10.0), 4.5, Step10 + 0.01);
    const double closed = ShowAndClose();
    Step(1);
    EXPECT_NEAR(StepUntilInterstitial(40.0) - closed, 30.0, 2 * Step10 + 0.01);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

// A remote value that is no number of seconds, or one out of range, is one warning naming its
// key; both paces stay as the shipped settings have them and the game starts.
class AdPacingBadRemoteThreadsTest : public AdPacingThreadsTest,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(AdPacingBadRemoteThreadsTest, ABadRemotePaceIsAWarningAndTheShippedPaceStays) {
    const std::string bad = GetParam();
    WriteRemote(R"({"interstitial_pacing_seconds": ")" + bad +
                R"(", "interstitial_first_seconds": ")" + bad + R"("})");
    Engine::LogCapture log;
    Boot();
    EXPECT_DOUBLE_EQ(Pacing().pacingSeconds, 90.0) << bad;
    EXPECT_DOUBLE_EQ(Pacing().firstSeconds, 60.0) << bad;
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2u) << bad;
    EXPECT_EQ(log.CountContaining("interstitial_pacing_seconds: \"" + bad + "\""), 1u) << bad;
    EXPECT_EQ(log.CountContaining("interstitial_first_seconds: \"" + bad + "\""), 1u) << bad;
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    Step(static_cast<int>(5.0f / Step10));
    EXPECT_FALSE(Mediator().InterstitialCanShow()) << bad;
}

INSTANTIATE_TEST_SUITE_P(Values, AdPacingBadRemoteThreadsTest,
                         ::testing::Values("soon", "-1", "86401", "90 s", ""));

}  // namespace
