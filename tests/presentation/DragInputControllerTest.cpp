/*
 * Drives two input readers with simulated touches and mouse events: one reports press states and a
 * position, the other turns a drag into a single direction. An event is issued first, Step runs
 * the frame, and OnUpdate then reads the result, so the calls must come in that order. The drag
 * reader keeps its direction until Reset, while its start point is gone after the release. Presses
 * on a UI element or near the top or bottom edge give no direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/input/DragInputController.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Vector2;
using Frame::Behaviours::InputController;
using Game::Mechanics::Directions;
using Game::Mechanics::DragInputController;

// 1080 × 1920 pixels seen by a camera of half-height 8: one world unit is 120 pixels, so the
// default sensitivity of 0.5 units is 60 pixels.
constexpr float PixelsPerUnit = 120.0f;

class DragTest : public Support::EngineTest {
protected:
    DragTest() {
        auto* camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(8.0f);
    }

    // mDrag is a plain member and not part of the scene, so it has to be updated by hand, after
    // Step has put the frame's input in place.
    void Frame() {
        Step();
        mDrag.OnUpdate();
    }

    // Presses at the first point, moves through the others one frame each; returns the
    // direction after every frame.
    std::vector<Directions> Drag(const std::vector<Vector2>& path, bool touch) {
        std::vector<Directions> seen;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i == 0) {
                touch ? TouchBegin(path[i]) : MouseDown(path[i]);
            } else {
                touch ? TouchMove(path[i]) : MouseMove(path[i]);
            }
            Frame();
            seen.push_back(mDrag.Direction());
        }
        // The pointer is still down at this point: call Lift before pressing again.
        return seen;
    }

    // The release has its own point, so the pointer may travel a last bit in the frame that ends
    // the press.
    void Lift(Vector2 at, bool touch) {
        touch ? TouchEnd(at) : MouseUp(at);
        Frame();
    }

    DragInputController mDrag;
};

struct DragCase {
    const char* name;
    std::vector<Vector2> path;
    // One direction for each point of the path, the press included, so both lists need the same
    // length.
    std::vector<Directions> expected;
};

class DragCaseTest : public DragTest,
                     public ::testing::WithParamInterface<std::tuple<DragCase, bool>> {};

TEST_P(DragCaseTest, ReportsTheDirectionAtTheRightMoment) {
    const auto& [drag, touch] = GetParam();
    if (touch) {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    }
    EXPECT_EQ(Drag(drag.path, touch), drag.expected) << drag.name;
}

constexpr Directions U = Directions::Unknown;
const Vector2 Middle{540, 960};

// The screen point a given number of world units from the middle: Offset(0.6f, 0.1f) is 72 pixels
// right and 12 up, which is (612, 972).
Vector2 Offset(float unitsX, float unitsY) {
    return {Middle.x + unitsX * PixelsPerUnit, Middle.y + unitsY * PixelsPerUnit};
}

// Combine with Bool runs each drag twice, by mouse and by touch. Distance is measured from the
// press, not from the frame before: in the 0.4 to 0.6 case the last move is only 0.2 units, 24
// pixels, yet the total of 72 passes the 60 needed. The edge cases start at y = 96, below a tenth
// of the height (192), and at y = 1900, above nine tenths (1728).
INSTANTIATE_TEST_SUITE_P(
    Drags, DragCaseTest,
    ::testing::Combine(
        ::testing::Values(
            DragCase{"right past the threshold",
                     {Middle, Offset(0.3f, 0), Offset(0.6f, 0.1f)},
                     {U, U, Directions::Right}},
            DragCase{"screen up is Top", {Middle, Offset(0.1f, 0.7f)}, {U, Directions::Top}},
            DragCase{"down and left", {Middle, Offset(-0.2f, -0.9f)}, {U, Directions::Bottom}},
            DragCase{"0.4 units is not enough, 0.6 is",
                     {Middle, Offset(-0.4f, 0), Offset(-0.4f, 0), Offset(-0.6f, 0)},
                     {U, U, U, Directions::Left}},
            DragCase{"a perfect diagonal decides nothing until it bends",
                     {Middle, Offset(0.5f, 0.5f), Offset(1, 1), Offset(1.5f, 1)},
                     {U, U, U, Directions::Right}},
            DragCase{"a drag from the bottom tenth never counts",
                     {{540, 1920 * 0.05f}, {540, 900}, {540, 1500}, {900, 1500}},
                     {U, U, U, U}},
            DragCase{"a drag from the top tenth never counts", {{540, 1900}, {540, 1000}}, {U, U}},
            DragCase{"the first direction sticks for the touch",
                     {Middle, Offset(0.7f, 0), Offset(0.7f, -3)},
                     {U, Directions::Right, Directions::Right}}),
        ::testing::Bool()),
    [](const auto& info) {
        // GoogleTest wants only letters, digits and underscores here, so "0.4 units is not enough,
        // 0.6 is" becomes 0_4_units_is_not_enough__0_6_is_touch for the touch run.
        std::string name = std::get<0>(info.param).name;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name + (std::get<1>(info.param) ? "_touch" : "_mouse");
    });

TEST_F(DragTest, ReleasingBeforeTheThresholdReportsNothingAndANewPressStartsOver) {
    Drag({Middle, Offset(0.3f, 0)}, false);
    // 0.45 units is 54 pixels, still under 60, so the release point does not complete the drag
    // either.
    Lift(Offset(0.45f, 0), false);
    EXPECT_EQ(mDrag.Direction(), Directions::Unknown);
    EXPECT_FALSE(mDrag.StartFingerPosition().has_value());

    Drag({Middle, Offset(0.8f, 0)}, false);
    EXPECT_EQ(mDrag.Direction(), Directions::Right);
    Lift(Offset(0.8f, 0), false);
    // Sticky until reset, even across a new touch that moves too little.
    Drag({Middle, Offset(0, 0.2f)}, false);
    EXPECT_EQ(mDrag.Direction(), Directions::Right);
    Lift(Offset(0, 0.2f), false);
    mDrag.Reset();
    EXPECT_EQ(mDrag.Direction(), Directions::Unknown);
    // From 0.2 to -1 is 1.2 units down, 144 pixels. Without the Reset above, the old Right would
    // still stand.
    Drag({Offset(0, 0.2f), Offset(0, -1)}, false);
    EXPECT_EQ(mDrag.Direction(), Directions::Bottom) << "a second press swipes again";
}

TEST_F(DragTest, TouchStatesFollowPhasesAndPositionOutlivesTheTouch) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    InputController input;
    input.OnUpdate();
    EXPECT_EQ(input.State(), InputController::States::Unknown);

    std::vector<InputController::States> states;
    TouchBegin({100, 700});
    Step();
    input.OnUpdate();
    states.push_back(input.State());
    // No new event in this frame: a finger that stays down turns Down into Hold.
    Step();
    input.OnUpdate();
    states.push_back(input.State());
    TouchEnd({120, 710});
    Step();
    input.OnUpdate();
    states.push_back(input.State());
    // Up lasts one frame; with no new touch the state falls back to Unknown, while the position
    // keeps the release point.
    Step();
    input.OnUpdate();
    states.push_back(input.State());
    using S = InputController::States;
    EXPECT_EQ(states, (std::vector<S>{S::Down, S::Hold, S::Up, S::Unknown}));
    EXPECT_EQ(input.Position(), (Vector2{120, 710}));

    // Mouse input means nothing on a phone.
    MouseDown({5, 5});
    Step();
    input.OnUpdate();
    EXPECT_EQ(input.State(), S::Unknown);
}

// A browser on a touch screen: the backend says which pointer the player used last, and the
// controller reads that one.
TEST_F(DragTest, ABrowserReadsTheFingerOrTheMouseAsTheBackendLastSaid) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::WebGLPlayer);
    InputController input;
    using S = InputController::States;
    Engine::Application::SetTouchInput(true);
    TouchBegin({100, 700});
    Step();
    input.OnUpdate();
    EXPECT_EQ(input.State(), S::Down);
    EXPECT_EQ(input.Position(), (Vector2{100, 700}));
    // This frame runs but the controller does not read it, so the mouse press below must show as
    // Down in a reader that last saw a finger down.
    TouchEnd({100, 700});
    Step();

    Engine::Application::SetTouchInput(false);
    MouseDown({300, 400});
    Step();
    input.OnUpdate();
    EXPECT_EQ(input.State(), S::Down);
    EXPECT_EQ(input.Position(), (Vector2{300, 400}));
}

TEST_F(DragTest, APressThatLandsOnTheUiNeverBecomesASwipe) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* panel = Engine::GameObject::Create("Panel", canvas);
    // The panel covers the middle of the screen, where the first drag begins. It reaches 200
    // pixels down from there, so Offset(0, -3), 360 pixels lower, is clear of it.
    Engine::EnsureRectTransform(*panel).SetSizeDelta({400, 400});
    panel->AddComponent<Engine::Image>();

    // The pointer leaves the panel on its way to 3 units, yet no direction comes: the place of the
    // press decides for the whole drag.
    Drag({Middle, Offset(1.5f, 0), Offset(3, 0)}, false);
    Lift(Offset(3, 0), false);
    EXPECT_EQ(mDrag.Direction(), Directions::Unknown);

    Drag({Offset(0, -3), Offset(1.5f, -3)}, false);
    EXPECT_EQ(mDrag.Direction(), Directions::Right) << "beside the panel the board hears the drag";
}

TEST_F(DragTest, APressOnTheUiIsStillSeenAsAPress) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* panel = Engine::GameObject::Create("Panel", canvas);
    Engine::EnsureRectTransform(*panel).SetSizeDelta({400, 400});
    panel->AddComponent<Engine::Image>();

    InputController input;
    std::vector<InputController::States> states;
    const auto frame = [&] {
        // Both readers are updated after the same Step, so their answers describe the same frame.
        Step();
        input.OnUpdate();
        mDrag.OnUpdate();
        states.push_back(input.State());
    };
    MouseDown(Middle);
    frame();
    EXPECT_TRUE(mDrag.IsDown()) << "the end-of-game watcher sees a press on a button";
    EXPECT_FALSE(mDrag.StartFingerPosition().has_value()) << "but no drag starts there";
    MouseMove(Offset(3, 0));
    frame();
    MouseUp(Offset(3, 0));
    frame();
    using S = InputController::States;
    EXPECT_EQ(states, (std::vector<S>{S::Down, S::Hold, S::Up}));
    EXPECT_EQ(input.Position(), Offset(3, 0)) << "a release beside the panel is where it is";
    EXPECT_EQ(mDrag.Direction(), Directions::Unknown);
}

TEST_F(DragTest, GetDirectionPicksTheDominantAxis) {
    EXPECT_EQ(mDrag.GetDirection({0, 0}, {-3, 2}), Directions::Left);
    EXPECT_EQ(mDrag.GetDirection({0, 0}, {3, -2}), Directions::Right);
    EXPECT_EQ(mDrag.GetDirection({0, 0}, {1, 2}), Directions::Top);
    EXPECT_EQ(mDrag.GetDirection({0, 0}, {1, -2}), Directions::Bottom);
    // Equal distances on both axes, or no distance at all, leave no dominant axis.
    EXPECT_EQ(mDrag.GetDirection({0, 0}, {-2, 2}), Directions::Unknown);
    EXPECT_EQ(mDrag.GetDirection({4, 4}, {4, 4}), Directions::Unknown);
}

}  // namespace
