#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/support/EngineTest.h"
#include "windows/behaviours/ButtonClickDelay.h"

namespace {

using Frame::Behaviours::ButtonClickDelay;

// Frames of 1/16 s; a tap is a press in one frame and the release (the click) in the next.
constexpr float Delta = 0.0625f;
constexpr Engine::Vector2 Centre{540, 960};

struct DelayCase {
    const char* name;
    float delay;
    // Frames between the release of the first tap and the press of the second.
    int wait;
    int clicks;
};

class ButtonClickDelayTest : public Support::EngineTest,
                             public ::testing::WithParamInterface<DelayCase> {
protected:
    ButtonClickDelayTest() {
        SetFrameDelta(Delta);
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* object = Engine::GameObject::Create("Button", canvas);
        Engine::EnsureRectTransform(*object).SetSizeDelta({300, 120});
        object->AddComponent<Engine::Image>();
        mButton = object->AddComponent<Engine::Button>();
        // Before and after the guard: both run for every click that gets through.
        mButton->OnClick().AddListener([this] { ++mBefore; });
        mDelay = object->AddComponent<ButtonClickDelay>();
        mButton->OnClick().AddListener([this] { ++mAfter; });
    }

    void Tap() {
        MouseDown(Centre);
        Step();
        MouseUp(Centre);
        Step();
    }

    Engine::Button* mButton = nullptr;
    ButtonClickDelay* mDelay = nullptr;
    int mBefore = 0;
    int mAfter = 0;
};

TEST_F(ButtonClickDelayTest, WaitsThreeTenthsOfASecondByDefault) {
    EXPECT_FLOAT_EQ(mDelay->Delay(), 0.3f);
}

TEST_P(ButtonClickDelayTest, ASecondClickWithinTheDelayDoesNothing) {
    const DelayCase& test = GetParam();
    mDelay->SetDelay(test.delay);

    Tap();
    EXPECT_FALSE(mButton->Enabled()) << "switched off by the click";
    Step(test.wait);
    Tap();
    EXPECT_EQ(mBefore, test.clicks);
    EXPECT_EQ(mAfter, test.clicks);

    Step(static_cast<int>(test.delay / Delta) + 2);
    EXPECT_TRUE(mButton->Enabled()) << "on again once the delay is over";
    Tap();
    EXPECT_EQ(mAfter, test.clicks + 1);
}

INSTANTIATE_TEST_SUITE_P(Delays, ButtonClickDelayTest,
                         ::testing::Values(DelayCase{"SoonAfter", 0.3f, 1, 1},  // 0.19 s apart
                                           DelayCase{"Later", 0.3f, 8, 2},      // 0.63 s apart
                                           DelayCase{"WithinALongerDelay", 1.0f, 8, 1},
                                           DelayCase{"AfterALongerDelay", 1.0f, 20, 2}),  // 1.38 s
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
