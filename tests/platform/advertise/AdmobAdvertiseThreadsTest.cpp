/*
 * Runs the advertiser against a simulated ad network that loads and reports on a thread of its
 * own, and checks what a waiting caller gets, how often and on which thread. Tests script fills
 * and viewer acts through the settings before the advertiser is made, then step frames until a
 * condition holds. Await records the outcome of a show, while the log and the network's list of
 * loads tell what happened behind it. Since notices come from another thread, tests wait for a
 * sign of them and do not assume a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tasks/Future.h"
#include "sdk/overlay/BannerStrip.h"
#include "tests/platform/advertise/AdvertiseFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Tasks::Future;
using Platform::Advertise::InterstitialStatuses;
using Platform::Advertise::RewardedStatuses;
using Sdk::Overlay::ViewerAction;

// What an awaiting window sees: every value it resumed with, and on which thread.
template <class T>
struct Awaited {
    // Empty while the wait is still open. Comparing it with a vector of one element checks the
    // outcome and its count together.
    std::vector<T> values;
    std::thread::id thread;
};

// Callers drop the returned future and watch the record instead. The future is taken by value, so
// a temporary may be passed, but the record is held by reference and must outlive the wait.
template <class T>
Future<> Await(Future<T> future, Awaited<T>& into) {
    // If the future never delivers a value, nothing below runs and the record stays empty.
    const T value = co_await future;
    into.values.push_back(value);
    // Taken after the wait, so it names the thread that resumed the coroutine, which need not be
    // the one that called it.
    into.thread = std::this_thread::get_id();
}

class AdmobAdvertiseThreadsTest : public AdSupport::AdvertiseFixture {
protected:
    // Asks the strip itself what is visible; BannerIsShown on the advertiser already answers true
    // while a banner is only wished for.
    bool BannerOnScreen() const { return Sdk::Overlay::BannerStrip::VisibleHeight() > 0.0f; }
    int BannerLoads() const {
        int count = 0;
        // The list holds loads of every format, so the banner ones have to be picked out.
        for (const auto& load : network->Loads()) {
            count += load.format == Sdk::AdNetwork::Format::Banner ? 1 : 0;
        }
        return count;
    }
};

// ---- Banner ---------------------------------------------------------------------------------

TEST_F(AdmobAdvertiseThreadsTest, ABannerWishedForBeforeItLoadsIsShownWhenItLoads) {
    auto& ad = Make();
    ad.BannerShow();
    // The wish is kept even before Initialize, while the log line checked next waits for a banner
    // that is really shown.
    EXPECT_TRUE(ad.BannerIsShown());
    EXPECT_EQ(log.CountContaining("[AdmobAdvertise.BannerShow] [BANNER] Shown!"), 0u);
    ad.Initialize();
    ASSERT_TRUE(StepUntil([&ad] { return ad.BannerCanShow(); }));
    Step();  // the strip follows in the frame loop
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_EQ(log.CountContaining("[AdmobAdvertise.BannerShow] [BANNER] Shown!"), 1u);
}

TEST_F(AdmobAdvertiseThreadsTest, ABannerHiddenWhileLoadingStaysHiddenWhenItLoads) {
    auto& ad = Make();
    ad.Initialize();
    ad.BannerShow();
    // Places the hide between the first load request and the moment the banner is ready.
    ASSERT_TRUE(StepUntil([this] { return !network->Loads().empty(); }));
    ad.BannerHide();
    ASSERT_TRUE(StepUntil([&ad] { return ad.BannerCanShow(); }));
    // A few spare frames, so that a show arriving late would still be caught.
    Step(3);
    EXPECT_FALSE(ad.BannerIsShown());
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_EQ(log.CountContaining("[AdmobAdvertise.BannerShow] [BANNER] Shown!"), 0u);
}

TEST_F(AdmobAdvertiseThreadsTest, AFailedBannerLoadIsRetriedAfterFiveSecondsOfFrameTime) {
    // The first load fails and the second one fills.
    settings.banner.outcomes = {false, true};
    auto& ad = Make();
    ad.Initialize();
    ASSERT_TRUE(StepUntil(
        [this] { return log.CountContaining("Failed to load banner: 'No fill.'!") == 1; }));
    // 0.1 s frames: the delay is over in its 51st update, the reload runs in the frame after.
    Step(49);
    // 49 frames of 0.1 s make 4.9 s, just short of the delay. The four frames that follow bring
    // the count to 53, past the frame of the reload.
    EXPECT_EQ(BannerLoads(), 1);
    EXPECT_FALSE(ad.BannerCanShow());
    Step(4);
    EXPECT_EQ(BannerLoads(), 2);
    ASSERT_TRUE(StepUntil([&ad] { return ad.BannerCanShow(); }, 10));
}

TEST_F(AdmobAdvertiseThreadsTest, ABannerThatNeverFillsIsOneErrorLineHoweverOftenItIsRetried) {
    // No load can succeed, so every retry ends in a failure as well.
    settings.banner.fillRate = 0.0;
    auto& ad = Make();
    ad.Initialize();
    // Four loads are the first one and three retries. With about 5 s between them that takes some
    // 160 frames, well within the limit of 400.
    ASSERT_TRUE(StepUntil([this] { return BannerLoads() == 4; }, 400));
    Step(10);
    // Later failures must not log the line again, and the next check makes sure that no other
    // error took its place.
    EXPECT_EQ(log.CountContaining("Failed to load banner"), 1u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

// ---- Request ---------------------------------------------------------------------------------

struct RequestCase {
    // The two flags are the input; the fields after them are what each request must then contain.
    const char* name;
    bool debug;
    bool families;
    std::vector<std::string> testDevices;
    bool childDirected;
    std::map<std::string, std::string> extras;
};

class AdmobRequestThreadsTest : public AdSupport::AdvertiseFixture,
                                public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AdmobRequestThreadsTest, EveryLoadCarriesTheRequestOfTheConfiguration) {
    const RequestCase& expected = GetParam();
    // Set before Make, so the advertiser is built with the configuration of the case.
    configuration.IsDebug = expected.debug;
    configuration.IsTargetedForFamilies = expected.families;
    auto& ad = Make();
    ad.Initialize();
    // Waits for one load each of banner, interstitial and video, so that the loop below covers all
    // the formats.
    ASSERT_TRUE(StepUntil([this] { return network->Loads().size() == 3; }));
    for (const auto& load : network->Loads()) {
        // Whole collections are compared, so an entry too many fails the test just like a missing
        // one.
        EXPECT_EQ(load.request.testDevices, expected.testDevices);
        EXPECT_EQ(load.request.childDirected, expected.childDirected);
        EXPECT_EQ(load.request.extras, expected.extras);
    }
}

// Has to equal the id that the advertiser sends in debug mode, because the first case compares the
// full list.
const std::string TestDevice = "0123456789ABCDEF0123456789ABCDEF";

// The first case turns on both flags and still expects no child direction and no extras: debug
// wins over families.
INSTANTIATE_TEST_SUITE_P(
    Configurations, AdmobRequestThreadsTest,
    ::testing::Values(
        RequestCase{"DebugCarriesOnlyTheTestDevice", true, true, {TestDevice}, false, {}},
        RequestCase{"FamiliesAreChildDirectedWithTwoExtras",
                    false,
                    true,
                    {},
                    true,
                    {{"max_ad_content_rating", "G"}, {"tag_for_under_age_of_consent", "true"}}},
        RequestCase{"PlainWithoutFamilies", false, false, {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rewarded video -------------------------------------------------------------------------

TEST_F(AdmobAdvertiseThreadsTest, RewardedShowBeforeAnyLoadIsAnErrorAtOnce) {
    auto& ad = Make();
    ad.Initialize();
    // No frame has passed since Initialize, so no video can be ready. The future comes back
    // already completed, and its result may be read without waiting.
    const auto shown = ad.RewardedShow();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), RewardedStatuses::Error);
    EXPECT_EQ(log.CountContaining("[AdmobAdvertise.RewardedShow] [REWARD] Error!"), 1u);
}

TEST_F(AdmobAdvertiseThreadsTest, AWatchedVideoGivesRewardOnceOnTheMainThreadThenReloadsTwice) {
    settings.viewerActs = true;
    settings.rewardedViewer = {ViewerAction::Watch, 0.5f};
    StartLoaded();
    Awaited<RewardedStatuses> awaited;
    Await(advertise->RewardedShow(), awaited);
    EXPECT_TRUE(StepUntil([&awaited] { return !awaited.values.empty(); }, 80));
    // The close comes after the reward. Waiting for its line gives a second outcome the chance to
    // appear before the values are compared.
    ASSERT_TRUE(StepUntil([this] { return log.CountContaining("User cancelled ad!") == 1; }));
    Step(3);
    EXPECT_EQ(awaited.values, std::vector<RewardedStatuses>{RewardedStatuses::Reward});
    EXPECT_EQ(awaited.thread, std::this_thread::get_id());
    EXPECT_EQ(log.CountContaining("User earned reward!"), 1u);
    // Reward and close both reload; the second replaces the first.
    EXPECT_EQ(CountLines("[AdmobAdvertise.LoadReward] [REWARD]"), 3u);
    // Of the three load lines, the first belongs to the start; the load after the close must leave
    // a video ready to show.
    EXPECT_TRUE(StepUntil([this] { return advertise->RewardedCanShow(); }));
}

TEST_F(AdmobAdvertiseThreadsTest, AVideoClosedEarlyIsACancel) {
    settings.viewerActs = true;
    // The viewer closes the video before the reward is due, so the close alone decides the
    // outcome.
    settings.rewardedViewer = {ViewerAction::Close, 1.0f};
    StartLoaded();
    Awaited<RewardedStatuses> awaited;
    Await(advertise->RewardedShow(), awaited);
    ASSERT_TRUE(StepUntil([&awaited] { return !awaited.values.empty(); }, 80));
    EXPECT_EQ(awaited.values, std::vector<RewardedStatuses>{RewardedStatuses::Cancel});
    EXPECT_EQ(log.CountContaining("User earned reward!"), 0u);
}

// Pairs what the viewer does with the outcome that both waits must receive.
struct TwiceCase {
    const char* name;
    ViewerAction action;
    float after;
    RewardedStatuses outcome;
};

class AdmobTwiceThreadsTest : public AdSupport::AdvertiseFixture,
                              public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(AdmobTwiceThreadsTest, TwoShowsWhileOneVideoIsOpenBothGetItsFirstOutcome) {
    settings.viewerActs = true;
    settings.rewardedViewer = {GetParam().action, GetParam().after};
    StartLoaded();
    Awaited<RewardedStatuses> first;
    Awaited<RewardedStatuses> second;
    Await(advertise->RewardedShow(), first);
    // Gives the first video time to open, so that the second call meets it on the screen.
    Step(2);
    Await(advertise->RewardedShow(), second);
    ASSERT_TRUE(StepUntil([&] { return !first.values.empty() && !second.values.empty(); }, 100));
    // Both waits are over by now; the extra frames would reveal an outcome delivered twice.
    Step(5);
    EXPECT_EQ(first.values, std::vector<RewardedStatuses>{GetParam().outcome});
    EXPECT_EQ(second.values, std::vector<RewardedStatuses>{GetParam().outcome});
    // The second show finds the video on screen and leaves it be.
    EXPECT_EQ(log.CountContaining("Failed to show rewarded"),
              GetParam().outcome == RewardedStatuses::Error ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdmobTwiceThreadsTest,
    ::testing::Values(TwiceCase{"Watched", ViewerAction::Watch, 0.2f, RewardedStatuses::Reward},
                      TwiceCase{"ClosedEarly", ViewerAction::Close, 1.0f, RewardedStatuses::Cancel},
                      TwiceCase{"FailedToPlay", ViewerAction::Fail, 1.0f, RewardedStatuses::Error}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Interstitial ---------------------------------------------------------------------------

TEST_F(AdmobAdvertiseThreadsTest, AClosedInterstitialIsASuccessAndLoadsAgain) {
    settings.viewerActs = true;
    settings.interstitialViewer = {ViewerAction::Close, 0.0f};
    StartLoaded();
    Awaited<InterstitialStatuses> awaited;
    Await(advertise->InterstitialShow(), awaited);
    // A second call during the show is not refused: it returns a future that is still open.
    EXPECT_FALSE(advertise->InterstitialShow().IsCompleted());  // still loaded while on screen
    ASSERT_TRUE(StepUntil([&awaited] { return !awaited.values.empty(); }, 40));
    EXPECT_EQ(awaited.values, std::vector<InterstitialStatuses>{InterstitialStatuses::Success});
    EXPECT_EQ(awaited.thread, std::this_thread::get_id());
    EXPECT_TRUE(StepUntil([this] { return advertise->InterstitialCanShow(); }));
    // One line comes from the start and one from the reload after the close.
    EXPECT_EQ(CountLines("[AdmobAdvertise.LoadInterstitial] [INTERSTITIAL]"), 2u);
}

TEST_F(AdmobAdvertiseThreadsTest, AnInterstitialThatFailsToShowCompletesItsWaitWithError) {
    settings.viewerActs = true;
    settings.interstitialViewer = {ViewerAction::Fail, 0.5f};
    StartLoaded();
    Awaited<InterstitialStatuses> awaited;
    Await(advertise->InterstitialShow(), awaited);
    // The failure must complete the wait; otherwise the caller would hang and this would run out
    // of frames.
    ASSERT_TRUE(StepUntil([&awaited] { return !awaited.values.empty(); }, 40));
    EXPECT_EQ(awaited.values, std::vector<InterstitialStatuses>{InterstitialStatuses::Error});
    // The interstitial that failed is used up and can no longer be offered.
    EXPECT_FALSE(advertise->InterstitialCanShow());
    EXPECT_EQ(log.CountContaining("Failed to show interstitial"), 1u);
}

// The network holds interstitials back for 2 s from its start and 3 s after each close; a
// loaded one then cannot be shown, and the wait answers at once. Videos are never held back.
TEST_F(AdmobAdvertiseThreadsTest, ThePacingHoldsInterstitialsBackButNotVideos) {
    // The first number is the gap after a close and the second the hold from the start, as the
    // times measured below show.
    settings.pacing = {3.0, 2.0};
    settings.viewerActs = true;
    settings.interstitialViewer = {ViewerAction::Close, 0.0f};
    auto& ad = Make();
    ad.Initialize();
    // Both ads must be loaded before the refusal is tested, so that only the pacing can explain
    // it.
    ASSERT_TRUE(StepUntil([this] {
        return log.CountContaining("Intersitial loaded successfully!") == 1 &&
               advertise->RewardedCanShow();
    }));
    EXPECT_FALSE(ad.InterstitialCanShow());
    const auto refused = ad.InterstitialShow();
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Result(), InterstitialStatuses::Error);
    EXPECT_TRUE(ad.RewardedCanShow());

    ASSERT_TRUE(StepUntil([&ad] { return ad.InterstitialCanShow(); }, 30));
    // The condition is checked once a frame, so the moment may be seen up to one frame late.
    EXPECT_NEAR(Engine::Time::Elapsed(), 2.0, Delta + 0.001);
    Awaited<InterstitialStatuses> awaited;
    Await(ad.InterstitialShow(), awaited);
    ASSERT_TRUE(StepUntil([&awaited] { return !awaited.values.empty(); }, 40));
    EXPECT_EQ(awaited.values, std::vector<InterstitialStatuses>{InterstitialStatuses::Success});
    // Read when the waiting caller learns of the close, which may be a frame after it; the later
    // check therefore allows two frames.
    const double closed = Engine::Time::Elapsed();
    // The count of 2 includes the first load, so this waits for the one after the close.
    ASSERT_TRUE(StepUntil([this] { return log.CountContaining("Intersitial loaded") == 2; }));
    EXPECT_FALSE(ad.InterstitialCanShow()) << "loaded again, within the pace";
    ASSERT_TRUE(StepUntil([&ad] { return ad.InterstitialCanShow(); }, 40));
    EXPECT_NEAR(Engine::Time::Elapsed() - closed, 3.0, 2 * Delta + 0.001);
    // A show held back by the pacing is answered with Error but does not log a failed show.
    EXPECT_EQ(log.CountContaining("Failed to show interstitial"), 0u);
}

TEST_F(AdmobAdvertiseThreadsTest, AnAdvertiserGoneBeforeTheNetworkStartedLoadsNothing) {
    Make().Initialize();
    // Happens before any frame is stepped, so the network finishes its start with no advertiser
    // left to load for.
    advertise.reset();
    Step(20);
    EXPECT_TRUE(network->Loads().empty());
}

TEST_F(AdmobAdvertiseThreadsTest, AnAdvertiserGoneWhileItsVideoIsOpenHearsNothingMore) {
    settings.viewerActs = true;
    settings.rewardedViewer = {ViewerAction::Watch, 0.0f};
    StartLoaded();
    Awaited<RewardedStatuses> awaited;
    Await(advertise->RewardedShow(), awaited);
    // The video is open by now but the reward has not come; the 60 frames after the reset leave
    // room for a late one.
    Step(10);
    advertise.reset();
    Step(60);
    EXPECT_EQ(log.CountContaining("User earned reward!"), 0u);
    // Its notifier went with it: the wait hears that nobody will answer.
    EXPECT_TRUE(awaited.values.empty());
}

TEST_F(AdmobAdvertiseThreadsTest, NoticesComeOnTheNetworksThreadNeverInsideTheCall) {
    // Atomic because the listener runs on whichever thread logs the line, while the test reads the
    // counts on its own.
    std::atomic<int> onNetworkThread = 0;
    std::atomic<int> elsewhere = 0;
    {
        // The thread is seen as each line is logged.
        const Support::LogListener hook([&](Engine::LogLevel, std::string_view line) {
            // The conditional picks one of the two counters, and the increment applies to the one
            // picked.
            if (line.find("loaded successfully") != std::string_view::npos) {
                (network->IsNetworkThread() ? onNetworkThread : elsewhere)++;
            }
        });
        StartLoaded();
    }
    // One line for each format. The block above has ended the listener before the counts are read.
    EXPECT_EQ(onNetworkThread, 3);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
