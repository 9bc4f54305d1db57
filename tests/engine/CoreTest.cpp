/*
 * Checks the engine's basic services, each through its static interface: the clock, random
 * numbers, logging and the main camera. The fixture drives the clock by setting a frame delta and
 * stepping, so times are exact and do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

class CoreTest : public Support::EngineTest {};

TEST_F(CoreTest, ClockScalesTheDeltaButCountsEveryFrame) {
    SetFrameDelta(0.1f);
    Step();
    // The scale affects the scaled delta and the elapsed time: 0.1 from the first frame plus 0.1 *
    // 0.5 from the second gives 0.15, while the unscaled delta stays 0.1.
    Engine::Time::SetTimeScale(0.5f);
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Engine::Time::Elapsed(), 0.15, 1e-6);
    EXPECT_EQ(Engine::Time::FrameCount(), 2);
}

TEST_F(CoreTest, SameSeedGivesSameDrawsAndRangesStayInBounds) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 200; ++i) {
            values.push_back(static_cast<float>(Engine::Random::Range(-3, 4)));
            values.push_back(Engine::Random::Range(2.0f, 3.0f));
        }
        return values;
    };
    Engine::Random::Seed(42);
    const auto first = draw();
    Engine::Random::Seed(42);
    EXPECT_EQ(draw(), first);
    // Draws were stored in pairs, whole number first. The integer range leaves out its upper end,
    // giving -3 to 3, while the float range may reach 3.0.
    for (std::size_t i = 0; i < first.size(); i += 2) {
        EXPECT_GE(first[i], -3);
        EXPECT_LT(first[i], 4);
        EXPECT_GE(first[i + 1], 2.0f);
        EXPECT_LE(first[i + 1], 3.0f);
    }
    // An empty range gives its lower end.
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
}

TEST_F(CoreTest, CaptureSeesLinesFromAnyLevel) {
    Engine::LogCapture capture;
    Engine::Log::Warning("Can't resolve Thing");
    Engine::Log::Debug("[Level.Start] go");
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_EQ(capture.CountContaining("Can't resolve "), 1u);
    EXPECT_EQ(capture.Lines().back().message, "[Level.Start] go");
}

TEST_F(CoreTest, DebugLinesReachStandardErrorOnlyWhenAskedForListenersSeeAll) {
    Engine::LogCapture capture;
    const auto written = [](bool verbose) {
        Engine::Log::SetConsoleDebug(verbose);
        testing::internal::CaptureStderr();
        Engine::Log::Debug("Click 1 0");
        Engine::Log::Warning("slow start");
        Engine::Log::Error("no font");
        // Switched off again so that the setting does not leak into the next call or test.
        Engine::Log::SetConsoleDebug(false);
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(written(false), "warning: slow start\nerror: no font\n");
    EXPECT_EQ(written(true), "Click 1 0\nwarning: slow start\nerror: no font\n");
    EXPECT_EQ(capture.CountContaining("Click 1 0"), 2u);
    // Three messages in each of two calls: the listener also gets the debug line that the console
    // left out.
    EXPECT_EQ(capture.Lines().size(), 6u);
}

TEST_F(CoreTest, AFrameCountsAtMostTheLongestDelta) {
    // Twenty times the limit is cut down to the limit, in the delta and in the elapsed time; a
    // delta of exactly the limit passes unchanged.
    SetFrameDelta(Engine::Time::MaximumDeltaTime * 20.0f);
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), Engine::Time::MaximumDeltaTime);
    EXPECT_FLOAT_EQ(static_cast<float>(Engine::Time::Elapsed()), Engine::Time::MaximumDeltaTime);
    SetFrameDelta(Engine::Time::MaximumDeltaTime);
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), Engine::Time::MaximumDeltaTime);
}

TEST_F(CoreTest, CameraConvertsScreenAndWorldBothWays) {
    auto* object = Engine::GameObject::Create("Main Camera");
    object->GetTransform().SetLocalPosition({1, 2, -10});
    auto* camera = object->AddComponent<Engine::Camera>();
    // The size is half the visible height. On a 1080 x 1920 screen centred on (1, 2), the top edge
    // is 2 + 8 = 10 and the right edge 1 + 8 * 0.5625 = 5.5.
    camera->SetOrthographicSize(8);
    EXPECT_EQ(Engine::Camera::Main(), camera);

    const auto center = camera->ScreenToWorldPoint({540, 960});
    EXPECT_FLOAT_EQ(center.x, 1);
    EXPECT_FLOAT_EQ(center.y, 2);
    const auto topRight = camera->ScreenToWorldPoint({1080, 1920});
    EXPECT_FLOAT_EQ(topRight.x, 1 + 8 * 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(topRight.y, 10);
    const auto back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint({100, 300}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 300, 1e-3);

    // A camera on an inactive object no longer counts as the main one.
    object->SetActive(false);
    EXPECT_EQ(Engine::Camera::Main(), nullptr);
}

}  // namespace
