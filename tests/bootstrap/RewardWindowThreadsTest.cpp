// The reward window in the real game: when the boosters arrive, a second collect while the
// window goes, the video collect and its failures, and rewards that outlive a killed run.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <limits>
#include <string>

#include "bootstrap/AdsRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/Counts.h"
#include "screens/AdFlow.h"
#include "screens/UIMessage.h"
#include "screens/UIReward.h"
#include "sdk/overlay/FullScreenAd.h"
#include "services/rewards/RewardService.h"
#include "tests/bootstrap/GameHarness.h"
#include "windows/routing/IRouter.h"

namespace {

using Game::Menus::UIReward;
using Data = UIReward::Data;

// Shared helpers for tests that drive the reward window through its click handlers and read the
// results from the booster parameters and the log.
class RewardWindowThreadsTest : public GameSupport::GameTest {
protected:
    // The ads setup is handed to a free function and not kept in the fixture, so it is put back to
    // empty here; otherwise the next test in the process would boot with this one's ads file.
    ~RewardWindowThreadsTest() override { Game::SetAdsSetup({}); }

    // Ads whose rewarded video is watched (or fails to load) without anybody pressing.
    void UseAds(double rewardedFill) {
        // Called before the boot in each test that needs ads, so the setup is in place when the
        // game starts.
        const auto file = DataPath() / "ads.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is passed on. The raw string is split in two only to
        // let the fill rate in.
        std::ofstream(file) << R"({"ad_units": {"banner": "b", "interstitial": "i",
                                    "rewarded": "r", "test_device": "t"},
            "network": {"start_delay": 0.0,
            "banner": {"latency": 0.1, "fill_rate": 1.0},
            "interstitial": {"latency": 0.1, "fill_rate": 1.0},
            "rewarded": {"latency": 0.1, "fill_rate": )"
                            << rewardedFill << R"(}},
            "headless": {"interstitial": {"does": "close", "after": 0.2},
                         "rewarded": {"does": "watch", "after": 0.3}}})";
        Game::SetAdsSetup({file, true});
    }
    // Boots with the interstitial off, so that a plain collect closes at once.
    void BootQuietly() {
        Boot(true);
        // The parameter is resolved from the booted game, so this has to follow Boot.
        Parameter<bool>("IsInterstitialEnabled")->SetValue(false);
        Step(Frames(1.0f));
    }

    UIReward& Window() { return *Container().Resolve<UIReward>(); }
    Game::Services::RewardService& Rewards() {
        return *Container().Resolve<Game::Services::RewardService>();
    }
    bool IsOpen() { return Window().GetGameObject().ActiveSelf(); }
    // Takes the same "Popups" router the game resolves by name, and returns once the window can be
    // closed, so a test may collect right away.
    void Show(const Data& data) {
        Container().Resolve<Frame::Routing::IRouter>("Popups")->Show<UIReward>(data)->Run();
        WaitUntilReady();
    }
    void WaitUntilReady() {
        // The condition is tested before the first step, so a window that is already ready costs
        // no frames; the wait ends after 300 frames at the latest.
        for (int i = 0; i < 300 && !(IsOpen() && Window().IsReadyForClose()); ++i) {
            Step(1);
        }
        // Tells a ready window from a wait that ran out. The ASSERT macros return without a value,
        // which is why these helpers are void.
        ASSERT_TRUE(IsOpen() && Window().IsReadyForClose());
    }
    // The order is Undo, Destroy, Upgrade, and the expected vectors below are read by that
    // position: {1, 0, 3} would be one Undo and three Upgrades.
    std::vector<std::int64_t> Counts() {
        return {Parameter<std::int64_t>("BoosterUndoCount")->Value(),
                Parameter<std::int64_t>("BoosterDestroyCount")->Value(),
                Parameter<std::int64_t>("BoosterUpgradeCount")->Value()};
    }
    // Counts whole-line matches, so the expected text must include its "[AnalyticsIntegration]"
    // prefix.
    int CountLines(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // The lines are counted from here on.
    void RecordLog() { mRecordedFrom = Log.Lines().size(); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const auto all = Log.Lines();
        for (std::size_t i = mRecordedFrom; i < all.size(); ++i) {
            lines.push_back(all[i].message);
        }
        return lines;
    }
    // Index of the first log line that Lines() returns. It stays 0 until RecordLog is called,
    // which means the log from its start.
    std::size_t mRecordedFrom = 0;
};

