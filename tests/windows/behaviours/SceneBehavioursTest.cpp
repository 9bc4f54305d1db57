/*
 * Runs small scene behaviours frame by frame and checks what they do to the object they sit on.
 * Each test builds its objects, adds the behaviour and, where time matters, moves on with Step
 * before reading the result.
 */
#include <gtest/gtest.h>

#include "engine/anim/AmbientMotion.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"
#include "windows/behaviours/AnimatorSpeed.h"
#include "windows/behaviours/DevelopmentModeHandler.h"
#include "windows/behaviours/RotationAnimation.h"

namespace {

using Engine::GameObject;
using namespace Frame::Behaviours;

class SceneBehavioursTest : public Support::EngineTest {
protected:
    // An eighth of a second is exact in binary, which keeps the expected angles free of rounding
    // drift.
    SceneBehavioursTest() { SetFrameDelta(0.125f); }
};

TEST_F(SceneBehavioursTest, AnimatorSpeedSetsTheSpeedParameterWhenItStarts) {
    auto* object = GameObject::Create("Fog");
    auto* animator = object->AddComponent<Engine::Animator>();
    object->AddComponent<AnimatorSpeed>()->SetSpeed(0.4f);
    // Setting the speed on the behaviour does not reach the animator yet; the first frame passes
    // it on.
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.4f);

    // Capturing starts before the object exists, so a message from any point of its start is
    // counted.
    Engine::LogCapture log;
    GameObject::Create("Bare")->AddComponent<AnimatorSpeed>();
    Step();
    EXPECT_EQ(log.CountContaining("[AnimatorSpeed.Start] No Animator on Bare"), 1u);
}

TEST_F(SceneBehavioursTest, DevelopmentObjectsStayOnlyInDebugBuilds) {
    for (const bool debug : {true, false}) {
        Engine::Application::SetIsDebugBuild(debug);
        auto* object = GameObject::Create("Cheats");
        auto* child = GameObject::Create("Button", object);
        object->AddComponent<DevelopmentModeHandler>();
        // Read without a Step: the handler has to act as soon as it is added. The child follows
        // through its parent.
        EXPECT_EQ(object->ActiveSelf(), debug);
        EXPECT_EQ(child->ActiveInHierarchy(), debug);
    }
}

TEST_F(SceneBehavioursTest, RotationTurnsClockwiseBySpeedTimesFrameTime) {
    auto* object = GameObject::Create("Sun");
    object->GetTransform().SetRotationZ(10.0f);
    object->AddComponent<RotationAnimation>()->SetSpeed(40.0f);
    Step();
    // 40 degrees a second for 0.125 s is 5 degrees a frame, so 10 becomes 5.
    EXPECT_FLOAT_EQ(object->GetTransform().RotationZ(), 5.0f);
    Step(3);
    // Three more frames take 15 degrees: 5 - 15 = -10, which reads as 350.
    EXPECT_FLOAT_EQ(object->GetTransform().RotationZ(), 350.0f) << "read back within one turn";
    Engine::Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(object->GetTransform().RotationZ(), 350.0f) << "paused with the game's time";
}

TEST_F(SceneBehavioursTest, UnderReducedMotionARotationHoldsItsAngle) {
    auto* object = GameObject::Create("Rays");
    object->GetTransform().SetRotationZ(10.0f);
    object->AddComponent<RotationAnimation>()->SetSpeed(40.0f);
    Engine::AmbientMotion::SetReduced(true);
    Step(4);
    EXPECT_FLOAT_EQ(object->GetTransform().RotationZ(), 10.0f);
    Engine::AmbientMotion::SetReduced(false);
    // One frame's turn from 10, with no catching up for the four frames held.
    Step();
    EXPECT_FLOAT_EQ(object->GetTransform().RotationZ(), 5.0f);
}

}  // namespace
