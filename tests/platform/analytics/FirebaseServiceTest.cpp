/*
 * Raises analytics events through the facade and compares what reaches the log and what is sent.
 * The fixture wires one service, one set of player statistics and a round number into the facade,
 * and keeps handles to all three so that a test can change them between events. A test that needs
 * events delivered calls StartService first; the last one raises an event before that call to show
 * that its values are fixed when it is raised. Sent events pile up for the length of a test, so
 * checks look at the newest one or go by position.
 */
#include "platform/analytics/FirebaseService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/signals/Parameter.h"
#include "platform/analytics/AnalyticsIntegration.h"
#include "tests/platform/analytics/AnalyticsTest.h"

namespace {

using Game::Services::AnalyticsIntegration;
using Game::Services::AnalyticsRewardData;
using Statuses = Game::Services::FirebaseService::RewardStatuses;
using Int64 = Frame::Signals::Parameter<std::int64_t>;

// The facade over a started service, with seven statistics that all differ.
class AnalyticsIntegrationThreadsTest : public AnalyticsSupport::AnalyticsTest {
protected:
    // Wires the facade by hand. The service pointer must be stored before the facade is built from
    // it, because that expression reads mService.
    AnalyticsIntegrationThreadsTest() {
        auto& service = MakeService();
        mService = &service;
        mStat = std::make_shared<DefaultNamespace::ModelPlayerStat>();
        // Each value is unique, so a statistic written under another one's key changes the
        // expected text. Two equal values would hide such a swap.
        mStat->Score = std::make_shared<Int64>(11);
        mStat->ScoreMax = std::make_shared<Int64>(12);
        mStat->ItemLevel = std::make_shared<Int64>(3);
        mStat->ItemLevelMax = std::make_shared<Int64>(4);
        mStat->BoosterUndoCount = std::make_shared<Int64>(5);
        mStat->BoosterUpgradeCount = std::make_shared<Int64>(6);
        mStat->BoosterDestroyCount = std::make_shared<Int64>(7);
        mRound = std::make_shared<Frame::Signals::Parameter<std::int32_t>>(2);
        // The service is not started here; tests that want it started say so.
        mAnalytics = std::make_unique<AnalyticsIntegration>(
            std::make_unique<Game::Services::FirebaseService>(
                std::shared_ptr<Platform::Analytics::AnalyticsService>(std::shared_ptr<void>{},
                                                                       mService),
                mStat, mRound));
    }
    // Initialize is followed by one frame before the check, so a start that finishes on the next
    // update counts as done. The ASSERT leaves only this helper: if it fails, the failure is
    // recorded but the calling test runs on.
    void StartService() {
        mService->Initialize("", "com.example", "com.example", false, nullptr);
        Step(1);
        ASSERT_TRUE(mService->IsInitialized());
    }