TEST_F(RewardWindowThreadsTest, TheBoostersArriveThreeTenthsAfterTheWindowStartsToGo) {
    BootQuietly();
    // The second argument is the multiplier for the video collect and the last three are the
    // counts, so a plain collect here ends in {1, 1, 0} and not {2, 2, 0}.
    Show(Data::CreateScore(100, 2, 1, 1, 0));
    auto* group = Window().GetGameObject().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Window().OnClickCollect();
    // The vector is wrapped in parentheses because the macro would otherwise split its braces at
    // the commas.
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{0, 0, 0})) << "not when pressed";
    // -1 means not seen yet; frame numbers start at 0.
    int fading = -1;
    int applied = -1;
    for (int frame = 0; frame < Frames(2.0f) && applied < 0; ++frame) {
        Step(1);
        // Only the first frame below full alpha is kept, as the start of the hide.
        if (fading < 0 && group->Alpha() < 1.0f) {
            fading = frame;
        }
        if (Counts() != std::vector<std::int64_t>{0, 0, 0}) {
            applied = frame;
        }
    }
    ASSERT_GE(fading, 0);
    ASSERT_GE(applied, 0);
    // Both events are seen only at frame ends, so each may be noted up to a frame late; hence the
    // tolerance of two frames.
    EXPECT_NEAR(static_cast<float>(applied - fading) * Delta, 0.3f, 2.0f * Delta);
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{1, 1, 0}));
    EXPECT_TRUE(Level().IsMoveAllowed());
}

TEST_F(RewardWindowThreadsTest, ASecondCollectWhileClosingClicksAgainButGrantsOnce) {
    BootQuietly();
    // The service's own queue: reaching 25 queues its reward, which the window then applies.
    Parameter<std::int64_t>("Score")->SetValue(25);
    ASSERT_EQ(Rewards().Pending().size(), 1u);
    WaitUntilReady();
    // Set after the window is ready, so that the boot's and the opening's lines are not counted.
    RecordLog();
    Window().OnClickCollect();
    // One frame lets the close begin but not end, so the second click meets a window that is on
    // its way out.
    Step(1);
    Window().OnClickCollect();
    Step(Frames(2.0f));
    EXPECT_EQ(CountLines(Lines(), "[AnalyticsIntegration] OnRewardClickClose"), 2);
    EXPECT_EQ(CountLines(Lines(), "[AnalyticsIntegration] OnRewardClosed"), 1);
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{1, 0, 0}));
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Rewards().Pending().empty()) << "the applied reward is no longer pending";
}

TEST_F(RewardWindowThreadsTest, AWatchedVideoMultipliesEachCountRoundedUp) {
    UseAds(1.0);
    BootQuietly();
    // Multiplier 3 over the counts 2, 0 and 1 gives the 6, 0 and 3 expected below.
    Show(Data::CreateArtifact(4, 3, 2, 0, 1));
    RecordLog();
    Window().OnClickCollectX();
    // The video, the viewer's close and the window's hide.
    Step(Frames(Sdk::Overlay::FullScreenAd::VideoLength + 3.0f));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{6, 0, 3}));
    EXPECT_EQ(CountLines(Lines(), "[AnalyticsIntegration] OnRewardedWatchEnd"), 1);
    EXPECT_EQ(CountLines(Lines(), "[AnalyticsIntegration] OnRewardUsed"), 1);

    // A multiplier below 1 still grants the plain counts.
    Step(Frames(2.0f));  // the next video loads
    // The multiplier is 0 here. Counts add up over the test, so one of each on top of {6, 0, 3}
    // makes {7, 1, 4}.
    Show(Data::CreateArtifact(4, 0, 1, 1, 1));
    Window().OnClickCollectX();
    Step(Frames(Sdk::Overlay::FullScreenAd::VideoLength + 3.0f));
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{7, 1, 4}));
}

