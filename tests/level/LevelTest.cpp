/*
 * Plays a level frame by frame through its round: the blocking of moves, the animated start, the
 * stop with its end screens, a press that brings those forward, and the offer when no move is
 * left. Tests that need a dealt board call StartGame first. Waits come from the level's own
 * timings, and many checks sit just before and just after a due moment, so that both too early and
 * too late are noticed.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/level/LevelFixture.h"

namespace {

using LevelSupport::LevelTest;

TEST_F(LevelTest, MoveBlocksCountAndNeverGoBelowZero) {
    auto& level = Level();
    EXPECT_TRUE(level.IsMoveAllowed());
    // A release with no block open must leave the count at 0. If it went to -1, the two blocks and
    // one release below would end at 0 and moves would wrongly be allowed.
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
    // Two blocks are open here, and the forced call has to clear both at once.
    level.SetMoveAllowedForced();
    EXPECT_TRUE(level.IsMoveAllowed());
}

TEST_F(LevelTest, TheStartHoldsMovesUntilTheBoardIsDealtAndShowsTheGameScreen) {
    // A value other than zero makes the reset at the start visible.
    Score->SetValue(7);
    Level().PlayAnimated(Engine::Vector2{270.0f, 480.0f});
    EXPECT_TRUE(Level().IsPlaying());
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_EQ(Score->Value(), 0);
    EXPECT_FALSE(IsGameOver->Value());
    // Stops one frame short of the due count; the 0.2 s that follow carry the level past it.
    Step(Frames(Timings().StartGameScreen) - 1);
    EXPECT_FALSE(IsShown(GameScreen));
    Step(Frames(0.2f));
    EXPECT_TRUE(IsShown(GameScreen)) << "the level finds the game screen by its role";
    // Takes off the time already stepped, so the check falls near the top item's moment, with
    // moves still blocked.
    Step(Frames(Timings().StartTopItem - Timings().StartGameScreen - 0.2f));
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_TRUE(Settle());
    EXPECT_EQ(Board().GetItemsPositions().size(), 3u);
    EXPECT_TRUE(IsUpgradeUsable->Value());
    EXPECT_TRUE(IsDestroyUsable->Value());
    EXPECT_FALSE(IsUndoUsable->Value());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LevelTest, StopShowsTheEndScreensAtTheirTimeAndClearsTheBoard) {
    StartGame();
    Level().StopAnimated();
    EXPECT_TRUE(IsGameOver->Value());
    EXPECT_FALSE(Level().IsMoveAllowed());
    EXPECT_FALSE(Level().BoosterUndo(false));
    Step(Frames(Timings().StopPlaying + 0.1f));
    EXPECT_FALSE(Level().IsPlaying());
    EXPECT_TRUE(Board().GetItemsPositions().empty());
    // The board is cleared before the end screens come, so between the two moments neither items
    // nor Win may be there.
    EXPECT_FALSE(IsShown(Win));
    Step(Frames(Timings().StopEndScreens - Timings().StopPlaying + 0.1f));
    EXPECT_TRUE(IsShown(Win));
    EXPECT_TRUE(IsShown(Home));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

struct SkipCase {
    const char* name;
    bool onUi;
};

class LevelSkipTest : public LevelTest, public ::testing::WithParamInterface<SkipCase> {};

// The watcher hears any press, on the board or on a button: the UI keeps presses from swiping
// the board, not from being seen.
TEST_P(LevelSkipTest, APressAfterTheSkipStartShowsTheEndScreensAtOnce) {
    // The panel is larger than the 540 by 960 screen, so the press below lands on it and not on
    // the board.
    if (GetParam().onUi) {
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>()->SetSortingOrder(100);
        auto* panel = Engine::GameObject::Create("Panel", canvas);
        Engine::EnsureRectTransform(*panel).SetSizeDelta({2000, 2000});
        panel->AddComponent<Engine::Image>();
    }
    StartGame();
    Level().StopAnimated();
    Step(Frames(Timings().SkipFrom + 0.5f));
    // Shows that the screens do not come by themselves at this time, so their appearance below is
    // due to the press.
    EXPECT_FALSE(IsShown(Win));
    MouseDown({270.0f, 900.0f});
    Step(1);
    // Confirms that each case is what it claims to be: the UI takes the pointer in one and not in
    // the other.
    EXPECT_EQ(Engine::EventSystem::IsPointerTaken(), GetParam().onUi);
    MouseUp({270.0f, 900.0f});
    Step(Frames(1.0f));
    EXPECT_TRUE(IsShown(Win));
    EXPECT_TRUE(IsShown(Home));
    EXPECT_TRUE(Level().IsPlaying()) << "well before the stop's own end";
}

// GoogleTest builds the test names from these strings, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Presses, LevelSkipTest,
                         ::testing::Values(SkipCase{"OnTheBoard", false},
                                           SkipCase{"OnAButton", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, NoMoveLeftShowsTheContinueOfferAfterItsDelay) {
    StartGame();
    // No two neighbours match; a swipe right frees the bottom left cell, the new item fills it.
    auto& fields = *Level().GetFields();
    // Removes the dealt items first, so that only the layout below is on the board.
    fields.Delete();
    const char* rows[] = {"0123", "4567", "89a0", "123."};
    // Rows are written from top to bottom while y grows upwards: the 'a' in the third row becomes
    // level 10 at x 2, y 1, and the dot leaves x 3, y 0 empty.
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 4; ++x) {
            const char c = rows[row][x];
            if (c != '.') {
                fields.Primary()
                    .CreateItem({x, 3 - row})
                    ->SetLevel(c <= '9' ? c - '0' : c - 'a' + 10);
            }
        }
    }
    MouseDown({270.0f, 480.0f});
    Step(1);
    // Moves 160 pixels to the right in four parts, with a frame after each, so the level sees a
    // drag and not a jump.
    for (int i = 1; i <= 4; ++i) {
        MouseMove({270.0f + 40.0f * static_cast<float>(i), 480.0f});
        Step(1);
    }
    MouseUp({430.0f, 480.0f});
    ASSERT_TRUE(Settle());
    // The level of the new item is not set by the test, so this makes sure that it gave no match
    // either.
    ASSERT_FALSE(Board().IsMoveAvailable());
    Step(Frames(Timings().ContinueDelay - 0.1f));
    EXPECT_FALSE(IsShown(Continue));
    Step(Frames(0.2f) + 1);
    EXPECT_TRUE(IsShown(Continue)) << "the level finds the offer by its role on the popups";
}

}  // namespace
