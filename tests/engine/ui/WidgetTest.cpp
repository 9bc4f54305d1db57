/*
 * Drives a toggle, an input field and a scroll view through injected pointer, text, key and wheel
 * events, and checks their state after the frames that follow. A shared fixture supplies the
 * canvas and the helpers that place elements and send input; the field and the scroll view each
 * have a derived fixture that wires up their parts. Callbacks append to lists or counters, so the
 * tests also catch reports that should not have come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

class WidgetTest : public Support::EngineTest {
protected:
    WidgetTest() {
        mCanvas = GameObject::Create("Canvas");
        mCanvas->AddComponent<Engine::Canvas>();
    }

    GameObject* Element(const std::string& name, Vector2 at, Vector2 size,
                        GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, parent != nullptr ? parent : mCanvas);
        auto& rect = Engine::EnsureRectTransform(*object);
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        return object;
    }

    // Takes canvas units with the origin at the centre and shifts them to screen pixels: (0, 500)
    // becomes (540, 1460). The drag tests call MouseDown themselves and pass screen pixels.
    void Tap(Vector2 canvasPoint) {
        const Vector2 screen{canvasPoint.x + 540, canvasPoint.y + 960};
        MouseDown(screen);
        Step();
        MouseUp(screen);
        Step();
    }

    void Type(const std::string& text) {
        Backend().Inject(Engine::TextInputEvent{text});
        Step();
    }

    // Press and release go into separate frames, so that one key press is complete before the next
    // begins.
    void Press(Engine::KeyCode key) {
        Backend().Inject(Engine::KeyEvent{key, true});
        Step();
        Backend().Inject(Engine::KeyEvent{key, false});
        Step();
    }

    GameObject* mCanvas = nullptr;
};

// Two reports are expected from four changes or attempts: one from each tap. Setting the value it
// already has reports nothing, and neither does SetIsOnWithoutNotify, which leaves the toggle off
// so that the second tap turns it on again.
TEST_F(WidgetTest, ToggleFlipsOnClickAndReportsEveryChange) {
    auto* object = Element("Toggle", {0, 0}, {100, 100});
    object->AddComponent<Engine::Image>();
    auto* check = Element("Check", {0, 0}, {50, 50}, object)->AddComponent<Engine::Image>();
    auto* toggle = object->AddComponent<Engine::Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> values;
    toggle->OnValueChanged().AddListener([&](bool on) { values.push_back(on); });
    // Handing over the graphic is enough to hide it while the toggle is off; no frame has run yet.
    EXPECT_FALSE(check->Enabled());

    Tap({0, 0});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    Tap({0, 0});
    EXPECT_EQ(values, (std::vector<bool>{true, true}));
}

// A field of 400 by 80 at the centre with a label, a placeholder and a limit of five characters.
class InputFieldTest : public WidgetTest {
protected:
    InputFieldTest() {
        auto* object = Element("Field", {0, 0}, {400, 80});
        object->AddComponent<Engine::Image>();
        mLabel = Element("Text", {0, 0}, {400, 80}, object)->AddComponent<Engine::Text>();
        mPlaceholder =
            Element("Placeholder", {0, 0}, {400, 80}, object)->AddComponent<Engine::Text>();
        mField = object->AddComponent<Engine::InputField>();
        mField->SetTextComponent(mLabel);
        mField->SetPlaceholder(mPlaceholder);
        mField->SetCharacterLimit(5);
        mField->OnEndEdit().AddListener(
            [this](const std::string& text) { mEnded.push_back(text); });
    }

    Engine::InputField* mField = nullptr;
    Engine::Text* mLabel = nullptr;
    Engine::Text* mPlaceholder = nullptr;
    // One entry for each finished edit, with the text the field ended on.
    std::vector<std::string> mEnded;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndStopsAtTheLimit) {
    // Text sent while nothing has the focus must be dropped, not kept for later.
    Type("ignored");
    EXPECT_EQ(mField->GetText(), "");
    EXPECT_TRUE(mPlaceholder->Enabled());

    Tap({0, 0});
    EXPECT_TRUE(mField->IsFocused());
    EXPECT_TRUE(Engine::Input::IsTextInputWanted());
    // The focus alone hides the placeholder; the text is still empty here.
    EXPECT_FALSE(mPlaceholder->Enabled());
    // Seven characters are typed and five stay. The limit counts characters, not bytes: what stays
    // takes six bytes, as the third letter takes two.
    Type("Zo\xC3\xABlla!");
    EXPECT_EQ(mField->GetText(), "Zo\xC3\xABll");
    Press(Engine::KeyCode::Backspace);
    Press(Engine::KeyCode::Backspace);
    EXPECT_EQ(mField->GetText(), "Zo\xC3\xAB");
    Press(Engine::KeyCode::Return);
    EXPECT_FALSE(mField->IsFocused());
    EXPECT_FALSE(Engine::Input::IsTextInputWanted());
    EXPECT_EQ(mEnded, (std::vector<std::string>{"Zo\xC3\xAB"}));
    EXPECT_EQ(mLabel->GetText(), "Zo\xC3\xAB");
}

// After "Ann", typing "e" appends at the end. The tap at height 500 is far outside the field,
// which reaches 40 above the centre, and so ends the edit. Escape puts back the text the edit
// began with, "Anne", and still reports an end, which is why that text is listed twice.
TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndEscapeRestoresTheText) {
    mField->SetText("Ann");
    Tap({0, 0});
    Type("e");
    Tap({0, 500});
    EXPECT_EQ(mEnded, (std::vector<std::string>{"Anne"}));

    Tap({0, 0});
    Type("xyz");
    Press(Engine::KeyCode::Escape);
    EXPECT_EQ(mField->GetText(), "Anne");
    EXPECT_EQ(mEnded, (std::vector<std::string>{"Anne", "Anne"}));
}

// A view 400 high over content 1000 high, which leaves a span of 600 to scroll.
class ScrollRectTest : public WidgetTest {
protected:
    ScrollRectTest() {
        auto* view = Element("View", {0, 0}, {400, 400});
        view->AddComponent<Engine::Image>();
        view->AddComponent<Engine::RectMask2D>();
        auto* content = Element("Content", {0, 0}, {0, 1000}, view);
        auto& rect = Engine::EnsureRectTransform(*content);
        // Anchors and pivot at the top edge make the content's anchored y the distance scrolled: 0
        // shows the top, 600 the bottom. With a width delta of 0 the content is as wide as the
        // view.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        mScroll = view->AddComponent<Engine::ScrollRect>();
        mScroll->SetContent(&rect);
        mContent = &rect;
    }

    Engine::ScrollRect* mScroll = nullptr;
    Engine::RectTransform* mContent = nullptr;
};

// The position is 1 - y / 600: setting 0.25 moves the content to 450. Values out of range are
// clamped, so 7 counts as 1.
TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheBottomToTheTopOfTheContent) {
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 1.0f);
    mScroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y, 600.0f);
    mScroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y, 450.0f);
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 0.25f);
    mScroll->SetVerticalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsSpanAndClicksNothing) {
    // Centred 50 below the content's top, the row covers canvas y 100 to 200, so the press at 150
    // lands on its button and the drag starts there.
    auto* row = Element("Row", {0, -50}, {0, 100}, &mContent->GetGameObject());
    Engine::EnsureRectTransform(*row).SetAnchors({0, 1}, {1, 1});
    row->AddComponent<Engine::Image>();
    int clicks = 0;
    row->AddComponent<Engine::Button>()->OnClick().AddListener([&] { ++clicks; });

    MouseDown({540, 960 + 150});
    Step();
    MouseMove({540, 960 + 300});
    Step();
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y, 150.0f);
    // A drag of 1850 in total would go far past the span; the content stops at 600.
    MouseMove({540, 960 + 2000});
    Step();
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y, 600.0f);
    MouseUp({540, 960 + 2000});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, TheWheelOverTheViewScrollsAndStopsAtEitherEnd) {
    const auto turn = [this](float notches) {
        Backend().Inject(Engine::MouseWheelEvent{notches});
        Step();
    };
    // The wheel acts on what lies under the pointer, so the pointer goes over the view first.
    MouseMove({540, 960});
    Step();
    // Turned towards the player: what is below comes up.
    turn(-2.0f);
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y,
                    2.0f * Engine::ScrollRect::DefaultScrollSensitivity);
    turn(-100.0f);
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 0.0f);
    turn(1.0f);
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y,
                    600.0f - Engine::ScrollRect::DefaultScrollSensitivity);
    turn(100.0f);
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 1.0f);
    // Beside the view the wheel scrolls nothing.
    MouseMove({40, 40});
    turn(-3.0f);
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, AFlungListCarriesOnSlowsDownAndStops) {
    // A flick of 20 pixels a frame, let go while moving.
    MouseDown({540, 960 - 150});
    Step();
    // Five moves of 20 bring the pointer from 150 to 50 below the centre. The release is at the
    // last of these points, so it adds no distance.
    for (int i = 1; i <= 5; ++i) {
        MouseMove({540, 960.0f - 150.0f + 20.0f * static_cast<float>(i)});
        Step();
    }
    MouseUp({540, 960 - 50});
    Step();
    const float released = mContent->AnchoredPosition().y;
    // Read before the next step, because the speed falls from frame to frame.
    const float speed = mScroll->Velocity();
    EXPECT_GT(speed, 0.0f);
    Step();
    const float first = mContent->AnchoredPosition().y - released;
    EXPECT_GT(first, 0.0f) << "the list carries on after the finger is lifted";
    Step(10);
    EXPECT_LT(mScroll->Velocity(), speed);
    Step(600);
    EXPECT_EQ(mScroll->Velocity(), 0.0f);
    const float rest = mContent->AnchoredPosition().y;
    EXPECT_GT(rest, released + first);
    // Short of the end, so the list came to rest by slowing down and not by reaching its limit.
    EXPECT_LT(rest, 600.0f);
    Step(10);
    // Compared exactly: at rest the content must not creep.
    EXPECT_EQ(mContent->AnchoredPosition().y, rest);
}

// The drag covers at most 300 of the 600, so the rest of the way to the end comes from the fling.
// On arrival the speed must drop to zero, with the content exactly at the limit.
TEST_F(ScrollRectTest, AHardFlingStopsDeadAtTheEnd) {
    MouseDown({540, 960 - 190});
    Step();
    MouseMove({540, 960 - 100});
    Step();
    MouseMove({540, 960 + 100});
    Step();
    MouseUp({540, 960 + 110});
    Step();
    EXPECT_LT(mContent->AnchoredPosition().y, 600.0f);
    Step();
    Step(120);
    EXPECT_FLOAT_EQ(mScroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y, 600.0f);
    EXPECT_EQ(mScroll->Velocity(), 0.0f);
}

TEST_F(ScrollRectTest, AKeptRowIsCentredAsFarAsTheContentGoesUntilThePlayerScrolls) {
    auto* row = Element("Row", {0, -550}, {0, 100}, &mContent->GetGameObject());
    auto& rowRect = Engine::EnsureRectTransform(*row);
    rowRect.SetAnchors({0, 1}, {1, 1});
    // Called once. The view's centre lies 200 below its top, so a row at 550 needs the content at
    // 550 - 200 = 350. Moved to 950, the row would need 750, which is held to the span of 600.
    mScroll->KeepInView(&rowRect);
    Step();
    // The row's centre, 550 below the content's top, sits at the view's centre.
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y, 350.0f);
    // The layout changes after the call: the row is followed.
    rowRect.SetAnchoredPosition({0, -950});
    Step();
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y, 600.0f);
    MouseMove({540, 960});
    Backend().Inject(Engine::MouseWheelEvent{1.0f});
    // The second frame matters: a row still being kept in view would pull the content back to 600.
    Step(2);
    EXPECT_FLOAT_EQ(mContent->AnchoredPosition().y,
                    600.0f - Engine::ScrollRect::DefaultScrollSensitivity);
}

}  // namespace
