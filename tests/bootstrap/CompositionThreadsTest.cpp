/*
 * Checks what the start-up leaves behind: the keys in the container, the steps that ran and their
 * order, and the state after a step throws. Two tests go through Boot, which builds the game,
 * steps the one frame in which the start-up runs and asserts that it succeeded. The failure test
 * builds the root itself, because its hook must be in place before that first frame. Results are
 * read from the root's step list and failure text and from the log lines the harness captures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/bootstrap/GameHarness.h"

namespace {

// The real start-up, which runs the analytics SDK's worker.
class CompositionThreadsTest : public GameSupport::GameTest {};

// The list is compared whole, so a key added to, dropped from or moved within the composition
// fails here until the list below is changed at the same position.
TEST_F(CompositionThreadsTest, EveryKeyIsRegisteredInTheOrderOfTheComposition) {
    Boot();
    // The ad settings file and the ad network are the mediator's own helpers.
    const std::vector<std::string> helpers = {"AdsFile", "AdNetwork"};
    std::vector<std::string> keys;
    // copy_if keeps the order of what it copies, so leaving out the two helper keys does not hide
    // a swap among the others. The helpers themselves may stand at any position.
    std::ranges::copy_if(Container().Keys(), std::back_inserter(keys), [&](const auto& key) {
        return std::ranges::find(helpers, key) == helpers.end();
    });
    const std::vector<std::string> expected = {"Settings",
                                               "RoundNumber",
                                               "Score",
                                               "ItemLevel",
                                               "ScoreMax",
                                               "ItemLevelMax",
                                               "BoosterUndoCount",
                                               "BoosterDestroyCount",
                                               "BoosterUpgradeCount",
                                               "IsGameOver",
                                               "IsUndoUsable",
                                               "IsDestroyUsable",
                                               "IsUpgradeUsable",
                                               "IsCancelUsable",
                                               "IsShopShown",
                                               "IsTutorialActive",
                                               "MaxTransitionsLength",
                                               "RewardScore",
                                               "RewardRecord",
                                               "RewardArtifact",
                                               "IsBannerEnabled",
                                               "IsInterstitialEnabled",
                                               "IsSoundEnabled",
                                               "IsReducedMotion",
                                               "LimitedOfferEra",
                                               "Storage",
                                               "RemoteConfigParameters",
                                               "TutorialService",
                                               "BoosterService",
                                               "ItemsProvider",
                                               "RewardService",
                                               "Grid",
                                               "Level",
                                               "Message",
                                               "Rocks",
                                               "Menus",
                                               "Popups",
                                               "UIBase",
                                               "UIHome",
                                               "UIGame",
                                               "UIWin",
                                               "UIShop",
                                               "UIContinue",
                                               "UILeaderboard",
                                               "UIReward",
                                               "SoundsPlayer",
                                               "ModelPlayerStat",
                                               "AnalyticsService",
                                               "AnalyticsIntegration",
                                               "ConfigService",
                                               "AdMediator",
                                               "ScoreService"};
    EXPECT_EQ(keys, expected);
}

TEST_F(CompositionThreadsTest, TheStartUpRunsItsStepsInOrderAndOnlyOnce) {
    Boot();
    // Running order is not registration order: AdMediator is the second-last key above but the
    // fourth step here, ahead of Settings, which is the first key.
    const std::vector<std::string> expected = {"Container",     "AnalyticsInitialize",
                                               "AnalyticsWait", "AdMediator",
                                               "Settings",      "LimitedOfferEra",
                                               "Storage",       "Message",
                                               "SoundsPlayer",  "Music",
                                               "Grid",          "Level",
                                               "RewardService", "ScoreService",
                                               "UIBase",        "UIHome"};
    EXPECT_EQ(RootObject()->Steps(), expected);
    // About thirty more frames, in which a start-up that ran again would lengthen the list.
    Step(Frames(1.0f));
    EXPECT_EQ(RootObject()->Steps(), expected);
    EXPECT_EQ(RootObject()->StartFailure(), "");
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(CompositionThreadsTest, AFailingStepEndsTheStartUpThereWithOneErrorLine) {
    // Boot would step the first frame before the hook is set, and would assert success. Without
    // Boot the fixture's own root pointer stays null, so Container(), Level() and RootObject() are
    // of no use here and the test goes through root.
    auto* root = Game::BuildGame();
    root->OnStep = [](std::string_view step) {
        if (step == "Level") {
            throw std::runtime_error("no board to play on");
        }
    };
    // Longer than the 2 s after which a first game starts by itself, so a game started in spite of
    // the failure would be seen below.
    Step(Frames(3.0f));
    EXPECT_FALSE(root->IsStarted());
    ASSERT_FALSE(root->Steps().empty());
    // Grid comes just before Level in the step order, so the step that throws is not listed as
    // run.
    EXPECT_EQ(root->Steps().back(), "Grid");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors().front(), "[Root] the start-up stopped at Level: no board to play on");
    // What the page shows a player instead of a blank screen.
    EXPECT_EQ(root->StartFailure(), "Level: no board to play on");
    // No step after it ran: no game starts by itself, nothing was shown.
    EXPECT_FALSE(root->GetContainer()->Resolve<Game::Mechanics::Level>()->IsPlaying());
}

}  // namespace
