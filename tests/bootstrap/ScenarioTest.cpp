#include <string>
#include <vector>

#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "tests/bootstrap/GameHarness.h"
#include "services/boosters/BoosterService.h"
#include "windows/screens/UIContinue.h"

namespace {

using Game::Mechanics::Directions;
using GameSupport::GameTest;

class ScenarioTest : public GameTest {
protected:
    void SetUp() override {
        Boot();
        StartGame();
        mOnLog = [this](std::string_view line) {
            if (line == "[AnalyticsIntegration] OnNextRound") {
                RoundsSent.push_back(Parameter<std::int32_t>("RoundNumber")->Value());
            }
        };
    }

    std::vector<std::int32_t> RoundsSent;
};

TEST_F(ScenarioTest, TwoMergesAddTwoAndTheirUndoTakesTwoAway) {
    SetBoard({"....", "....", "....", "1100"});
    ASSERT_EQ(Parameter<std::int64_t>("Score")->Value(), 0);
    Swipe(Directions::Left);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RoundsSent, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 1);
    const auto after = Levels();
    EXPECT_EQ(after[3].substr(0, 2), "21") << after[3];
    EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), 2);
    EXPECT_EQ(Parameter<std::int64_t>("ItemLevel")->Value(), 2);

    ASSERT_TRUE(Level().BoosterUndo(false));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Levels()[3], "1100");
    EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), 0);
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 1);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ScenarioTest, ASwipeThatChangesNothingChangesNothing) {
    SetBoard({"....", "....", "....", "0..."});
    Swipe(Directions::Left);
    Swipe(Directions::Bottom);
    Step(10);
    EXPECT_TRUE(RoundsSent.empty());
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 0);
    EXPECT_EQ(Levels()[3], "0...");
    EXPECT_EQ(Level().GetTransitions()->Count(), 0u);
}

TEST_F(ScenarioTest, ForcedUndoWorksWhileMovesAreBlockedAndUnforcedDoesNot) {
    SetBoard({"....", "....", "....", "0..1"});
    Swipe(Directions::Left);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Level().GetTransitions()->Count(), 1u);
    Level().SetMoveAllowed(false);
    EXPECT_FALSE(Level().BoosterUndo(false));
    EXPECT_EQ(Level().GetTransitions()->Count(), 1u);
    EXPECT_TRUE(Level().BoosterUndo(true));
    Step(90);
    EXPECT_EQ(Levels()[3], "0..1");
    EXPECT_FALSE(Level().IsMoveAllowed()) << "the window's own block stays";
    Level().SetMoveAllowed(true);
    EXPECT_TRUE(Level().IsMoveAllowed());
    EXPECT_FALSE(Level().BoosterUndo(false)) << "nothing left to undo";
}

TEST_F(ScenarioTest, DestroyForgetsUnmarkedTapsAndRemovesAMarkedItemWithoutScore) {
    SetBoard({"....", "....", "....", "03.1"});
    Level().GetTransitions()->Clear();
    std::vector<bool> finished;
    int applied = 0;
    Level().BoosterDestroy([&] { ++applied; }, [&](bool ok) { finished.push_back(ok); });
    Step(50);
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_TRUE(Parameter<bool>("IsCancelUsable")->Value());
    // A second booster while one waits is refused at once.
    std::vector<bool> second;
    Level().BoosterUpgrade({}, [&](bool ok) { second.push_back(ok); });
    EXPECT_EQ(second, (std::vector<bool>{false}));

    Tap({1, 0});  // level 3: not a target
    Step(10);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(Levels()[3], "03.1");
    Tap({3, 0});
    Step(60);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, (std::vector<bool>{true}));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Levels()[3], "03..");
    EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), 0);
    EXPECT_EQ(Parameter<std::int32_t>("RoundNumber")->Value(), 0);
    EXPECT_EQ(Level().GetTransitions()->Count(), 1u);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ScenarioTest, CancelReportsFalseAndLiftsTheBlock) {
    for (const bool destroy : {true, false}) {
        SetBoard({"....", "....", "....", "0..1"});
        std::vector<bool> finished;
        auto onFinish = [&](bool ok) { finished.push_back(ok); };
        destroy ? Level().BoosterDestroy({}, onFinish) : Level().BoosterUpgrade({}, onFinish);
        // The Cancel button has come (1.4 s); the level waits for a tap.
        Step(50);
        ASSERT_FALSE(Level().IsMoveAllowed());
        Level().BoosterCancel();
        Step(60);
        EXPECT_EQ(finished, (std::vector<bool>{false})) << destroy;
        EXPECT_TRUE(Level().IsMoveAllowed());
        EXPECT_FALSE(Level().IsBoosterCanceled());
        EXPECT_FALSE(Parameter<bool>("IsCancelUsable")->Value());
        EXPECT_EQ(Levels()[3], "0..1");
    }
}

TEST_F(ScenarioTest, UpgradeRaisesTheTappedItem) {
    SetBoard({"....", "....", "....", "02.5"});
    std::vector<bool> finished;
    Level().BoosterUpgrade({}, [&](bool ok) { finished.push_back(ok); });
    Step(50);
    Tap({3, 0});  // level 5: not a target
    Step(5);
    EXPECT_TRUE(finished.empty());
    Tap({1, 0});
    Step(60);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, (std::vector<bool>{true}));
    EXPECT_EQ(Levels()[3], "03.5");
    EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), 0);
}

TEST_F(ScenarioTest, NoMoveLeftOpensTheContinueOfferOneSecondAfterTheTurn) {
    SetBoard({"0123", "4567", "89a0", "123."});
    auto* offer = Container().Resolve<Game::Menus::UIContinue>().get();
    Swipe(Directions::Right);
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(Board().IsMoveAvailable()) << Levels()[3];
    Step(static_cast<int>(0.9f / Delta));
    EXPECT_FALSE(offer->GetGameObject().ActiveSelf());
    Step(static_cast<int>(0.2f / Delta) + 1);
    EXPECT_TRUE(offer->GetGameObject().ActiveSelf());
}

TEST_F(ScenarioTest, BoosterUsabilityFollowsTheBoardOverAGame) {
    struct Case {
        std::vector<std::string> board;
        bool destroy;
        bool upgrade;
    };
    auto& boosters = *Level().Boosters;
    for (const Case& c : {Case{{"....", "....", "....", "0..."}, false, true},
                          Case{{"....", "....", "3...", "4..5"}, false, false},
                          Case{{"....", "....", "2...", "4..5"}, true, true}}) {
        SetBoard(c.board);
        boosters.UpdateState();
        EXPECT_EQ(Parameter<bool>("IsDestroyUsable")->Value(), c.destroy) << c.board[3];
        EXPECT_EQ(Parameter<bool>("IsUpgradeUsable")->Value(), c.upgrade) << c.board[3];
    }
    Level().BoosterDestroy({}, {});
    Step(5);
    EXPECT_FALSE(boosters.IsUsable) << "busy while the Destroy waits";
    EXPECT_EQ(boosters.OnDestroyStarting(), nullptr);
    Level().BoosterCancel();
    Step(60);
    EXPECT_TRUE(boosters.IsUsable);
}

}  // namespace