TEST_F(RewardWindowThreadsTest, CountsNearTheTopStopThereInsteadOfWrapping) {
    UseAds(1.0);
    BootQuietly();
    // What a file of an older build could hold, and the largest reward a record can carry.
    constexpr std::int64_t NearTop = std::numeric_limits<std::int64_t>::max() - 1;
    Parameter<std::int64_t>("BoosterUndoCount")->SetValue(NearTop);
    // Undo starts one below the 64-bit limit and Destroy one below the game's own cap, so both
    // limits are met in one collect.
    Parameter<std::int64_t>("BoosterDestroyCount")->SetValue(Frame::Counts::Max - 1);
    constexpr std::int32_t Huge = std::numeric_limits<std::int32_t>::max();
    // Huge times Huge is about 4.6e18, which still fits in 64 bits; adding it to NearTop would
    // not. The negative last count must leave Upgrade at 0.
    Show(Data::CreateScore(100, Huge, Huge, Huge, -Huge));
    Window().OnClickCollectX();
    Step(Frames(Sdk::Overlay::FullScreenAd::VideoLength + 3.0f));
    ASSERT_FALSE(IsOpen());
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{Frame::Counts::Max, Frame::Counts::Max, 0}));
}

TEST_F(RewardWindowThreadsTest, WithoutAVideoTheWindowSaysSoAndStaysOpen) {
    UseAds(0.0);
    BootQuietly();
    // With a multiplier of 5, a video reward granted by mistake would show as fives, while the
    // plain collect at the end gives ones.
    Show(Data::CreateRecord(300, 5, 1, 1, 1));
    Window().OnClickCollectX();
    Step(Frames(1.0f));
    EXPECT_TRUE(IsOpen());
    Game::Menus::UIMessage* message = nullptr;
    // The message is looked up among the scene's roots by object name, and the pointer stays null
    // if it was never created.
    for (std::size_t i = 0; i < Engine::Scene::RootCount(); ++i) {
        if (Engine::Scene::Root(i)->Name() == "UI.Message") {
            message = Engine::Scene::Root(i)->GetComponent<Game::Menus::UIMessage>();
        }
    }
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->GetGameObject().ActiveSelf());
    EXPECT_EQ(message->Message->GetText(), Game::Menus::AdFlow::VideoNotAvailable);
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{0, 0, 0}));
    // A plain collect is still there.
    Window().OnClickCollect();
    Step(Frames(2.0f));
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{1, 1, 1}));
}

// Two rewards are queued, the first one is collected, and the process is killed: the next
// start shows the second one, and the first one's boosters are kept.
TEST_F(RewardWindowThreadsTest, AKilledRunKeepsTheRewardItHadNotCollected) {
    // The child reports through this pipe when the first reward is applied, so the parent knows
    // when to kill it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Forked before either side boots, so each process has a game of its own while both use the
    // same data folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        BootQuietly();
        Parameter<std::int64_t>("Score")->SetValue(50);  // 25 (Undo) and 50 (Destroy)
        WaitUntilReady();
        Window().OnClickCollect();
        Step(Frames(1.0f));
        const char done = Counts() == std::vector<std::int64_t>{1, 0, 0} ? 'y' : 'n';
        static_cast<void>(write(ready[1], &done, 1));
        // The child must not leave the test body, or it would go on as a second test runner. It
        // keeps the game running until the signal ends it.
        for (;;) {
            Step(1);
        }
    }
    // With the parent's copy of the write end closed, the read below returns 0 instead of blocking
    // for good if the child dies before it writes.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    // SIGKILL cannot be caught, so no destructor or exit handler of the child gets to save
    // anything.
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the parent opens the same saved data.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(done, 'y') << "the first reward was applied before the kill";

    // Drops what this process holds in memory and reads the folder again, so the checks below see
    // what the child left on disk.
    Engine::PlayerPrefs::Reset();
    Engine::PlayerPrefs::Open(DataPath());
    BootQuietly();
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{1, 0, 0}));
    WaitUntilReady();
    // Score 50 carries one Destroy. The 25 reward must not come back, as it was applied before the
    // kill.
    EXPECT_EQ(Window().CurrentData(), Data::CreateScore(50, 2, 0, 1, 0));
    // Showing a reward does not take it off the queue; it leaves once it has been applied.
    EXPECT_EQ(Rewards().Pending().size(), 1u);
    Window().OnClickCollect();
    Step(Frames(2.0f));
    EXPECT_EQ(Counts(), (std::vector<std::int64_t>{1, 1, 0}));
    EXPECT_TRUE(Rewards().Pending().empty());
}

}  // namespace
