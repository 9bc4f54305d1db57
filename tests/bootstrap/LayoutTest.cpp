// The game screen on every screen shape: from what the renderer draws, the board's corner
// cells, the booster buttons, the header and the sound switch all lie inside the picture,
// none overlaps another, the header stays clear of the board and the banner the ad network
// shows at the bottom covers none of them.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/Container.h"
#include "framework/signals/Parameter.h"
#include "prefabs/board/BoardLayout.h"
#include "presentation/grid/Grid.h"
#include "screens/UIBase.h"
#include "screens/UIGame.h"
#include "screens/UITutorial.h"
#include "sdk/overlay/BannerStrip.h"
#include "tests/bootstrap/GameHarness.h"
#include "tests/support/DrawnRect.h"

namespace {

using Game::Mechanics::Directions;
using GameSupport::GameTest;

// One screen size in pixels that both tests run with. Unless resized is given, the size is set
// before the game boots.
struct Shape {
    int width;
    int height;
    // Started at 540 × 960, then the window was resized.
    bool resized = false;
};

// Left and bottom edge, then the size, for the failure messages.
std::string Describe(const Engine::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + "]";
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with one
// ending at x = 10 and the other starting there, 10 < 10 is false.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

class LayoutTest : public GameTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        if (!GetParam().resized) {
            // Must come before Boot, so that the game is laid out for this size from its first
            // frame. A resized shape keeps the 540 × 960 set by the harness until Resize.
            Engine::Screen::SetSize(GetParam().width, GetParam().height);
        }
        Boot();
    }

    void Resize() {
        if (GetParam().resized) {
            Engine::Screen::SetSize(GetParam().width, GetParam().height);
            // The layout gets two frames to follow the new size before anything is measured or
            // touched.
            Step(2);
        }
    }

    // A returning player's game with a turn played: all three buttons are on screen.
    void PlayWithButtons() {
        // A best score above zero marks a returning player, which keeps the tutorial from covering
        // the buttons.
        Parameter<std::int64_t>("ScoreMax")->SetValue(10);
        for (const char* count :
             {"BoosterUndoCount", "BoosterDestroyCount", "BoosterUpgradeCount"}) {
            Parameter<std::int64_t>(count)->SetValue(3);
        }
        StartGame();
        Resize();
        SetBoard({"....", "....", "..00", "...1"});
        // The drag goes from pixel 270, 480 to 110, 480 whatever the size, which lies inside every
        // shape in the list. A new shape has to contain that path too.
        Swipe(Directions::Left);
        ASSERT_TRUE(Settle());
        Step(static_cast<int>(1.5f / Delta));
        // Drawn reads this snapshot, while Cell asks the camera at the time of the call. Build
        // therefore comes last, once everything rests, and no frame may be stepped between it and
        // the measurements.
        mDraw.Build(GetParam().width, GetParam().height);
    }

    // The whole board, from its corner cells.
    Engine::Rect BoardRect() {
        // Cell 0,0 is the lower left corner and 3,3 the upper right, so these two span all sixteen
        // cells.
        const Engine::Rect low = Cell(0, 0);
        const Engine::Rect high = Cell(3, 3);
        return {low.x, low.y, high.XMax() - low.x, high.YMax() - low.y};
    }

    // Where the UI graphic on the object is drawn, in screen pixels.
    Engine::Rect Drawn(const Engine::GameObject& object) const {
        for (const Engine::DrawItem& item : mDraw.Items()) {
            if (&item.renderable->GetGameObject() != &object) {
                continue;
            }
            return Support::PixelRect(item, GetParam().width, GetParam().height);
        }
        ADD_FAILURE() << "nothing drawn on " << object.Name();
        return {};
    }

