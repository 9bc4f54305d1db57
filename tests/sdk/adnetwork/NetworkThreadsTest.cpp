#include "sdk/adnetwork/Network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/overlay/BannerStrip.h"
#include "tests/support/EngineTest.h"

namespace {

using Sdk::AdNetwork::Listener;
using Sdk::AdNetwork::Network;
using Events = std::vector<std::string>;

class NetworkThreadsTest : public Support::EngineTest {
protected:
    NetworkThreadsTest() {
        SetFrameDelta(0.125f);
        settings.startDelay = 0.25;
        settings.interstitial.latency = 0.5;
        settings.rewarded.latency = 0.5;
        settings.banner.latency = 0.5;
    }
    ~NetworkThreadsTest() override { network.reset(); }

    Network& Make() {
        network = std::make_unique<Network>(settings);
        return *network;
    }

    // Records every notice, marking those that did not come on the network's thread.
    Listener Recorder() {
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
    settings.interstitial.outcomes = {true, false};
    settings.interstitial.fillRate = 0.0;
    auto& net = Make();
    auto ad = net.CreateInterstitial("unit");
    ad->SetListener(Recorder());
    for (const char* expected : {"loaded", "failed: No fill.", "failed: No fill."}) {
        ad->Load({});
        EXPECT_TRUE(Seen().empty());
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
    for (std::size_t i = 0; i < asked; ++i) {
        Sdk::AdNetwork::AdRequest request;
        request.extras["attempt"] = std::to_string(i);
        ad->Load(request);
    }
    const auto loads = net.Loads();
    ASSERT_EQ(loads.size(), Network::KeptLoads);
    EXPECT_EQ(loads.front().request.extras.at("attempt"),
              std::to_string(asked - Network::KeptLoads));
    EXPECT_EQ(loads.back().request.extras.at("attempt"), std::to_string(asked - 1));
}

TEST_F(NetworkThreadsTest, AnAdWithoutAnAdUnitNeverLoads) {
    auto ad = Make().CreateRewarded("");
    ad->SetListener(Recorder());
    ad->Load({});
    Step(4);
    EXPECT_EQ(Seen(), Events{"failed: No ad unit id."});
}

TEST_F(NetworkThreadsTest, ShowingAnAdThatIsNotLoadedFailsOnTheNetworksThread) {
    auto ad = Make().CreateRewarded("unit");
    ad->SetListener(Recorder());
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
    EXPECT_TRUE(ad->IsLoaded());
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
    Step(1);
    EXPECT_TRUE(banner->IsOnScreen());
    EXPECT_GT(Sdk::Overlay::BannerStrip::VisibleHeight(), 0.0f);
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

}  // namespace
