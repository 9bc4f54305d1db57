#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    EXPECT_EQ(Parameter<std::int64_t>(Game::Root::ScoreField)->Value(), 0);
    EXPECT_FALSE(Parameter<bool>(Game::Root::IsGameOverField)->Value());
    Step(Frames(Timings().StartTopItem));
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_TRUE(Settle());
    EXPECT_EQ(Board().GetItemsPositions().size(), 3u);
    EXPECT_TRUE(Level().Boosters != nullptr);
    EXPECT_TRUE(Parameter<bool>(Game::Root::IsUpgradeUsableField)->Value());
    EXPECT_TRUE(Parameter<bool>(Game::Root::IsDestroyUsableField)->Value());
    EXPECT_FALSE(Parameter<bool>(Game::Root::IsUndoUsableField)->Value());
}

TEST_F(GameTest, StopShowsTheEndScreensAfterSevenAndAHalfSecondsAndClearsTheBoard) {
    Boot();
    StartGame();
    auto* home = Container().Resolve<Game::Menus::UIHome>().get();
    auto* win = Container().Resolve<Game::Menus::UIWin>().get();
    Level().StopAnimated();
    EXPECT_TRUE(Parameter<bool>(Game::Root::IsGameOverField)->Value());
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_FALSE(Level().BoosterUndo(false));
    Step(Frames(Timings().StopPlaying + 0.1f));
    EXPECT_FALSE(Level().IsPlaying());
    EXPECT_TRUE(Board().GetItemsPositions().empty());
    EXPECT_EQ(LiveItems(), 0u) << "the vanished items are back in the pool";
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
    Step(Frames(Timings().StopEndScreens - Timings().StopPlaying + 0.1f));
    EXPECT_TRUE(win->GetGameObject().ActiveSelf());
    EXPECT_TRUE(home->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(GameTest, APressAfterThreeSecondsShowsTheEndScreensAtOnce) {
    Boot();
    StartGame();
    auto* win = Container().Resolve<Game::Menus::UIWin>().get();
    Level().StopAnimated();
    Step(Frames(Timings().SkipFrom + 0.5f));
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
    MouseDown({270.0f, 900.0f});
    Step(1);
    MouseUp({270.0f, 900.0f});
    Step(Frames(1.0f));
    EXPECT_TRUE(win->GetGameObject().ActiveSelf());
}

TEST_F(GameTest, APressOnAButtonAlsoShowsTheEndScreensAtOnce) {
    Boot();
    StartGame();
    // A panel over the whole screen takes every press, as a button would.
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(100);
    auto* panel = Engine::GameObject::Create("Panel", canvas);
    Engine::EnsureRectTransform(*panel).SetSizeDelta({2000, 2000});
    panel->AddComponent<Engine::Image>();
    auto* win = Container().Resolve<Game::Menus::UIWin>().get();
    Level().StopAnimated();
    Step(Frames(Timings().SkipFrom + 0.5f));
    EXPECT_FALSE(win->GetGameObject().ActiveSelf());
    MouseDown({270.0f, 480.0f});
    Step(1);
    ASSERT_TRUE(Engine::EventSystem::IsPointerTaken()) << "the press landed on the panel";
    MouseUp({270.0f, 480.0f});
    Step(Frames(1.0f));
    EXPECT_TRUE(win->GetGameObject().ActiveSelf());
}

}  // namespace
