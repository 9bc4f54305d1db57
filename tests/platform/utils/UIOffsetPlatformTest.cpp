/*
 * Checks that a UI element moves to its target height on one kind of phone and stays at its
 * default height elsewhere. Platform and screen size are set before the component is added, and
 * the offsets before the first frame, because the component does its work in that frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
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

TEST_P(UIOffsetPlatformTest, MovesTheElementOnlyOnTallNotchedIPhones) {
    const DeviceCase& test = GetParam();
    Engine::Application::SetPlatform(test.platform);
    Engine::Screen::SetSize(test.width, test.height);
    auto* header = Engine::GameObject::Create("Header");
    auto& rect = Engine::EnsureRectTransform(*header);
    // The start height equals the default offset, so -40 is expected wherever the element does not
    // move; x must stay 15 in either case.
    rect.SetAnchoredPosition({15.0f, -40.0f});
    auto* offset = header->AddComponent<UIOffsetPlatform>();
    offset->SetVerticalOffsetDefault(-40);
    offset->SetVerticalOffsetTarget(-120);

    Step();
    EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vector2{15.0f, test.moves ? -120.0f : -40.0f}));
    // Put back by hand: a component that wrote in each frame would return the element to -120
    // during the next two.
    rect.SetAnchoredPosition({15.0f, -40.0f});
    Step(2);
    EXPECT_EQ(rect.AnchoredPosition().y, -40.0f) << "once, when it starts";
}

// The long side over the short one is 2436 / 1125 = 2.17 for the phone that moves, in either
// orientation, and 1334 / 750 = 1.78 for the one that does not.
INSTANTIATE_TEST_SUITE_P(
    Devices, UIOffsetPlatformTest,
    ::testing::Values(
        DeviceCase{"IPhoneX", Engine::RuntimePlatform::IPhonePlayer, 1125, 2436, true},
        DeviceCase{"IPhoneXLandscape", Engine::RuntimePlatform::IPhonePlayer, 2436, 1125, true},
        DeviceCase{"OlderIPhone", Engine::RuntimePlatform::IPhonePlayer, 750, 1334, false},
        DeviceCase{"AndroidOfTheSameShape", Engine::RuntimePlatform::Android, 1125, 2436, false},
        DeviceCase{"Desktop", Engine::RuntimePlatform::LinuxPlayer, 540, 960, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
