/*
 * Checks the mediator that stands between the game and an advertiser and decides which requests
 * get through. A fake advertiser writes down each request and answers from flags and promises that
 * the test controls, so a test can see both what was passed on and what came back. Two shared
 * parameters act as switches for banners and interstitials; after Initialize the mediator also
 * follows changes of the banner switch. Rewarded videos depend on neither.
 */
#include "platform/advertise/AdMediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/Dispatcher.h"

namespace {

using Engine::Tasks::Future;
using Platform::Advertise::InterstitialStatuses;
using Platform::Advertise::RewardedStatuses;

// An advertiser that records what it is asked and answers as told.
class FakeAdvertise final : public Platform::Advertise::IAdvertise {
public:
    void Initialize() override { calls.push_back("Initialize"); }
    bool RewardedCanShow() const override { return rewardedLoaded; }
    Future<RewardedStatuses> RewardedShow() override {
        calls.push_back("RewardedShow");
        // The future stays open until the test completes the promise, so a show can be observed
        // while it is still pending.
        return rewarded.GetFuture();
    }
    bool InterstitialCanShow() const override { return interstitialLoaded; }
    Future<InterstitialStatuses> InterstitialShow() override {
        calls.push_back("InterstitialShow");
        return interstitial.GetFuture();
    }
    void BannerShow() override {
        calls.push_back("BannerShow");
        // Changes at once, so BannerIsShown reflects the latest banner call, as the mediator's
        // check for a banner already on screen needs.
        shown = true;
    }
    bool BannerIsShown() const override { return shown; }
    void BannerHide() override {
        calls.push_back("BannerHide");
        shown = false;
    }

    std::vector<std::string> calls;
    // Nothing is loaded by default; a test that wants a show to get through must say so.
    bool rewardedLoaded = false;
    bool interstitialLoaded = false;
    bool shown = false;
    Engine::Tasks::Promise<RewardedStatuses> rewarded;
    Engine::Tasks::Promise<InterstitialStatuses> interstitial;
};

class AdMediatorTest : public ::testing::Test {
protected:
    // The mediator gets the same objects the test holds, so setting a parameter or a flag later
    // reaches it without wiring it again. Initialize is left to the tests, since some need the
    // switches changed before it.
    AdMediatorTest() {
        mediator.AdvertiseService = advertise;
        mediator.IsBannerEnabled = banner;
        mediator.IsInterstitialEnabled = interstitial;
    }
    // The dispatcher is reached through static calls and outlives the test, so it is cleared to
    // keep leftover work out of the next one.
    ~AdMediatorTest() override { Engine::Tasks::Dispatcher::Clear(); }

    using Calls = std::vector<std::string>;
    std::shared_ptr<FakeAdvertise> advertise = std::make_shared<FakeAdvertise>();
    std::shared_ptr<Frame::Signals::Parameter<bool>> banner =
        std::make_shared<Frame::Signals::Parameter<bool>>(true);
    std::shared_ptr<Frame::Signals::Parameter<bool>> interstitial =
        std::make_shared<Frame::Signals::Parameter<bool>>(true);
    Game::Services::AdMediator mediator;
    Engine::LogCapture log;
};

TEST_F(AdMediatorTest, InitializeStartsTheAdvertiserThenShowsTheBannerAndFollowsTheSwitch) {
    mediator.Initialize();
    // The order counts: the advertiser must be initialised before a banner is asked for. The extra
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(advertise->calls, (Calls{"Initialize", "BannerShow"}));
    EXPECT_EQ(log.CountContaining("[BANNER] [AdMediator] Show"), 1u);
    banner->SetValue(false);
    EXPECT_EQ(advertise->calls, (Calls{"Initialize", "BannerShow", "BannerHide"}));
    EXPECT_EQ(log.CountContaining("[BANNER] [AdMediator] Hide"), 1u);
    banner->SetValue(true);
    EXPECT_EQ(advertise->calls.back(), "BannerShow");
}

TEST_F(AdMediatorTest, WithTheBannerSwitchedOffNoBannerIsEverAskedFor) {
    // Switched off before Initialize, so the mediator's first banner request is already a hide. A
    // direct BannerShow afterwards is dropped too.
    banner->SetValue(false);
    mediator.Initialize();
    EXPECT_EQ(advertise->calls, (Calls{"Initialize", "BannerHide"}));
    EXPECT_EQ(log.CountContaining("[BANNER] [AdMediator] Hide"), 1u);
    mediator.BannerShow();
    EXPECT_EQ(advertise->calls, (Calls{"Initialize", "BannerHide"}));
}

TEST_F(AdMediatorTest, BannerShowWhileShownLeavesTheAdvertiserAlone) {
    // Set directly rather than through BannerShow, so the list of calls stays empty. Hiding has no
    // such check: two hides reach the advertiser as two calls.
    advertise->shown = true;
    mediator.BannerShow();
    EXPECT_TRUE(advertise->calls.empty());
    mediator.BannerHide();
    mediator.BannerHide();
    EXPECT_EQ(advertise->calls, (Calls{"BannerHide", "BannerHide"}));
}

TEST_F(AdMediatorTest, AnInterstitialSwitchedOffIsAnErrorAtOnceEvenWhenOneIsLoaded) {
    advertise->interstitialLoaded = true;
    // The switch wins over a loaded ad: the show is refused without asking the advertiser, yet
    // InterstitialCanShow still answers true, as it ignores the switch.
    interstitial->SetValue(false);
    const auto shown = mediator.InterstitialShow();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), InterstitialStatuses::Error);
    EXPECT_TRUE(advertise->calls.empty());
    // The continue screen asks only whether one is loaded.
    EXPECT_TRUE(mediator.InterstitialCanShow());
}

TEST_F(AdMediatorTest, AnInterstitialNotLoadedIsAnErrorAtOnce) {
    // The switch is on here and nothing is loaded, so loading alone decides. The error comes in a
    // completed future, so no caller is left waiting.
    const auto shown = mediator.InterstitialShow();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), InterstitialStatuses::Error);
    EXPECT_TRUE(advertise->calls.empty());
}

TEST_F(AdMediatorTest, ALoadedEnabledInterstitialIsTheAdvertisersOwn) {
    advertise->interstitialLoaded = true;
    const auto shown = mediator.InterstitialShow();
    EXPECT_EQ(advertise->calls, Calls{"InterstitialShow"});
    // Still open because the fake has not answered; the status set next comes through unchanged.
    EXPECT_FALSE(shown.IsCompleted());
    advertise->interstitial.SetValue(InterstitialStatuses::Success);
    EXPECT_EQ(shown.Result(), InterstitialStatuses::Success);
}

TEST_F(AdMediatorTest, RewardedVideosFollowOnlyWhetherOneIsLoaded) {
    // With both switches off, a refusal or a success below can only come from whether a video is
    // loaded.
    banner->SetValue(false);
    interstitial->SetValue(false);
    const auto before = mediator.RewardedShow();
    ASSERT_TRUE(before.IsCompleted());
    EXPECT_EQ(before.Result(), RewardedStatuses::Error);
    EXPECT_TRUE(advertise->calls.empty());

    advertise->rewardedLoaded = true;
    const auto shown = mediator.RewardedShow();
    EXPECT_EQ(advertise->calls, Calls{"RewardedShow"});
    // Cancel is passed on as it is and not turned into an error.
    advertise->rewarded.SetValue(RewardedStatuses::Cancel);
    EXPECT_EQ(shown.Result(), RewardedStatuses::Cancel);
}

}  // namespace
