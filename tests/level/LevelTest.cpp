#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "framework/Container.h"
#include "level/Level.h"
#include "screens/UIHome.h"
#include "screens/UIWin.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using GameSupport::GameTest;

TEST_F(GameTest, MoveBlocksCountAndNeverGoBelowZero) {
    Boot();
    auto& level = Level();
    EXPECT_TRUE(level.IsMoveAllowed());
    level.SetMoveAllowed(true);
    EXPECT_TRUE(level.IsMoveAllowed());
    level.SetMoveAllowed(false);
    level.SetMoveAllowed(false);
    level.SetMoveAllowed(true);
    EXPECT_FALSE(level.IsMoveAllowed());
    level.SetMoveAllowed(true);
    EXPECT_TRUE(level.IsMoveAllowed());
    level.SetMoveAllowed(false);
    level.SetMoveAllowed(false);
    level.SetMoveAllowedForced();
    EXPECT_TRUE(level.IsMoveAllowed());
}

TEST_F(GameTest, TheStartHoldsMovesUntilTheBoardIsDealt) {
    Boot();
    Level().PlayAnimated(Engine::Vector2{270.0f, 480.0f});
    EXPECT_TRUE(Level().IsPlaying());
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_EQ(Parameter<std::int64_t>("Score")->Value(), 0);
    EXPECT_FALSE(Parameter<bool>("IsGameOver")->Value());
    Step(static_cast<int>(2.5f / Delta));
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_TRUE(Settle());
    EXPECT_EQ(Board().GetItemsPositions().size(), 3u);
    EXPECT_TRUE(Level().Boosters != nullptr);
    EXPECT_TRUE(Parameter<bool>("IsUpgradeUsable")->Value());
    EXPECT_TRUE(Parameter<bool>("IsDestroyUsable")->Value());
    EXPECT_FALSE(Parameter<bool>("IsUndoUsable")->Value());
}

TEST_F(GameTest, StopShowsTheEndScreensAfterSevenAndAHalfSecondsAndClearsTheBoard) {
    Boot();
    StartGame();
    auto* home = Container().Resolve<Game::Menus::UIHome>().get();
    auto* win = Container().Resolve<Game::Menus::UIWin>().get();
    Level().StopAnimated();
    EXPECT_TRUE(Parameter<bool>("IsGameOver")->Value());
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_FALSE(Level().BoosterUndo(false));
    Step(static_cast<int>(5.1f / Delta));
    EXPECT_FALSE(Level().IsPlaying());
    EXPECT_TRUE(Board().GetItemsPositions().empty());
    EXPECT_EQ(LiveItems(), 0u) << "the vanished items are back in the pool";
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
    Step(static_cast<int>(2.6f / Delta));
    EXPECT_TRUE(win->GetGameObject().ActiveSelf());
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(GameTest, APressAfterThreeSecondsShowsTheEndScreensAtOnce) {
    Boot();
    StartGame();
    auto* win = Container().Resolve<Game::Menus::UIWin>().get();
    Level().StopAnimated();
    Step(static_cast<int>(3.5f / Delta));
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
    MouseDown({270.0f, 900.0f});
    Step(1);
    MouseUp({270.0f, 900.0f});
    Step(static_cast<int>(1.0f / Delta));
    EXPECT_TRUE(win->GetGameObject().ActiveSelf());
}

}  // namespace
