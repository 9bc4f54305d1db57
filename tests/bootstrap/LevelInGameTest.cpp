#include <gtest/gtest.h>

#include "framework/Container.h"
#include "screens/UIHome.h"
#include "screens/UIWin.h"
#include "tests/bootstrap/GameHarness.h"

namespace {

using GameSupport::GameTest;

// The level's own behaviour is tested in tests/level on a board of its own; here, once, the
// game's real screens answer to the roles the level shows.
TEST_F(GameTest, StopShowsTheEndScreensAfterSevenAndAHalfSecondsAndClearsTheBoard) {
    Boot();
    StartGame();
    auto* home = Container().Resolve<Game::Menus::UIHome>().get();
    auto* win = Container().Resolve<Game::Menus::UIWin>().get();
    Level().StopAnimated();
    EXPECT_TRUE(Parameter(Game::SharedParameters::IsGameOver)->Value());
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
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
