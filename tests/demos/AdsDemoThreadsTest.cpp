/*
 * Runs the ads demo for a fixed time without any input and reads from the captured log how each ad
 * format ended.
 */
#include "demos/AdsDemo.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace {

// The demo starts the ad network's and the mediation's worker threads.
class AdsDemoThreadsTest : public Support::EngineTest {};

TEST_F(AdsDemoThreadsTest, WithAViewerTheDemoShowsAndResolvesEveryFormatItself) {
    Engine::LogCapture log;
    Platform::Advertise::AdsSettings settings;
    settings.units = {"banner", "interstitial", "rewarded", "0123456789ABCDEF0123456789ABCDEF"};
    // Lets the simulated viewer act by itself in both places, so the ads resolve without a press
    // from the test.
    settings.network.viewerActs = settings.mediation.viewerActs = true;
    SetFrameDelta(1.0f / 30.0f);
    Demos::BuildAds(settings);
    // 780 frames of 1/30 s, which is 26 s of demo time.
    Step(30 * 26);
    for (const char* outcome :
         {"[AdsDemo] mediator rewarded: <color=#FFD27F>Reward</color>",
          "[AdsDemo] mediator interstitial: <color=#FFD27F>Success</color>",
          "[AdsDemo] wrapper rewarded: <color=#FFD27F>[Reward, Closed]</color>",
          "[AdsDemo] wrapper interstitial: <color=#FFD27F>true</color>",
          "[IronSourceManagerBanner] I got BannerAdLoadedEvent", "[BANNER] [AdMediator] Hide"}) {
        // Exactly one line each: an outcome reported twice fails like a missing one.
        EXPECT_EQ(log.CountContaining(outcome), 1u) << outcome;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
