/*
 * Sends mouse and touch input at screen positions and reads back which buttons clicked and whether
 * the event system holds the pointer as taken. The fixture builds one canvas, AddButton hangs
 * named buttons on it, and each click appends the button's name to a shared list. The order and
 * number of entries in that list therefore tell what a series of taps did. Each press and release
 * is followed by a frame step before anything is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Buttons on an overlay canvas over a 1080 × 1920 screen (canvas units are pixels, centred):
// the press goes to the topmost one under the pointer.
class HitTestTest : public Support::EngineTest {
protected:
    HitTestTest() {
        mCanvasObject = GameObject::Create("Canvas");
        mCanvas = mCanvasObject->AddComponent<Engine::Canvas>();
    }

    // Of two overlapping siblings the one added later lies on top, so the order of the calls
    // matters in a test. Without a parent the button goes on the fixture's canvas.
    Engine::Button* AddButton(const std::string& name, Vector2 at, Vector2 size,
                              GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, parent != nullptr ? parent : mCanvasObject);
        auto& rect = Engine::EnsureRectTransform(*object);
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        auto* image = object->AddComponent<Engine::Image>();
        auto* button = object->AddComponent<Engine::Button>();
        button->SetTargetGraphic(image);
        // The name is captured by copy because the listener outlives the reference passed in.
        button->OnClick().AddListener([this, name] { mClicks.push_back(name); });
        return button;
    }

    // Press and release get a frame each, so they reach the buttons as two separate changes of the
    // pointer.
    void Tap(Vector2 screen) {
        MouseDown(screen);
        Step();
        MouseUp(screen);
        Step();
    }

    GameObject* mCanvasObject = nullptr;
    Engine::Canvas* mCanvas = nullptr;
    std::vector<std::string> mClicks;
};

// The screen's centre is canvas (0, 0).
constexpr Vector2 Centre{540, 960};

// The small button spans canvas x 0 to 200, the large one -200 to 200. The tap at 100 lies in both
// and goes to the later sibling; the tap at -150 lies in the large one alone.
TEST_F(HitTestTest, TheTopmostButtonUnderThePointerClicks) {
    AddButton("below", {0, 0}, {400, 400});
    AddButton("above", {100, 0}, {200, 200});
    Tap({540 + 100, 960});
    Tap({540 - 150, 960});
    EXPECT_EQ(mClicks, (std::vector<std::string>{"above", "below"}));
}

TEST_F(HitTestTest, AHigherCanvasOrderIsOnTopWhateverTheHierarchy) {
    auto* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Engine::Canvas>()->SetSortingOrder(5);
    AddButton("front", {0, 0}, {200, 200}, overlay);
    AddButton("back", {0, 0}, {200, 200});
    Tap(Centre);
    EXPECT_EQ(mClicks, (std::vector<std::string>{"front"}));
}

// Three taps leave one click. An inactive button is passed over, so the first tap reaches the one
// below; a button that is active but not interactable still stops the press, so the other two taps
// click nothing.
TEST_F(HitTestTest, InactiveButtonsAreIgnoredAndNonInteractableOnesSwallowThePress) {
    AddButton("below", {0, 0}, {400, 400});
    auto* hidden = AddButton("hidden", {0, 0}, {200, 200});
    hidden->GetGameObject().SetActive(false);
    Tap(Centre);

    hidden->GetGameObject().SetActive(true);
    hidden->SetInteractable(false);
    Tap(Centre);

    // The button's own flag is restored first, so the group is the one thing that refuses the next
    // press.
    hidden->SetInteractable(true);
    hidden->GetGameObject().AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    Tap(Centre);
    EXPECT_EQ(mClicks, (std::vector<std::string>{"below"}));
    // Tells a swallowed press from a missed one: no button clicked, yet the pointer counts as
    // taken.
    EXPECT_TRUE(Engine::EventSystem::IsPointerTaken());
}

TEST_F(HitTestTest, GroupsThatDoNotBlockRaycastsLetThePressThrough) {
    AddButton("below", {0, 0}, {400, 400});
    auto* above = AddButton("above", {0, 0}, {200, 200});
    above->GetGameObject().AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(Centre);
    EXPECT_EQ(mClicks, (std::vector<std::string>{"below"}));
}

// A window's group may sit on a plain object above the window's own canvas.
TEST_F(HitTestTest, AGroupAboveACanvasRulesTheButtonsOfThatCanvas) {
    AddButton("below", {0, 0}, {400, 400});
    auto* window = GameObject::Create("Window");
    auto* group = window->AddComponent<Engine::CanvasGroup>();
    auto* overlay = GameObject::Create("Overlay", window);
    overlay->AddComponent<Engine::Canvas>()->SetSortingOrder(5);
    AddButton("front", {0, 0}, {200, 200}, overlay);

    // Not blocking, the window's button is transparent to the press and "below" clicks. Blocking
    // but not interactable, it swallows the press; with both flags on it clicks itself.
    group->SetBlocksRaycasts(false);
    Tap(Centre);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    Tap(Centre);
    group->SetInteractable(true);
    Tap(Centre);
    EXPECT_EQ(mClicks, (std::vector<std::string>{"below", "front"}));
}

// Both ends of the gesture lie on a button, the press on the left and the release on the right,
// and neither clicks.
TEST_F(HitTestTest, AClickNeedsTheReleaseOverTheSameButton) {
    AddButton("left", {-300, 0}, {200, 200});
    AddButton("right", {300, 0}, {200, 200});
    MouseDown({540 - 300, 960});
    Step();
    MouseUp({540 + 300, 960});
    Step();
    EXPECT_TRUE(mClicks.empty());
}

TEST_F(HitTestTest, TheBoardSeesOnlyPressesThatNoUiTook) {
    AddButton("button", {0, 0}, {200, 200});
    // Four samples for each press: after the press, after a small move, after the release and one
    // frame later. The pointer is still taken in the frame of the release and free in the next.
    // The second press, at canvas (-440, -860), meets no button and gives four times false.
    std::vector<bool> taken;
    auto press = [&](Vector2 at) {
        MouseDown(at);
        Step();
        taken.push_back(Engine::EventSystem::IsPointerTaken());
        MouseMove(at + Vector2{5, 0});
        Step();
        taken.push_back(Engine::EventSystem::IsPointerTaken());
        MouseUp(at);
        Step();
        taken.push_back(Engine::EventSystem::IsPointerTaken());
        Step();
        taken.push_back(Engine::EventSystem::IsPointerTaken());
    };
    press(Centre);
    press({100, 100});
    EXPECT_EQ(taken, (std::vector<bool>{true, true, true, false, false, false, false, false}));
}

TEST_F(HitTestTest, TouchesPressButtonsToo) {
    AddButton("button", {0, 0}, {200, 200});
    TouchBegin(Centre);
    Step();
    TouchEnd(Centre);
    Step();
    EXPECT_EQ(mClicks, (std::vector<std::string>{"button"}));
}

// Scaled by 2 and moved by 300, the button spans canvas x 200 to 400. The tap at 390 would miss an
// unscaled one, which ends at 350; the tap at 60 would hit one that was scaled but not moved.
TEST_F(HitTestTest, ScaledAndMovedElementsAreHitWhereTheyAreDrawn) {
    auto* button = AddButton("button", {0, 0}, {100, 100});
    button->GetTransform().SetLocalPosition({300, 0, 0});
    button->GetTransform().SetLocalScale({2, 2, 1});
    Tap({540 + 300 + 90, 960});
    Tap({540 + 60, 960});
    EXPECT_EQ(mClicks, (std::vector<std::string>{"button"}));
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverUi({540 + 60, 960}));
}

}  // namespace

namespace {

// The tint lands on the graphic given to SetTargetGraphic and goes back to a default colour once
// the press ends.
TEST_F(HitTestTest, TheTargetGraphicShowsPressedAndDisabled) {
    auto* button = AddButton("button", {0, 0}, {200, 200});
    auto* image = button->TargetGraphic();
    MouseDown(Centre);
    Step(2);
    EXPECT_EQ(image->StateTint(), Engine::Selectable::PressedTint);
    MouseUp(Centre);
    Step(2);
    EXPECT_EQ(image->StateTint(), (Engine::Color{}));
    button->SetInteractable(false);
    Step();
    EXPECT_EQ(image->StateTint(), Engine::Selectable::DisabledTint);
}

}  // namespace
