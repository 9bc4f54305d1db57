/*
 * Checks a square board of cells in a scene: its layout, taps, clickable marks and the animated
 * show and hide. The fixture builds an inactive template cell with a recording highlight, and
 * Initialize makes the board's cells from it, so a test must call that before asking for cells. A
 * tap goes from a pointer release on the screen to the cell under that point and out through
 * OnClick. A mark changes the cell's state at once, but its highlight starts after a delay, so
 * tests step past the delay before they read the log.
 */
#include "presentation/grid/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Game::Mechanics::Cell;
using Game::Mechanics::CellHighlight;
using Game::Mechanics::Grid;
using Game::Mechanics::Position;

// Records when the highlight acts it hands out begin to run, so tests see what reached the
// screen, not what was merely built.
class RecordingHighlight final : public CellHighlight {
public:
    // Shared with the steps that Show and Hide hand out, so a step can still write after the
    // highlight is gone.
    std::shared_ptr<std::vector<std::string>> started =
        std::make_shared<std::vector<std::string>>();
    int hiddenCalls = 0;

    std::shared_ptr<Frame::IAct> Show() override { return Record("show"); }
    std::shared_ptr<Frame::IAct> Hide() override { return Record("hide"); }
    void Hidden() override { ++hiddenCalls; }

private:
    // Finishes in its first update, so one entry in the log stands for one act that really ran.
    class Step final : public Frame::IAct {
    public:
        Step(std::shared_ptr<std::vector<std::string>> log, std::string name)
            : mLog(std::move(log)), mName(std::move(name)) {}
        bool IsDone() const override { return mDone; }
        void OnUpdate() override {
            if (!mDone) {
                mLog->push_back(mName);
                mDone = true;
            }
        }

    private:
        std::shared_ptr<std::vector<std::string>> mLog;
        std::string mName;
        bool mDone = false;
    };

    // Only builds the step; the name reaches the log when something updates it.
    std::shared_ptr<Frame::IAct> Record(std::string name) {
        return std::make_shared<Step>(started, name);
    }
};

// An 800 × 800 screen seen by a camera of size 4: 100 pixels per world unit, origin in the
// middle, so screen and world points convert exactly.
class GridTest : public Support::EngineTest {
protected:
    GridTest() {
        Engine::Screen::SetSize(800, 800);
        // At 0.01 s a frame, a delay of 0.1 s is 10 frames and Step(40) is 0.4 s.
        SetFrameDelta(0.01f);
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(4.0f);

        mTemplate = GameObject::Create("CellTemplate");
        // The template itself stays inactive, yet the cells made from it must be active, as a test
        // below checks.
        mTemplate->SetActive(false);
        auto* cell = mTemplate->AddComponent<Cell>();
        // The renderer sits on a child object, so each copied cell has to refer to its own child
        // and not to the template's.
        auto* background =
            GameObject::Create("Default", mTemplate)->AddComponent<Engine::SpriteRenderer>();
        cell->SetDefault(background);
        auto* highlight = mTemplate->AddComponent<RecordingHighlight>();
        cell->SetClickableSequencer(highlight);

        mGrid = GameObject::Create("Grid")->AddComponent<Grid>();
        mGrid->SetCellTemplate(cell);
        mGrid->SetStep(1.0f);
    }

    static RecordingHighlight& HighlightOf(const Cell& cell) {
        // Works for cells made from the fixture's template, whose highlight has this type.
        return *dynamic_cast<RecordingHighlight*>(cell.ClickableSequencer());
    }

    // Press somewhere, release over the world point.
    void ReleaseAt(Vector2 world, Vector2 pressedAt = {0.1f, 3.9f}) {
        const auto* camera = Engine::Camera::Main();
        const Vector3 down = camera->WorldToScreenPoint({pressedAt.x, pressedAt.y, 0.0f});
        const Vector3 up = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        MouseDown(down.XY());
        // Press and release each get a frame, so the button is seen down first and then up. The
        // default press point (0.1, 3.9) is pixel (410, 790), above the cells, whose area ends at
        // y = 2 for a grid of four at the origin.
        Step();
        MouseUp(up.XY());
        Step();
    }