    // Not owned here. The facade gets a shared_ptr made by the aliasing constructor from an empty
    // shared_ptr<void>, so it has no control block and never deletes the service.
    Platform::Analytics::AnalyticsService* mService = nullptr;
    std::shared_ptr<DefaultNamespace::ModelPlayerStat> mStat;
    std::shared_ptr<Frame::Signals::Parameter<std::int32_t>> mRound;
    std::unique_ptr<AnalyticsIntegration> mAnalytics;
};

// Compared as text, so the order of keys counts as well as the values. The destroy count (7) comes
// before the upgrade count (6), the reverse of the order in which the fixture fills them.
constexpr const char* Stats =
    R"("score":11,"score_max":12,"item_level":3,"item_level_max":4,"booster_undo_count":5,)"
    R"("booster_destroy_count":7,"booster_upgrade_count":6)";

struct EventCase {
    // The name written to the log, which can differ from the sent one in more than spelling:
    // OnRewardedWatched logs OnRewardedWatchEnd and sends on_rewarded_watched.
    std::string internalName;
    std::string sentName;
    std::string ownParameters;  // JSON members after the statistics, or empty
    std::function<void(AnalyticsIntegration&)> raise;
};

// The three booster counts are 1, 2 and 3 so that they can be told apart in the text below. There
// upgrade comes before destroy, unlike in the statistics.
const AnalyticsRewardData Reward{"Record", 5, 1200, 1, 2, 3};
constexpr const char* RewardParameters =
    R"("reward_state":"Record","reward_artifact_level":5,"reward_score":1200,)"
    R"("reward_undo_booster_count":1,"reward_upgrade_booster_count":2,)"
    R"("reward_destroy_booster_count":3)";

// One row for each call, with its exact names. The status passed to OnUndoUse ends up in the sent
// name, while OnDestroyUse and OnUpgradeUse show it only in the log and send the same name as
// OnDestroyUsed and OnUpgradeUsed. A shop opened for "Destroy" is still sent as
// on_undo_shop_opened, with the kind in shop_type.
std::vector<EventCase> EveryEvent() {
    return {
        {"OnPlayButtonClicked", "on_play_button_clicked", "",
         [](auto& a) { a.OnPlayButtonClicked(); }},
        {"OnNextRound", "on_next_round", R"("round_number":2)", [](auto& a) { a.OnNextRound(); }},
        {"OnTutorialComplete", "on_tutorial_complete", "", [](auto& a) { a.OnTutorialComplete(); }},
        {"OnUndoUseAdRewardCancel", "on_undo_use_adrewardcancel", "",
         [](auto& a) { a.OnUndoUse(Statuses::AdRewardCancel); }},
        {"OnDestroyUseFreeCancel", "on_destroy_used", "",
         [](auto& a) { a.OnDestroyUse(Statuses::FreeCancel); }},
        {"OnUpgradeUseAdError", "on_upgrade_used", "",
         [](auto& a) { a.OnUpgradeUse(Statuses::AdError); }},
        {"OnUndoUsed", "on_undo_used", "", [](auto& a) { a.OnUndoUsed(); }},
        {"OnDestroyUsed", "on_destroy_used", "", [](auto& a) { a.OnDestroyUsed(); }},
        {"OnUpgradeUsed", "on_upgrade_used", "", [](auto& a) { a.OnUpgradeUsed(); }},
        {"OnShopOpened", "on_undo_shop_opened", R"("round_number":2,"shop_type":"Destroy")",
         [](auto& a) { a.OnShopOpened("Destroy"); }},
        {"OnContinueShown", "on_continue_shown", "", [](auto& a) { a.OnContinueShown(); }},
        {"OnContinueUsed", "on_continue_used", "", [](auto& a) { a.OnContinueUsed(); }},
        {"OnContinueClosed", "on_continue_closed", "", [](auto& a) { a.OnContinueClosed(); }},
        {"OnRewardShown", "on_reward_shown", RewardParameters,
         [](auto& a) { a.OnRewardShown(Reward); }},
        {"OnRewardUsed", "on_reward_used", RewardParameters,
         [](auto& a) { a.OnRewardUsed(Reward); }},
        {"OnRewardClosed", "on_reward_closed", RewardParameters,
         [](auto& a) { a.OnRewardClosed(Reward); }},
        {"OnRewardClickCollectX", "on_reward_click_collectX", "",
         [](auto& a) { a.OnRewardClickCollectX(); }},
        {"OnRewardClickClose", "on_reward_click_close", "",
         [](auto& a) { a.OnRewardClickClose(); }},
        {"OnRewardedWatch", "on_rewarded_watch", R"("source":"Continue")",
         [](auto& a) { a.OnRewardedWatch("Continue"); }},
        {"OnRewardedWatchEnd", "on_rewarded_watched", R"("source":"Undo")",
         [](auto& a) { a.OnRewardedWatched("Undo"); }},
        {"OnInterstitialWatch", "on_interstitial_watch", R"("source":"Win")",
         [](auto& a) { a.OnInterstitialWatch("Win"); }},
        {"OnInterstitialWatched", "on_interstitial_watched", R"("source":"Reward")",
         [](auto& a) { a.OnInterstitialWatched("Reward"); }},
        {"OnLeaderBoardClicked", "on_leaderboard_clicked", R"("page_name":"home")",
         [](auto& a) { a.OnLeaderBoardClicked("home"); }},
    };
}

TEST_F(AnalyticsIntegrationThreadsTest, EveryOperationLogsItsNameAndSendsItsEventStatisticsFirst) {
    StartService();
    const auto cases = EveryEvent();
    // Guards the table itself: a row dropped by accident would otherwise just shrink the loop.
    ASSERT_EQ(cases.size(), 23u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // A new capture on each pass, so the single expected line belongs to this event alone.
        Engine::LogCapture log;
        c.raise(*mAnalytics);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << c.internalName;
        EXPECT_EQ(lines[0].message, "[AnalyticsIntegration] " + c.internalName);
        EXPECT_EQ(lines[0].level, Engine::LogLevel::Debug);
        const auto events = Events();
        // Events are never cleared between passes, so after row i there must be i + 1, and the
        // newest sits at index i. A call that sent two events would fail here.
        ASSERT_EQ(events.size(), i + 1) << c.internalName;
        EXPECT_EQ(events[i]["name"], c.sentName);
        // The comma is added only when there are own parameters. OnNextRound gives
        // ,"round_number":2 after the statistics, while OnPlayButtonClicked adds nothing and the
        // brace closes directly.
        const std::string own = c.ownParameters.empty() ? "" : "," + c.ownParameters;
        EXPECT_EQ(events[i]["params"].dump(), "{" + std::string(Stats) + own + "}")
            << c.internalName;
    }
}

// The log line keeps the spelling of ToString while the sent name is lowered: AdRewardCancel is
// logged as OnUndoUseAdRewardCancel and sent as on_undo_use_adrewardcancel.
TEST_F(AnalyticsIntegrationThreadsTest, UndoStatusesAreSpelledInLowerCaseInTheSentName) {
    StartService();
    const std::vector<std::pair<Statuses, std::string>> cases{
        {Statuses::Start, "start"},
        {Statuses::Free, "free"},
        {Statuses::FreeCancel, "freecancel"},
        {Statuses::Cancel, "cancel"},
        {Statuses::AdShow, "adshow"},
        {Statuses::AdReward, "adreward"},
        {Statuses::AdRewardCancel, "adrewardcancel"},
        {Statuses::AdCancel, "adcancel"},
        {Statuses::AdError, "aderror"}};
    for (const auto& [status, ending] : cases) {
        Engine::LogCapture log;
        mAnalytics->OnUndoUse(status);
        EXPECT_EQ(EventNames().back(), "on_undo_use_" + ending);
        // at() throws when nothing was logged, which fails the test instead of reading past the
        // end.
        EXPECT_EQ(log.Lines().at(0).message,
                  "[AnalyticsIntegration] OnUndoUse" +
                      std::string(Game::Services::FirebaseService::ToString(status)));
    }
    // Pins the number behind the enumerator, so inserting a status ahead of it shows up here.
    EXPECT_EQ(static_cast<std::int32_t>(Statuses::AdError), 8);
}

TEST_F(AnalyticsIntegrationThreadsTest, AnEventRaisedBeforeTheStartCarriesTheValuesOfItsMoment) {
    mAnalytics->OnNextRound();
    // These changes have to fall between raising the event and starting the service. Only then can
    // values copied at the call (11, 5, round 2) be told from values read at sending time (99, 0,
    // round 3).
    mStat->Score->SetValue(99);
    mStat->BoosterUndoCount->SetValue(0);
    mRound->SetValue(3);
    // Before the start the event is held back, not sent.
    EXPECT_TRUE(Events().empty());
    StartService();
    mAnalytics->OnNextRound();
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    // The held event goes out first with its old values, and the one raised after the start
    // follows with the new ones.
    EXPECT_EQ(events[0]["params"]["score"], 11);
    EXPECT_EQ(events[0]["params"]["booster_undo_count"], 5);
    EXPECT_EQ(events[0]["params"]["round_number"], 2);
    EXPECT_EQ(events[1]["params"]["score"], 99);
    EXPECT_EQ(events[1]["params"]["round_number"], 3);
}

}  // namespace
