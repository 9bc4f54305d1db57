/*
 * Drives the simulated ad network frame by frame and checks what its ads report, when, and on
 * which thread. Time moves only through Step, in frames of 0.125 s, so every delay is a count of
 * frames. Ads are made from a network built out of the fixture's settings, and their listeners
 * append to a list guarded by a mutex, because notices arrive on the network's thread while the
 * test reads on its own. A second fixture adds pacing, the waiting times that hold back a loaded
 * interstitial.
 */
#include "sdk/adnetwork/Network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "sdk/overlay/BannerStrip.h"
#include "tests/support/EngineTest.h"

namespace {

using Sdk::AdNetwork::Listener;
using Sdk::AdNetwork::Network;
using Events = std::vector<std::string>;

class NetworkThreadsTest : public Support::EngineTest {
protected:
    NetworkThreadsTest() {
        // 0.125 and the delays below are exact in binary, so no rounding shifts a frame: the start
        // delay of 0.25 s is 2 frames and each latency of 0.5 s is 4.
        SetFrameDelta(0.125f);
        settings.startDelay = 0.25;
        settings.interstitial.latency = 0.5;
        settings.rewarded.latency = 0.5;
        settings.banner.latency = 0.5;
    }
    // Members are destroyed in reverse order, so events and mutex would go before network, while
    // listeners that write to them could still be called. Resetting the network first prevents
    // that.
    ~NetworkThreadsTest() override { network.reset(); }

    // The settings are handed over here, so a test changes them before calling Make. The fixture
    // keeps the network alive, which lets tests chain a Create call onto the returned reference.
    Network& Make() {
        network = std::make_unique<Network>(settings);
        return *network;
    }

    // Records every notice, marking those that did not come on the network's thread.
    Listener Recorder() {
        // A notice from the wrong thread gets a suffix, so it no longer equals the expected text
        // and the ordinary comparisons fail without a separate check.
        const auto add = [this](std::string event) {
            if (!network->IsNetworkThread()) {
                event += " (off the network's thread)";
            }
            std::lock_guard lock(mutex);
            events.push_back(std::move(event));
        };
        Listener listener;
        listener.loaded = [add] { add("loaded"); };
        listener.failedToLoad = [add](const std::string& message) { add("failed: " + message); };
        listener.opening = [add] { add("opening"); };
        listener.closed = [add] { add("closed"); };
        listener.failedToShow = [add](const std::string& message) { add("not shown: " + message); };
        listener.rewardEarned = [add](const Sdk::AdNetwork::Reward&) { add("reward"); };
        listener.leavingApplication = [add] { add("leaving"); };
        return listener;
    }

    // Returns a copy taken under the lock, so the caller can inspect it while further notices
    // arrive.
    Events Seen() {
        std::lock_guard lock(mutex);
        return events;
    }

