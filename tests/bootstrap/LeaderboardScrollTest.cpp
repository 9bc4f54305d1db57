// The leaderboard after a game, opened from the win screen's crown: it opens with the player's
// own row (and its name field) in sight, and a drag or the mouse wheel over the list scrolls it,
// on a phone, a landscape window and a square one.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "screens/UIContinue.h"
#include "screens/UILeaderboard.h"
#include "screens/UIWin.h"
#include "services/score/ScoreService.h"
#include "tests/bootstrap/ScreensFixture.h"

namespace {

using Game::Menus::UIContinue;
using Game::Menus::UILeaderboard;
using Game::Menus::UIWin;

struct Shape {
    int width;
    int height;
};

class LeaderboardScrollTest : public GameSupport::ScreensTest,
                              public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        BootScripted();
        // The generated opponents load in the background.
        auto& scores = *Container().Resolve<Platform::Score::ScoreService>();
        ASSERT_TRUE(StepUntil([&scores] { return !scores.ScoreList().empty(); }, 100));
        // A record from earlier games ranks the player among them.
        scores.SetScore(1234);
        StartGame();
        LoseTheGame();
        Click(Window<UIContinue>(), "Close");
        ASSERT_TRUE(StepUntil([this] { return Window<UIWin>().IsAppeared(); }, Frames(12.0f)));
        Click(Window<UIWin>(), "Crown");
        Step(Frames(1.0f));
        ASSERT_TRUE(Board().GetGameObject().ActiveSelf());
        ASSERT_NE(Board().List, nullptr);
    }

    UILeaderboard& Board() { return Window<UILeaderboard>(); }
    float Position() { return Board().List->VerticalNormalizedPosition(); }
    // The middle of the panel, over the list.
    Engine::Vector2 OverTheList() {
        const auto at = Engine::EventSystem::ScreenCentre(*Find(Board().GetGameObject(), "Panel"));
        EXPECT_TRUE(at.has_value());
        return at.value_or(Engine::Vector2{});
    }
};

TEST_P(LeaderboardScrollTest, ItOpensOnThePlayersRowWithTheNameFieldInSight) {
    const Engine::Graphic* field = Find(Board().GetGameObject(), "InputPlain");
    ASSERT_NE(field, nullptr);
    const auto at = Engine::EventSystem::ScreenCentre(*field);
    ASSERT_TRUE(at.has_value());
    // A press there reaches the field: it is on screen and not clipped away by the list.
    EXPECT_EQ(Engine::EventSystem::Raycast(*at), field);
}

TEST_P(LeaderboardScrollTest, ADragOverTheListScrollsItAndTheWheelScrollsItBack) {
    const float opened = Position();
    ASSERT_LT(opened, 1.0f) << "the list is longer than its view";
    // A finger drawn down the list shows the rows above.
    const Engine::Vector2 start = OverTheList();
    MouseDown(start);
    Step(1);
    for (int i = 1; i <= 6; ++i) {
        MouseMove({start.x, start.y - 25.0f * static_cast<float>(i)});
        Step(1);
    }
    MouseUp({start.x, start.y - 150.0f});
    Step(Frames(1.0f));
    const float dragged = Position();
    EXPECT_GT(dragged, opened);

    MouseMove(start);
    Backend().Inject(Engine::MouseWheelEvent{-20.0f});
    Step(2);
    EXPECT_LT(Position(), dragged);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
    // Nothing under the leaderboard moved: the win screen is still there, untouched.
    EXPECT_TRUE(Window<UIWin>().IsAppeared());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LeaderboardScrollTest,
                         ::testing::Values(Shape{540, 960}, Shape{960, 540}, Shape{700, 700},
                                           Shape{844, 390}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
