/*
 * Checks how animators and particles marked ambient react to idle time, input and the
 * reduced-motion setting. The fixture builds two animators with the same hundred-second loop, one
 * ambient and one not, so the plain one serves as a clock for the other. Tests step whole frames,
 * then compare the x positions with the speed and resting state that AmbientMotion keeps globally.
 */
#include "engine/anim/AmbientMotion.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::AmbientMotion;
using Engine::Animator;
using Engine::GameObject;

// Frames of a quarter second: exact in binary, so the rest begins on a known frame.
constexpr float Frame = 0.25f;
constexpr int FramesPerSecond = 4;

// An object swaying in an ambient loop, and one moving in a plain loop beside it.
class AmbientMotionTest : public Support::EngineTest {
protected:
    AmbientMotionTest() {
        SetFrameDelta(Frame);
        mSway = AddLoop("Sway", true);
        mSlide = AddLoop("Slide", false);
    }

    Animator* AddLoop(const char* name, bool ambient) {
        auto* animator = GameObject::Create(name)->AddComponent<Animator>();
        // Over the loop x runs from 0 to 100 in 100 s, so x reads directly as the seconds of
        // playback so far.
        Animator::State loop{"Loop", 100.0f};
        loop.loop = true;
        loop.ambient = ambient;
        loop.tracks = {
            {"", Animator::Property::Position, {{0.0f, {0, 0, 0}}, {100.0f, {100, 0, 0}}}}};
        animator->AddState(loop);
        Animator::State away{"Away", 0.0f};
        away.tracks = {{"", Animator::Property::Position, {{0.0f, {-5, 0, 0}}}}};
        animator->AddState(away);
        // An empty source name opens the transition from whichever state plays, here from the
        // loop.
        animator->AddTransition({"", "Away", "Away"});
        animator->Play("Loop");
        return animator;
    }

    static float X(const Animator* animator) { return animator->GetTransform().LocalPosition().x; }
    // The cast drops a fraction of a frame, so pass multiples of 0.25 s: 30.0 gives 120 frames.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * FramesPerSecond)); }

    Animator* mSway = nullptr;
    Animator* mSlide = nullptr;
};

TEST_F(AmbientMotionTest, SlowsAndStopsWithoutInputAndTheFirstInputRestartsItInThatFrame) {
    Seconds(AmbientMotion::RestAfterSeconds);
    EXPECT_EQ(AmbientMotion::Speed(), 1.0f);
    EXPECT_FLOAT_EQ(X(mSway), 10.0f);
    // Half of the slowing time adds some movement, but less than the second that full speed would
    // add, hence x between 10 and 11.
    Seconds(AmbientMotion::SlowingSeconds / 2.0);
    EXPECT_GT(AmbientMotion::Speed(), 0.0f);
    EXPECT_LT(AmbientMotion::Speed(), 1.0f);
    EXPECT_GT(X(mSway), 10.0f);
    EXPECT_LT(X(mSway), 11.0f);
    Seconds(AmbientMotion::SlowingSeconds / 2.0);
    EXPECT_TRUE(AmbientMotion::IsResting());
    const float held = X(mSway);
    Seconds(30.0);
    EXPECT_EQ(X(mSway), held);
    // What is not ambient never slowed.
    EXPECT_FLOAT_EQ(X(mSlide), 42.0f);

    MouseMove({3.0f, 4.0f});
    Step();
    EXPECT_EQ(AmbientMotion::Speed(), 1.0f);
    EXPECT_FLOAT_EQ(X(mSway), held + Frame);
}

TEST_F(AmbientMotionTest, ATriggerLeavesAnAmbientStateThatRests) {
    Seconds(AmbientMotion::RestAfterSeconds + AmbientMotion::SlowingSeconds);
    ASSERT_TRUE(AmbientMotion::IsResting());
    mSway->SetTrigger("Away");
    Step();
    EXPECT_EQ(X(mSway), -5.0f);
}

TEST_F(AmbientMotionTest, ReducedMotionHoldsAmbientStatesAtTheirFirstPoseFromTheStart) {
    AmbientMotion::SetReduced(true);
    // Moving the object off the pose first proves that the animator writes x = 0 itself, rather
    // than the object just staying where it began.
    mSway->GetTransform().SetLocalPosition({7, 0, 0});
    Step(8);
    EXPECT_EQ(X(mSway), 0.0f);
    EXPECT_FLOAT_EQ(X(mSlide), 2.0f);
    MouseMove({3.0f, 4.0f});
    Step();
    EXPECT_EQ(X(mSway), 0.0f);
    AmbientMotion::SetReduced(false);
    Step();
    EXPECT_FLOAT_EQ(X(mSway), Frame);
}

TEST_F(AmbientMotionTest, AmbientParticlesStandStillAtRest) {
    auto* object = GameObject::Create("Motes");
    auto& settings = object->AddComponent<Engine::ParticleSystem>()->Main();
    settings.ambient = true;
    // No particle can die within the test, and its six seconds stay short of the idle time, so the
    // reduced setting alone holds the count at zero.
    settings.lifetimeMin = settings.lifetimeMax = 100.0f;
    settings.rateOverTime = 4.0f;
    auto* motes = object->GetComponent<Engine::ParticleSystem>();
    AmbientMotion::SetReduced(true);
    Seconds(3.0);
    EXPECT_EQ(motes->ParticleCount(), 0u);
    AmbientMotion::SetReduced(false);
    Seconds(3.0);
    EXPECT_GT(motes->ParticleCount(), 0u);
}

}  // namespace