    Sdk::AdNetwork::Settings settings;
    std::unique_ptr<Network> network;
    std::mutex mutex;
    Events events;
};

TEST_F(NetworkThreadsTest, StartingCompletesOnTheNetworksThreadAfterTheDelay) {
    auto& net = Make();
    std::atomic<int> started = 0;
    // A call on the right thread adds 1 and one on any other adds 100, so a final value of 1
    // proves both a single call and the right thread.
    net.Start([&] { started += net.IsNetworkThread() ? 1 : 100; });
    EXPECT_EQ(started, 0);
    Step(1);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(net.IsStarted());
    Step(1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(net.IsStarted());
}

TEST_F(NetworkThreadsTest, LoadsFollowTheOutcomesThenTheFillRateAfterTheLatency) {
    // The first two loads use up the outcomes, true then false. The third finds none left and
    // falls to the fill rate, which at 0.0 never fills.
    settings.interstitial.outcomes = {true, false};
    settings.interstitial.fillRate = 0.0;
    auto& net = Make();
    auto ad = net.CreateInterstitial("unit");
    ad->SetListener(Recorder());
    for (const char* expected : {"loaded", "failed: No fill.", "failed: No fill."}) {
        ad->Load({});
        EXPECT_TRUE(Seen().empty());
        // Three frames make 0.375 s, short of the latency; the fourth reaches 0.5 s.
        Step(3);
        EXPECT_TRUE(Seen().empty()) << "before the latency";
        Step(1);
        EXPECT_EQ(Seen(), Events{expected});
        EXPECT_EQ(ad->IsLoaded(), std::string(expected) == "loaded");
        events.clear();
    }
    EXPECT_EQ(net.Loads().size(), 3u);
}

TEST_F(NetworkThreadsTest, OnlyTheLatestLoadsAreKept) {
    settings.rewarded.fillRate = 0.0;
    auto& net = Make();
    auto ad = net.CreateRewarded("unit");
    ad->SetListener(Recorder());
    // A run that retries a load without fill for hours asks for it again and again.
    const std::size_t asked = Network::KeptLoads * 3 + 5;
    // The attempt number marks each request. No Step is made, so loads are listed when asked for,
    // not when answered.
    for (std::size_t i = 0; i < asked; ++i) {
        Sdk::AdNetwork::AdRequest request;
        request.extras["attempt"] = std::to_string(i);
        ad->Load(request);
    }
    const auto loads = net.Loads();
    ASSERT_EQ(loads.size(), Network::KeptLoads);
    // Were KeptLoads 10, 35 loads would be asked for, numbered 0 to 34, and the list would run
    // from 25 to 34: the oldest are dropped first.
    EXPECT_EQ(loads.front().request.extras.at("attempt"),
              std::to_string(asked - Network::KeptLoads));
    EXPECT_EQ(loads.back().request.extras.at("attempt"), std::to_string(asked - 1));
}

TEST_F(NetworkThreadsTest, AnAdWithoutAnAdUnitNeverLoads) {
    auto ad = Make().CreateRewarded("");
    ad->SetListener(Recorder());
    ad->Load({});
    // Four frames cover the whole latency, so a load that went ahead after the failure would be
    // seen as well.
    Step(4);
    EXPECT_EQ(Seen(), Events{"failed: No ad unit id."});
}

TEST_F(NetworkThreadsTest, ShowingAnAdThatIsNotLoadedFailsOnTheNetworksThread) {
    auto ad = Make().CreateRewarded("unit");
    ad->SetListener(Recorder());
    // The refusal is not delivered inside Show but with the next frame, like any other notice, so
    // a caller never hears back before Show returns.
    ad->Show();
    EXPECT_TRUE(Seen().empty());
    Step(1);
    EXPECT_EQ(Seen(), Events{"not shown: The ad is not ready."});
}

TEST_F(NetworkThreadsTest, AWatchedVideoOpensRewardsAndClosesInThatOrder) {
    settings.viewerActs = true;
    settings.rewardedViewer = {Sdk::Overlay::ViewerAction::Watch, 0.25f};
    auto ad = Make().CreateRewarded("unit");
    ad->SetListener(Recorder());
    ad->Load({});
    Step(4);
    ad->Show();
    ad->Show();  // already on screen: nothing more
    Step(1);
    EXPECT_EQ(Seen(), (Events{"loaded", "opening"}));
    // Being on screen does not use the ad up; it stops being loaded once it has closed.
    EXPECT_TRUE(ad->IsLoaded());
    // With the frame above this makes 39 frames, 4.875 s, one short of the reward at 40 frames.
    // The close follows 0.25 s later, two frames, matching the delay given to the viewer.
    Step(38);
    EXPECT_EQ(Seen().back(), "opening");
    Step(1);  // 5 s
    EXPECT_EQ(Seen().back(), "reward");
    Step(2);
    EXPECT_EQ(Seen(), (Events{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(NetworkThreadsTest, ADestroyedAdHearsNothingMore) {
    auto ad = Make().CreateInterstitial("unit");
    ad->SetListener(Recorder());
    ad->Load({});
    Step(1);
    // One of the four latency frames has passed, so the load is still pending when the ad is
    // destroyed. The eight frames after it run well past the moment it would have reported.
    ad->Destroy();
    Step(8);
    EXPECT_TRUE(Seen().empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(NetworkThreadsTest, ABannerIsOnScreenWhileLoadedAndWantedAndMayBeToldFromAnyThread) {
    auto& net = Make();
    auto banner = net.CreateBanner("unit");
    Listener listener = Recorder();
    // The game answers a loaded banner on the network's thread, as the advertiser does.
    listener.loaded = [&banner] { banner->Show(); };
    banner->SetListener(listener);
    banner->Load({});
    Step(3);
    EXPECT_FALSE(banner->IsOnScreen());
    // The latency ends in this frame, and the Show called from the loaded notice takes effect
    // within it.
    Step(1);
    EXPECT_TRUE(banner->IsOnScreen());
    EXPECT_GT(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
    // Hiding keeps the loaded banner, so the later Show brings it back without another Load.
    banner->Hide();
    Step(1);
    EXPECT_FALSE(banner->IsOnScreen());
    banner->Show();
    Step(1);
    EXPECT_TRUE(banner->IsOnScreen());
    banner->Destroy();
    Step(1);
    EXPECT_EQ(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
}

// ---- Pacing -------------------------------------------------------------------------------------

// Frames of 0.125 s: 2 s after the start, then 3 s after each close, the interstitial may show.
class NetworkPacingThreadsTest : public NetworkThreadsTest {
protected:
    NetworkPacingThreadsTest() {
        // The gap after a close comes first, then the wait at the start of the session.
        settings.pacing = {3.0, 2.0};
        settings.viewerActs = true;
        settings.interstitialViewer = {Sdk::Overlay::ViewerAction::Close, 0.0f};
        settings.rewardedViewer = {Sdk::Overlay::ViewerAction::Close, 0.0f};
    }

    // Starts the network and loads one ad of each full-screen format (0.5 s of latency).
    void StartLoaded() {
        // Leaves 0.625 s on the clock: both ads are loaded, but the session's 2 s have not passed.
        // It returns void because the ASSERT macros require it.
        auto& net = Make();
        net.Start({});
        interstitial = net.CreateInterstitial("unit-i");
        interstitial->SetListener(Recorder());
        rewarded = net.CreateRewarded("unit-r");
        // An empty listener keeps the video's notices out of the shared event list, which the
        // tests compare whole.
        rewarded->SetListener(Listener());
        interstitial->Load({});
        rewarded->Load({});
        Step(5);
        ASSERT_TRUE(interstitial->IsLoaded());
        ASSERT_TRUE(rewarded->IsLoaded());
        events.clear();
    }

    // Shows the ready interstitial and steps until it has closed (its close works after 2 s);
    // the frame time of the close.
    double ShowAndClose() {
        // Seen().back() needs at least one event, and the opening notice comes only with a later
        // frame. Callers therefore push a "ready" entry first.
        interstitial->Show();
        for (int i = 0; i < 40 && Seen().back() != "closed"; ++i) {
            Step(1);
        }
        EXPECT_EQ(Seen().back(), "closed");
        // The overlay closed in the frame before the notice arrived.
        return Engine::Time::Elapsed() - 0.125;
    }

    // Steps until the interstitial is ready, at most `limit` frames; the frames it took.
    int FramesUntilReady(int limit) {
        // Gives 0 if the ad is ready already. A result equal to the limit may mean that it never
        // became ready, so callers that depend on it check IsReady afterwards.
        int frames = 0;
        while (!interstitial->IsReady() && frames < limit) {
            Step(1);
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<Sdk::AdNetwork::InterstitialAd> interstitial;
    std::shared_ptr<Sdk::AdNetwork::RewardedAd> rewarded;
};

TEST_F(NetworkPacingThreadsTest, NoInterstitialInTheFirstSecondsOfTheSession) {
    StartLoaded();
    EXPECT_FALSE(interstitial->IsReady()) << "0.625 s in";
    interstitial->Show();
    Step(1);
    EXPECT_EQ(Seen(), Events{"not shown: It is too soon for an interstitial."});
    events.clear();
    EXPECT_TRUE(interstitial->IsLoaded()) << "a refused show leaves the ad loaded";
    // Six frames have passed by now, 0.75 s, and ten more make exactly 2 s.
    EXPECT_EQ(FramesUntilReady(40), 10) << "ready at 2 s, the frame the session's pace ends";
    interstitial->Show();
    Step(1);
    EXPECT_EQ(Seen(), Events{"opening"});
}

TEST_F(NetworkPacingThreadsTest, NoInterstitialWithinThePaceAfterTheLastOneClosed) {
    StartLoaded();
    FramesUntilReady(40);
    events.push_back("ready");
    const double closedAt = ShowAndClose();
    ASSERT_EQ(Seen(), (Events{"ready", "opening", "closed"}));
    // Reloading right after the close separates the two conditions: 0.625 s later the ad is
    // loaded, yet the 3 s gap still keeps it from being ready.
    interstitial->Load({});
    Step(5);
    ASSERT_TRUE(interstitial->IsLoaded());
    EXPECT_FALSE(interstitial->IsReady());
    FramesUntilReady(40);
    // Readiness is noticed on whole frames only, so the measured gap may be off by one frame of
    // 0.125 s, plus a little for rounding.
    EXPECT_NEAR(Engine::Time::Elapsed() - closedAt, 3.0, 0.126);
    EXPECT_TRUE(interstitial->IsReady());
}

TEST_F(NetworkPacingThreadsTest, RewardedVideosAreNeverPaced) {
    StartLoaded();
    ASSERT_FALSE(interstitial->IsReady());
    int opened = 0;
    Listener listener;
    listener.opening = [&opened] { ++opened; };
    rewarded->SetListener(listener);
    rewarded->Show();
    Step(2);
    EXPECT_EQ(opened, 1) << "in the session's first seconds";
    // Right after an interstitial closed, a video still shows.
    FramesUntilReady(40);
    events.push_back("ready");
    ShowAndClose();
    // The video shown earlier is used up, so it needs a new load. Those 5 frames and the 2 after
    // Show stay far below the 3 s gap.
    rewarded->Load({});
    Step(5);
    rewarded->Show();
    Step(2);
    EXPECT_EQ(opened, 2) << "within the pace after an interstitial";
}

TEST_F(NetworkPacingThreadsTest, ANewPaceTakesEffectAtOnce) {
    StartLoaded();
    ASSERT_FALSE(interstitial->IsReady());
    // No Step lies between the changes, so IsReady must work from the current pacing and not from
    // a time fixed earlier. At 0.625 s a wait of 0 has passed and one of 60 s has not.
    network->SetInterstitialPacing({3.0, 0.0});
    EXPECT_TRUE(interstitial->IsReady());
    network->SetInterstitialPacing({3.0, 60.0});
    EXPECT_FALSE(interstitial->IsReady());
    EXPECT_DOUBLE_EQ(network->GetInterstitialPacing().firstSeconds, 60.0);
}

// Uses the base fixture, which leaves the pacing at its default, so the 4 frames of latency are
// all that delays readiness.
TEST_F(NetworkThreadsTest, WithoutPacingAnInterstitialIsReadyOnceLoaded) {
    auto& net = Make();
    net.Start({});
    auto ad = net.CreateInterstitial("unit");
    ad->Load({});
    EXPECT_FALSE(ad->IsReady());
    Step(4);
    EXPECT_TRUE(ad->IsReady());
}

}  // namespace
