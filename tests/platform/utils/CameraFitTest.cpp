/*
 * Checks two components that adjust an orthographic camera, one by setting its size from the
 * screen shape and one by limiting its height. Both do their work when Initialize is called
 * directly, so screen size, position and camera size must be set before that call; no frame is
 * stepped. The last test leaves the camera out and reads the log instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "platform/utils/CameraOrthoFitWidth.h"
#include "platform/utils/CameraOrthoVerticalLimit.h"
#include "tests/support/EngineTest.h"

namespace {

using Platform::Utils::CameraOrthoFitWidth;
using Platform::Utils::CameraOrthoVerticalLimit;

class CameraFitTest : public Support::EngineTest {
protected:
    CameraFitTest() {
        mObject = Engine::GameObject::Create("Main Camera");
        mCamera = mObject->AddComponent<Engine::Camera>();
    }

    Engine::GameObject* mObject = nullptr;
    Engine::Camera* mCamera = nullptr;
};

struct ScreenCase {
    int width;
    int height;
    // Expected half-height. The visible width stays that of the 1280 × 2272 case at size 5, so
    // size = 5 × (1280 / 2272) / (width / height): for 1536 × 2048 that is 2.8169 / 0.75 = 3.7559.
    float size;
};

class CameraOrthoFitWidthTest : public CameraFitTest,
                                public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraOrthoFitWidthTest, TheReferenceWidthFillsTheScreenWidth) {
    const ScreenCase& test = GetParam();
    Engine::Screen::SetSize(test.width, test.height);
    // A size that no case expects, so a pass shows that the component wrote the new one.
    mCamera->SetOrthographicSize(1.0f);
    mObject->AddComponent<CameraOrthoFitWidth>()->Initialize();
    EXPECT_NEAR(mCamera->OrthographicSize(), test.size, 5e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraOrthoFitWidthTest,
    ::testing::Values(ScreenCase{1080, 1920, 5.0078f},  // taller than 16:9's reference
                      ScreenCase{1080, 2340, 6.1033f}, ScreenCase{1280, 2272, 5.0f},
                      ScreenCase{1536, 2048, 3.7559f}));  // a wide tablet shows less

struct PositionCase {
    const char* name;
    float y;
    float size;
    // The view may sit at most 2272 / 2 / 83 - size units from zero: 13.6867 - 12 = 1.6867. At
    // size 14 the difference is negative, so there is no room to move and y becomes 0.
    float expected;
};

class CameraOrthoVerticalLimitTest : public CameraFitTest,
                                     public ::testing::WithParamInterface<PositionCase> {};

TEST_P(CameraOrthoVerticalLimitTest, TheViewStaysWithinTheReferenceHeight) {
    const PositionCase& test = GetParam();
    mObject->GetTransform().SetPosition({2.0f, test.y, -10.0f});
    mCamera->SetOrthographicSize(test.size);
    mObject->AddComponent<CameraOrthoVerticalLimit>()->Initialize();
    const Engine::Vector3 position = mObject->GetTransform().Position();
    EXPECT_NEAR(position.y, test.expected, 1e-4f);
    EXPECT_EQ(position.x, 2.0f);
    EXPECT_EQ(position.z, -10.0f);
}

// Defaults: 83 pixels per unit, 2272 reference pixels high. Size 12 shows 1992 of them.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraOrthoVerticalLimitTest,
    ::testing::Values(PositionCase{"AboveIsPulledDown", 3.0f, 12.0f, 1.686747f},
                      PositionCase{"BelowIsPushedUp", -3.0f, 12.0f, -1.686747f},
                      PositionCase{"WithinStays", 1.0f, 12.0f, 1.0f},
                      PositionCase{"JustAtTheEdgeStays", 140.0f / 83.0f, 12.0f, 140.0f / 83.0f},
                      PositionCase{"TallerThanTheReferenceIsCentred", 2.0f, 14.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFitTest, WithoutACameraBothSayWhatIsMissing) {
    auto* bare = Engine::GameObject::Create("Bare");
    Engine::LogCapture log;
    bare->AddComponent<CameraOrthoFitWidth>()->Initialize();
    bare->AddComponent<CameraOrthoVerticalLimit>()->Initialize();
    // One message from each of the two components.
    EXPECT_EQ(log.CountContaining("No Camera on Bare"), 2u);
}

}  // namespace
