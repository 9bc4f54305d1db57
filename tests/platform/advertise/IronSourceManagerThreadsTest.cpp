/*
 * Runs the three mediation wrappers as components in a stepped frame loop and checks what their
 * Show and Load calls give back to the game. A test adjusts the settings, calls Make, steps until
 * an ad is ready, and awaits the future from Show through a small coroutine that records both the
 * value and the thread it resumed on. Comparing that thread with the test's own shows that results
 * and clicks arrive in the frame loop. The scripted viewer action and its delay stand for what a
 * user would do with the ad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Future.h"
#include "platform/advertise/IronSourceManagerBanner.h"
#include "platform/advertise/IronSourceManagerInterstitial.h"
#include "platform/advertise/IronSourceManagerRewarded.h"
#include "sdk/overlay/BannerStrip.h"
#include "tests/support/EngineTest.h"

namespace {

using Platform::Advertise::IronSourceManagerBanner;
using Platform::Advertise::IronSourceManagerInterstitial;
using Platform::Advertise::IronSourceManagerRewarded;
using Platform::Advertise::RewardInfo;
using Platform::Advertise::RewardInfoType;
using Sdk::Overlay::ViewerAction;
using Types = std::vector<RewardInfoType>;

// Holds what a coroutine received. A default thread id belongs to no thread, so comparing it with
// the current one also fails when the wait never resumed.
template <class T>
struct Awaited {
    std::vector<T> values;
    std::thread::id thread;
};

// The future is taken by value so that it lives in the coroutine's frame across the suspension.
// The target is only referenced and must outlive the wait. The thread is read after co_await, so
// it is the one that resumed the coroutine.
template <class T>
Engine::Tasks::Future<> Await(Engine::Tasks::Future<T> future, Awaited<T>& into) {
    into.values.push_back(co_await future);
    into.thread = std::this_thread::get_id();
}

Types TypesOf(const std::vector<RewardInfo>& infos) {
    Types types;
    for (const auto& info : infos) {
        types.push_back(info.Type);
    }
    return types;
}

class IronSourceManagerThreadsTest : public Support::EngineTest {
protected:
    IronSourceManagerThreadsTest() {
        // At 0.125 s a frame, a latency of 0.25 s is two frames, and both numbers are exact in
        // binary, so times add up without rounding.
        SetFrameDelta(0.125f);
        settings.banner.latency = 0.25;
        settings.interstitial.latency = 0.25;
        settings.rewarded.latency = 0.25;
        settings.viewerActs = true;
    }

    // Settings must be final before this call, because the mediation is built from them here. The
    // frame stepped before Start matters: events raised earlier would find no wrapper listening.
    void Make() {
        mediation = std::make_shared<Sdk::Mediation::Mediation>(settings);
        auto* object = Engine::GameObject::Create("IronSource");
        banner = object->AddComponent<IronSourceManagerBanner>(mediation);
        interstitial = object->AddComponent<IronSourceManagerInterstitial>(mediation);
        rewarded = object->AddComponent<IronSourceManagerRewarded>(mediation);
        Step();  // the wrappers listen from their Start
        mediation->Start();
    }

    // The condition is tested before each step, so nothing is stepped if it already holds, and
    // once more at the end, so success on the last allowed frame counts. The default 200 frames
    // are 25 s of game time.
    bool StepUntil(const std::function<bool()>& condition, int limit = 200) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Step();
        }
        return condition();
    }

    Sdk::Mediation::Settings settings;
    std::shared_ptr<Sdk::Mediation::Mediation> mediation;
    IronSourceManagerBanner* banner = nullptr;
    IronSourceManagerInterstitial* interstitial = nullptr;
    IronSourceManagerRewarded* rewarded = nullptr;
    Engine::LogCapture log;
};

// Nothing was loaded, so Show must hand back a future that is already completed; no frame is
// stepped between the call and the check.
TEST_F(IronSourceManagerThreadsTest, AnInterstitialNotReadyIsFalseAtOnce) {
    Make();
    const auto shown = interstitial->Show();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    EXPECT_EQ(log.CountContaining("[IronSourceManagerInterstitial] Interstitial is not ready"), 1u);
}

struct InterstitialCase {
    const char* name;
    ViewerAction action;
    bool result;
    const char* line;
};

// The base fixture is not parameterised, so the parameter is mixed in through WithParamInterface.
class IronSourceInterstitialThreadsTest : public IronSourceManagerThreadsTest,
                                          public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(IronSourceInterstitialThreadsTest, TheOutcomeReachesTheWaitInTheFrameLoop) {
    settings.interstitialViewer = {GetParam().action, 0.5f};
    Make();
    // An interstitial is loaded on request, unlike the rewarded video, which the tests below wait
    // for without calling Load.
    interstitial->Load();
    ASSERT_TRUE(StepUntil([this] { return interstitial->CanShow(); }));
    Awaited<bool> awaited;
    Await(interstitial->Show(), awaited);
    // 40 frames are 5 s, well beyond the 0.5 s after which the viewer acts.
    ASSERT_TRUE(StepUntil([&awaited] { return !awaited.values.empty(); }, 40));
    EXPECT_EQ(awaited.values, std::vector<bool>{GetParam().result});
    EXPECT_EQ(awaited.thread, std::this_thread::get_id());
    EXPECT_EQ(log.CountContaining(GetParam().line), 1u);
}

// The name field becomes the suffix of the test's name, so it must be unique within the suite and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, IronSourceInterstitialThreadsTest,
    ::testing::Values(
        InterstitialCase{"Closed", ViewerAction::Close, true,
                         "[IronSourceManagerInterstitial] I got InterstitialAdClosedEvent"},
        InterstitialCase{"FailedToShow", ViewerAction::Fail, false,
                         "[IronSourceManagerInterstitial] I got InterstitialAdShowFailedEvent, "
                         "code: 520, description: The ad could not be played."}),
    [](const auto& info) { return std::string(info.param.name); });

struct RewardedCase {
    const char* name;
    ViewerAction action;
    float after;
    Types delivered;
};

class IronSourceRewardedThreadsTest : public IronSourceManagerThreadsTest,
                                      public ::testing::WithParamInterface<RewardedCase> {};

// The wait ends once, with the whole list: a watched video gives Reward and then Closed in one
// vector, an early close gives Closed alone, and a failure gives a single Error.
TEST_P(IronSourceRewardedThreadsTest, TheVideosEntriesArriveTogetherOnceItIsOver) {
    settings.rewardedViewer = {GetParam().action, GetParam().after};
    Make();
    ASSERT_TRUE(StepUntil([this] { return rewarded->CanShow(); }));
    Awaited<std::vector<RewardInfo>> awaited;
    Await(rewarded->Show(), awaited);
    ASSERT_TRUE(StepUntil([&awaited] { return !awaited.values.empty(); }, 80));
    Step(4);
    ASSERT_EQ(awaited.values.size(), 1u);
    EXPECT_EQ(TypesOf(awaited.values.front()), GetParam().delivered);
    EXPECT_EQ(awaited.thread, std::this_thread::get_id());
    // The SDK keeps a video loaded by itself.
    EXPECT_TRUE(StepUntil([this] { return rewarded->CanShow(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, IronSourceRewardedThreadsTest,
    ::testing::Values(
        RewardedCase{
            "Watched", ViewerAction::Watch, 1.0f, {RewardInfoType::Reward, RewardInfoType::Closed}},
        RewardedCase{"ClosedEarly", ViewerAction::Close, 2.0f, {RewardInfoType::Closed}},
        RewardedCase{"FailedToShow", ViewerAction::Fail, 1.0f, {RewardInfoType::Error}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames keep running during the pause: 32 of them reach 4 s and 12 more reach 5.5 s, past the
// reward but short of the close. The event is already logged by then, yet the wait stays open
// until the first frame after the resume, and then holds the reward alone.
TEST_F(IronSourceManagerThreadsTest, ARewardThatCameWhilePausedIsDeliveredOnResumeBeforeTheClose) {
    settings.rewardedViewer = {ViewerAction::Watch, 3.0f};
    Make();
    ASSERT_TRUE(StepUntil([this] { return rewarded->CanShow(); }));
    Awaited<std::vector<RewardInfo>> awaited;
    Await(rewarded->Show(), awaited);
    Step(32);  // 4 s in
    Runtime().NotifyPause(true);
    Step(12);  // the reward at 5 s, the close not before 8 s
    ASSERT_EQ(log.CountContaining("I got RewardedVideoAdRewardedEvent"), 1u);
    EXPECT_TRUE(awaited.values.empty());
    Runtime().NotifyPause(false);
    Step(1);
    ASSERT_EQ(awaited.values.size(), 1u);
    EXPECT_EQ(TypesOf(awaited.values.front()), Types{RewardInfoType::Reward});
    EXPECT_FLOAT_EQ(awaited.values.front().front().Amout, 1.0f);
    EXPECT_EQ(awaited.values.front().front().Placement, "DefaultRewardedVideo");
}

TEST_F(IronSourceManagerThreadsTest, ARewardedVideoNotAvailableIsOneErrorAtOnce) {
    // With a fill rate of zero no video ever loads; the four frames after Make are 0.5 s, twice
    // the latency, so the load has had its chance.
    settings.rewarded.fillRate = 0.0;
    Make();
    Step(4);
    const auto shown = rewarded->Show();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(TypesOf(shown.Result()), Types{RewardInfoType::Error});
}

TEST_F(IronSourceManagerThreadsTest, TheBannerLoadsShowsAndItsClickReachesTheGameInTheFrameLoop) {
    Make();
    // Starts as the id of no thread, so the comparison below also proves that the callback ran.
    std::thread::id clickedOn;
    banner->Init(Platform::Advertise::BannerPosition::Bottom,
                 [&clickedOn] { clickedOn = std::this_thread::get_id(); });
    banner->Load();
    ASSERT_TRUE(StepUntil([this] { return mediation->IsBannerOnScreen(); }));
    EXPECT_EQ(log.CountContaining("[IronSourceManagerBanner] I got BannerAdLoadedEvent"), 1u);
    // The strip at the bottom of the 1080 × 1920 test screen.
    MouseDown({540, 40});
    // Press and release fall in separate frames, so that the click is seen as a press followed by
    // a release.
    Step();
    MouseUp({540, 40});
    Step(2);
    EXPECT_EQ(clickedOn, std::this_thread::get_id());
    EXPECT_EQ(log.CountContaining("[IronSourceManagerBanner] I got BannerAdClickedEvent"), 1u);
    banner->Hide();
    Step();
    EXPECT_FALSE(mediation->IsBannerOnScreen());
}

}  // namespace
