/*
 * Checks how a component shifts a UI element clear of the covered parts of a screen, in two
 * parameterised suites. The first sets no insets and expects one jump to the target height, on
 * iPhones of a tall shape only. The second sets insets under a scaled canvas and expects a shift
 * that depends on the element's anchor and goes away with the insets. Platform, screen and element
 * are set up before the first Step, because the move happens during a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/utils/UIOffsetPlatform.h"
#include "tests/support/EngineTest.h"

namespace {

using Platform::Utils::UIOffsetPlatform;

struct DeviceCase {
    const char* name;
    Engine::RuntimePlatform platform;
    int width;
    int height;
    bool moves;
};

class UIOffsetPlatformTest : public Support::EngineTest,
                             public ::testing::WithParamInterface<DeviceCase> {};

// The horizontal position must stay at 15 in either case, as only the height has a target.
TEST_P(UIOffsetPlatformTest, MovesTheElementOnlyOnTallNotchedIPhones) {
    const DeviceCase& test = GetParam();
    Engine::Application::SetPlatform(test.platform);
    Engine::Screen::SetSize(test.width, test.height);
    auto* header = Engine::GameObject::Create("Header");
    auto& rect = Engine::EnsureRectTransform(*header);
    rect.SetAnchoredPosition({15.0f, -40.0f});
    auto* offset = header->AddComponent<UIOffsetPlatform>();
    offset->SetVerticalOffsetDefault(-40);
    offset->SetVerticalOffsetTarget(-120);

    Step();
    EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vector2{15.0f, test.moves ? -120.0f : -40.0f}));
    // Puts the element back by hand: a component that applied its offset each frame would move it
    // to -120 again.
    rect.SetAnchoredPosition({15.0f, -40.0f});
    Step(2);
    EXPECT_EQ(rect.AnchoredPosition().y, -40.0f) << "once, when it starts";
}

// The shape decides, in either orientation: 2436 / 1125 is about 2.17 and moves, 1334 / 750 is
// about 1.78 and does not.
INSTANTIATE_TEST_SUITE_P(
    Devices, UIOffsetPlatformTest,
    ::testing::Values(
        DeviceCase{"IPhoneX", Engine::RuntimePlatform::IPhonePlayer, 1125, 2436, true},
        DeviceCase{"IPhoneXLandscape", Engine::RuntimePlatform::IPhonePlayer, 2436, 1125, true},
        DeviceCase{"OlderIPhone", Engine::RuntimePlatform::IPhonePlayer, 750, 1334, false},
        DeviceCase{"AndroidOfTheSameShape", Engine::RuntimePlatform::Android, 1125, 2436, false},
        DeviceCase{"Desktop", Engine::RuntimePlatform::LinuxPlayer, 540, 960, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct InsetCase {
    const char* name;
    Engine::Vector2 anchor;
    Engine::Vector2 expected;  // from {15, -40}, with a canvas of scale 2
};

class UIOffsetPlatformInsetsTest : public Support::EngineTest,
                                   public ::testing::WithParamInterface<InsetCase> {
protected:
    // The insets belong to the whole program, so they are cleared here even when a check fails and
    // ends the test early.
    ~UIOffsetPlatformInsetsTest() override { Engine::Screen::SetSafeInsets({}); }
};

// A notched phone in a browser tells its insets (here 20 px left, 30 right, 120 top, 68
// bottom): each element moves in from the edges it is anchored to, on any platform, and follows
// the insets when the phone turns.
TEST_P(UIOffsetPlatformInsetsTest, KeepsTheElementClearOfTheCoveredEdgesItIsAnchoredTo) {
    const InsetCase& test = GetParam();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::WebGLPlayer);
    Engine::Screen::SetSize(1170, 2532);
    Engine::Screen::SetSafeInsets({20.0f, 30.0f, 120.0f, 68.0f});
    auto* window = Engine::GameObject::Create("Window");
    auto* canvas = window->AddComponent<Engine::Canvas>();
    // Insets are in pixels and positions in canvas units, so at scale 2 each inset counts half.
    canvas->SetConstantScaleFactor(2.0f);
    auto* element = Engine::GameObject::Create("Element", window);
    auto& rect = Engine::EnsureRectTransform(*element);
    rect.SetAnchors(test.anchor, test.anchor);
    rect.SetAnchoredPosition({15.0f, -40.0f});
    // The target is set but shows up in none of the expected positions: with insets given, they
    // alone decide the shift.
    element->AddComponent<UIOffsetPlatform>()->SetVerticalOffsetTarget(-120);

    Step();
    EXPECT_EQ(rect.AnchoredPosition(), test.expected);
    // Getting the exact start back shows that the shift is worked out from the original position
    // and does not add up over frames.
    Engine::Screen::SetSafeInsets({});
    Step();
    EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vector2{15.0f, -40.0f})) << "insets gone";
}

// Top: -40 - 120 / 2 = -100. Right: 15 - 30 / 2 = 0. Left: 15 + 20 / 2 = 25. Bottom: -40 + 68 / 2
// = -6. An anchor of 0.5 touches neither edge of its axis, so that coordinate stays.
INSTANTIATE_TEST_SUITE_P(Anchors, UIOffsetPlatformInsetsTest,
                         ::testing::Values(InsetCase{"Top", {0.5f, 1.0f}, {15.0f, -100.0f}},
                                           InsetCase{"TopRight", {1.0f, 1.0f}, {0.0f, -100.0f}},
                                           InsetCase{"BottomLeft", {0.0f, 0.0f}, {25.0f, -6.0f}},
                                           InsetCase{"Centre", {0.5f, 0.5f}, {15.0f, -40.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