    // Runs an act to its end; the frames it took.
    int RunToEnd(const std::shared_ptr<Frame::IAct>& act, int limit = 10000) {
        // Once Run has started the act, Step alone moves it on; the limit stops the count for an
        // act that never ends.
        auto handle = Frame::Act::Run(act);
        int frames = 0;
        while (!handle->IsDone() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    GameObject* mTemplate = nullptr;
    Grid* mGrid = nullptr;
};

TEST_F(GridTest, CellsAreCentredOnTheGridWithXRightAndYUp) {
    mGrid->GetTransform().SetPosition({0.5f, -1.0f, 0.0f});
    mGrid->Initialize(4);

    ASSERT_EQ(mGrid->Size(), 4);
    // With four cells the local place is (index - 1.5) × step on each axis: index 0 gives -1.5,
    // index 2 gives 0.5.
    EXPECT_EQ(mGrid->GetCell(0, 0)->GetTransform().LocalPosition(), Vector3(-1.5f, -1.5f, 0.0f));
    EXPECT_EQ(mGrid->GetCell(3, 3)->GetTransform().LocalPosition(), Vector3(1.5f, 1.5f, 0.0f));
    EXPECT_EQ(mGrid->GetCell(2, 1)->GetTransform().LocalPosition(), Vector3(0.5f, -0.5f, 0.0f));
    // In world space: the local (0.5, -0.5) plus the grid's own (0.5, -1).
    EXPECT_EQ(mGrid->GetCellPosition(Position{2, 1}), Vector3(1.0f, -1.5f, 0.0f));
    EXPECT_EQ(mGrid->GetCell(2, 1)->GetGameObject().Name(), "Cell[2,1]");
    EXPECT_EQ(mGrid->GetCell(2, 1)->GetPosition(), (Position{2, 1}));

    const Engine::Rect area = mGrid->CellArea();
    // The lower left corner, then the size. The area reaches half a step beyond the outer centres:
    // -1.5 - 0.5 + 0.5 = -1.5 in x, and -1.5 - 0.5 - 1 = -3 in y.
    EXPECT_EQ(area, (Engine::Rect{-1.5f, -3.0f, 4.0f, 4.0f}));

    const std::vector<Cell*> cells = mGrid->GetCells();
    ASSERT_EQ(cells.size(), 16u);
    // y runs fastest: entry 6 is cell (1, 2), since 6 / 4 = 1 and 6 % 4 = 2.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->GetPosition(),
                  (Position{static_cast<int>(i / 4), static_cast<int>(i % 4)}));
    }
}

TEST_F(GridTest, GetCellOutsideTheBoardIsNone) {
    mGrid->Initialize(4);
    for (const Position outside :
         {Position{-1, 0}, Position{4, 0}, Position{0, 4}, Position{0, -1}}) {
        EXPECT_EQ(mGrid->GetCell(outside), nullptr) << outside.x << "," << outside.y;
    }
    mGrid->SetClickableState(true, 4, 0);  // ignored, not a crash
    EXPECT_NE(mGrid->GetCell(3, 3), nullptr);
}

TEST_F(GridTest, InitializingTwiceBuildsTheCellsOnce) {
    mGrid->Initialize(4);
    Cell* first = mGrid->GetCell(1, 2);
    mGrid->Initialize(4);
    // A different size is ignored too: the board keeps its 4 × 4 cells, and pointers handed out
    // earlier still name the same cells.
    mGrid->Initialize(5);
    EXPECT_EQ(mGrid->GetGameObject().ChildCount(), 16u);
    EXPECT_EQ(mGrid->Size(), 4);
    EXPECT_EQ(mGrid->GetCell(1, 2), first);
    EXPECT_EQ(mGrid->GetCell(4, 4), nullptr);
}

TEST_F(GridTest, CellsStartActiveAndInvisibleWithTheHighlightHidden) {
    mGrid->Initialize(4);
    for (Cell* cell : mGrid->GetCells()) {
        EXPECT_TRUE(cell->GetGameObject().ActiveSelf());
        EXPECT_EQ(cell->Default()->GetColor().a, 0.0f);
        EXPECT_FALSE(cell->IsClickable());
        // Counted before any Step, so Hidden has to be called during Initialize itself.
        EXPECT_EQ(HighlightOf(*cell).hiddenCalls, 1);
    }
    // The copies drive their own renderers, not the template's.
    EXPECT_NE(mGrid->GetCell(0, 0)->Default(), mGrid->GetCell(0, 1)->Default());
    EXPECT_EQ(&mGrid->GetCell(0, 0)->Default()->GetGameObject().Parent()->GetTransform(),
              &mGrid->GetCell(0, 0)->GetTransform());
}