    Engine::GameObject& Header(std::string_view name) {
        auto* header =
            Container().Resolve<Game::Menus::UIGame>()->GetGameObject().FindChild("Header");
        auto* found = header != nullptr ? header->FindChild(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : *header;
    }

    // A cell's tile in screen pixels.
    Engine::Rect Cell(int x, int y) {
        const auto centre = Level().Grid->GetCellPosition(x, y);
        const float half = Prefabs::Board::Layout::CellSize * 0.5f;
        const auto* camera = Engine::Camera::Main();
        const auto low = camera->WorldToScreenPoint(centre - Engine::Vector3{half, half, 0.0f});
        const auto high = camera->WorldToScreenPoint(centre + Engine::Vector3{half, half, 0.0f});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Touching the screen's edge is allowed. The size must be more than a pixel each way, so a
    // graphic that has collapsed to nothing does not pass as fitting.
    bool Inside(const Engine::Rect& r) const {
        return r.x >= 0.0f && r.y >= 0.0f && r.XMax() <= static_cast<float>(GetParam().width) &&
               r.YMax() <= static_cast<float>(GetParam().height) && r.width > 1.0f &&
               r.height > 1.0f;
    }

    Engine::DrawList mDraw;
};

TEST_P(LayoutTest, BoardButtonsAndHeaderFitWithoutOverlapAndKeepTheBannerStripFree) {
    PlayWithButtons();
    auto& screen = *Container().Resolve<Game::Menus::UIGame>();
    auto& base = *Container().Resolve<Game::Menus::UIBase>();
    struct Named {
        std::string name;
        Engine::Rect rect;
    };
    std::vector<Named> parts = {
        {"cell 0,0", Cell(0, 0)},
        {"cell 3,0", Cell(3, 0)},
        {"cell 0,3", Cell(0, 3)},
        {"cell 3,3", Cell(3, 3)},
        {"Undo", Drawn(screen.ButtonUndoBlink->GetGameObject())},
        {"Destroy", Drawn(screen.ButtonDestroyBlink->GetGameObject())},
        {"Upgrade", Drawn(screen.ButtonUpgradeBlink->GetGameObject())},
        {"score header", Drawn(Header("ScoreHeader"))},
        {"medallion", Drawn(Header("Medallion"))},
        {"sound switch", Drawn(base.SoundsTogle->GetGameObject())},
        {"motion switch", Drawn(base.MotionToggle->GetGameObject())},
    };
    // The banner the ad network shows at the bottom.
    const float bannerTop = Sdk::Overlay::BannerStrip::VisibleHeight();
    ASSERT_GT(bannerTop, 0.0f);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].rect)) << parts[i].name << " " << Describe(parts[i].rect);
        EXPECT_GE(parts[i].rect.y, bannerTop) << parts[i].name << " reaches into the banner strip";
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect))
                << parts[i].name << " " << Describe(parts[i].rect) << " and " << parts[j].name
                << " " << Describe(parts[j].rect);
        }
    }
    // The header and its medallion sit above the board's top row, the buttons below its
    // bottom row or, on a wide screen, right of its last column.
    const float boardTop = Cell(0, 3).YMax();
    const float boardBottom = Cell(0, 0).y;
    const float boardRight = Cell(3, 0).XMax();
    for (const Named& part : parts) {
        if (part.name == "score header" || part.name == "medallion") {
            EXPECT_GT(part.rect.y, boardTop) << part.name;
        }
        if (part.name == "Undo" || part.name == "Destroy" || part.name == "Upgrade") {
            EXPECT_TRUE(part.rect.YMax() < boardBottom || part.rect.x > boardRight)
                << part.name << " " << Describe(part.rect);
        }
    }
}

TEST_P(LayoutTest, TheTutorialsPanelFitsBesideTheBoardAndAboveTheBanner) {
    // The first game starts by itself and the tutorial's panel pops in a second later.
    Resize();
    // No best score was set, so this is a first game. The resize came before the wait, so the
    // tutorial opens at the new size.
    Step(static_cast<int>(4.5f / Delta));
    mDraw.Build(GetParam().width, GetParam().height);
    auto& screen = *Container().Resolve<Game::Menus::UIGame>();
    auto* panel = screen.UITutorial->GetGameObject().FindChild("SpeechPanel");
    ASSERT_NE(panel, nullptr);
    const Engine::Rect rect = Drawn(*panel);
    EXPECT_TRUE(Inside(rect)) << Describe(rect);
    // Here the whole board is compared, not just its corners, so a panel over the middle is caught
    // as well.
    EXPECT_FALSE(Overlap(rect, BoardRect())) << Describe(rect) << " " << Describe(BoardRect());
    EXPECT_GE(rect.y, Sdk::Overlay::BannerStrip::VisibleHeight());
    // All of its phrase fits in it.
    const auto* text = screen.UITutorial->TextPhrase;
    const Engine::Rect textRect = Drawn(text->GetGameObject());
    // The panel's height is checked through the number of lines, its width through the text's left
    // and right edges below.
    EXPECT_LE(text->LineCount(), 3u) << text->GetText();
    EXPECT_GE(textRect.x, rect.x);
    EXPECT_LE(textRect.XMax(), rect.XMax());
}

// Tall, wide and square screens, eleven in all, and each runs both tests. The last two repeat
// earlier sizes but reach them by resizing a running game.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2340}, Shape{960, 540},
                                           Shape{768, 1024}, Shape{450, 975}, Shape{1080, 2520},
                                           Shape{1280, 720}, Shape{1024, 1024}, Shape{800, 960},
                                           Shape{960, 540, true}, Shape{1080, 2340, true}),
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. 960x540 is listed twice, so the suffix tells the
                             // second apart as 960x540_resized.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.resized ? "_resized" : "");
                         });

}  // namespace