struct TapCase {
    const char* name;
    Vector2 world;
    std::optional<Position> cell;
};

class GridTapTest : public GridTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(GridTapTest, ReleasingThePointerTapsTheCellUnderIt) {
    mGrid->Initialize(4);  // CellArea is (-2, -2) to (2, 2)
    std::vector<Position> clicked;
    mGrid->OnClick().Subscribe([&](Cell* cell) { clicked.push_back(cell->GetPosition()); });
    Engine::LogCapture log;

    ReleaseAt(GetParam().world);

    if (GetParam().cell) {
        // ASSERT leaves the test here if nothing was clicked, so clicked[0] is not read from an
        // empty list.
        ASSERT_EQ(clicked.size(), 1u);
        EXPECT_EQ(clicked[0], *GetParam().cell);
        const std::string line = "Click " + std::to_string(GetParam().cell->x) + " " +
                                 std::to_string(GetParam().cell->y);
        EXPECT_EQ(log.CountContaining(line), 1u);
    } else {
        EXPECT_TRUE(clicked.empty());
    }
}

// Cell (2, 1) covers x from 0 to 1 and y from -1 to 0, so (0.95, -0.95) is still inside it. The
// right and top borders belong to the board, the left and bottom ones do not: (2, 2) taps (3, 3),
// while x = -2 or y = -2 taps nothing.
INSTANTIATE_TEST_SUITE_P(Taps, GridTapTest,
                         ::testing::Values(TapCase{"CentreOfCell21", {0.5f, -0.5f}, Position{2, 1}},
                                           TapCase{
                                               "CornerOfCell21", {0.95f, -0.95f}, Position{2, 1}},
                                           TapCase{"CellOrigin", {-1.5f, -1.5f}, Position{0, 0}},
                                           TapCase{"TopRightCorner", {2.0f, 2.0f}, Position{3, 3}},
                                           TapCase{"OutsideRight", {2.5f, 0.0f}, std::nullopt},
                                           TapCase{"OutsideBelow", {0.0f, -3.0f}, std::nullopt},
                                           TapCase{"LeftBorder", {-2.0f, 0.5f}, std::nullopt},
                                           TapCase{"BottomBorder", {0.5f, -2.0f}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, OnlyTheReleaseTaps) {
    mGrid->Initialize(4);
    int clicks = 0;
    mGrid->OnClick().Subscribe([&](Cell*) { ++clicks; });
    const Vector3 over = Engine::Camera::Main()->WorldToScreenPoint({0.5f, -0.5f, 0.0f});
    MouseDown(over.XY());
    // Five frames of holding show that neither the press nor a held button taps; five more after
    // the release show that it taps just once.
    Step(5);
    EXPECT_EQ(clicks, 0);
    MouseUp(over.XY());
    Step(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GridTest, APressOnTheUiReleasedOverTheBoardStillTaps) {
    mGrid->Initialize(4);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* panel = GameObject::Create("Panel", canvas);
    // 200 pixels are 2 world units, so the panel reaches 1 unit from the centre: the press at
    // (0.1, 0.1) is on it, the release at (1.5, 1.5) is beside it.
    Engine::EnsureRectTransform(*panel).SetSizeDelta({200, 200});
    panel->AddComponent<Engine::Image>();
    std::vector<Position> clicked;
    mGrid->OnClick().Subscribe([&](Cell* cell) { clicked.push_back(cell->GetPosition()); });

    const auto* camera = Engine::Camera::Main();
    MouseDown(camera->WorldToScreenPoint({0.1f, 0.1f, 0.0f}).XY());
    Step();
    ASSERT_TRUE(Engine::EventSystem::IsPointerTaken()) << "the press landed on the panel";
    MouseUp(camera->WorldToScreenPoint({1.5f, 1.5f, 0.0f}).XY());
    Step();
    EXPECT_EQ(clicked, (std::vector<Position>{{3, 3}}));
}

TEST_F(GridTest, MarkingACellTwiceStartsTheHighlightOnce) {
    mGrid->Initialize(4);
    Cell* cell = mGrid->GetCell(1, 1);
    mGrid->SetClickableState(true, Position{1, 1});
    EXPECT_TRUE(cell->IsClickable());  // at once, before the highlight
    // The same value again, through the other overload, must not start a second show.
    mGrid->SetClickableState(true, 1, 1);
    Step(40);  // past the longest delay
    EXPECT_EQ(*HighlightOf(*cell).started, std::vector<std::string>{"show"});

    cell->SetIsClickable(false);
    EXPECT_FALSE(cell->IsClickable());
    Step(40);
    EXPECT_EQ(*HighlightOf(*cell).started, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(GridTest, TheLastMarkWinsWhenChangedWithinTheDelay) {
    mGrid->Initialize(4);
    for (int round = 0; round < 8; ++round) {
        Cell* cell = mGrid->GetCell(round % 4, round / 4);
        // The show is due after 0.3 s, 30 frames, but the mark is taken back after 3. The pending
        // show must be dropped, not merely followed by a hide; 60 more frames leave time for the
        // hide to start.
        cell->SetRandomDelay({0.3f});
        cell->SetIsClicable(true);
        Step(3);
        cell->SetIsClicable(false);
        Step(60);
        const auto& started = *HighlightOf(*cell).started;
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started.back(), "hide");
        EXPECT_EQ(std::count(started.begin(), started.end(), "show"), 0);
    }
}

TEST_F(GridTest, ShowFliesEveryCellOutOfTheCentreStepSecondsApart) {
    mGrid->Initialize(4);
    auto handle = Frame::Act::Run(mGrid->ShowAnimated(0.5f, 0.1f));
    // -1 stands for a cell that has not been seen yet, so a later frame does not overwrite the
    // first one recorded.
    std::vector<int> firstVisibleFrame(16, -1);
    int frame = 0;
    while (!handle->IsDone() && frame < 1000) {
        Step();
        ++frame;
        const auto cells = mGrid->GetCells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (firstVisibleFrame[i] < 0 && cells[i]->Default()->GetColor().a > 0.0f) {
                firstVisibleFrame[i] = frame;
            }
        }
    }
    ASSERT_TRUE(handle->IsDone());
    // 15 × 0.1 s of offsets plus 0.5 s: 2 s at 0.01 s a frame, and a few frames of start-up.
    EXPECT_NEAR(frame, 200, 5);
    // Sorted because the test leaves open which cell sets off first; only the gaps count, 0.1 s or
    // 10 frames each.
    std::sort(firstVisibleFrame.begin(), firstVisibleFrame.end());
    for (std::size_t i = 1; i < firstVisibleFrame.size(); ++i) {
        EXPECT_NEAR(firstVisibleFrame[i] - firstVisibleFrame[i - 1], 10, 1) << i;
    }
    for (Cell* cell : mGrid->GetCells()) {
        // GetCellPosition answers in world space and LocalPosition in the grid's space, so the
        // point is converted before the two are compared.
        const Vector3 place = mGrid->GetTransform().InverseTransformPoint(
            mGrid->GetCellPosition(cell->GetPosition()));
        EXPECT_EQ(cell->GetTransform().LocalPosition(), place);
        EXPECT_EQ(cell->GetTransform().LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(cell->Default()->GetColor().a, 1.0f);
    }
}

TEST_F(GridTest, HideFliesEveryCellBackIntoTheCentre) {
    mGrid->Initialize(4);
    // The show runs to its end first, so the hide starts from cells that are visible and in their
    // places.
    RunToEnd(mGrid->ShowAnimated(0.5f, 0.1f));
    const int frames = RunToEnd(mGrid->HideAnimated(1.0f, 0.1f));
    // 15 × 0.1 s of offsets plus 1 s for the last cell is 2.5 s, or 250 frames.
    EXPECT_NEAR(frames, 250, 5);
    for (Cell* cell : mGrid->GetCells()) {
        // Local zero is the centre of the grid, the point that the cells' resting places surround.
        EXPECT_EQ(cell->GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(cell->GetTransform().LocalScale().x, 0.0f);
        EXPECT_EQ(cell->Default()->GetColor().a, 0.0f);
    }
}

}  // namespace
