/*
 * Checks how an Animator plays states: posing tracks, moving on at a state's end, taking triggers
 * and scaling time. The fixture builds a parent and a child, with Show leading to Shown and Hide
 * reachable from anywhere. Tests start a state by Play, JumpToEnd or a trigger, advance frames of
 * 0.125 s, and read the transform, the alpha or the state info. Play with a start time and
 * JumpToEnd pose at once, while a trigger is given a step to take effect.
 */
#include <gtest/gtest.h>

#include "engine/anim/AmbientMotion.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Animator;
using Engine::GameObject;

Animator::Track Track(std::string path, Animator::Property property,
                      std::vector<Animator::Keyframe> keys) {
    return {std::move(path), property, std::move(keys)};
}

// An object with a child "Glow"; its animator fades the child and moves itself.
class AnimatorTest : public Support::EngineTest {
protected:
    AnimatorTest() {
        // Exact in binary, so that frame times add up to state lengths without rounding.
        SetFrameDelta(0.125f);
        mObject = GameObject::Create("Panel");
        mGlow = GameObject::Create("Glow", mObject);
        mGlowSprite = mGlow->AddComponent<Engine::SpriteRenderer>();
        mAnimator = mObject->AddComponent<Animator>();

        // Lasts 1 s at speed 1, further multiplied by the Speed parameter; y runs from -1 to 1 and
        // the glow's alpha from 0 to 1, so at 0.5 s they read 0 and 0.5.
        Animator::State show{"Show", 1.0f, 1.0f};
        show.tracks = {
            Track("", Animator::Property::Position, {{0.0f, {0, -1, 0}}, {1.0f, {0, 1, 0}}}),
            Track("Glow", Animator::Property::Alpha, {{0.0f, {0}}, {1.0f, {1}}})};
        show.next = "Shown";
        show.speedParameter = "Speed";
        mAnimator->AddState(show);

        // One key and no length: the state holds a fixed pose, equal to the end of Show, so moving
        // on from Show makes no jump.
        Animator::State shown{"Shown", 0.0f};
        shown.tracks = {Track("", Animator::Property::Position, {{0.0f, {0, 1, 0}}}),
                        Track("Glow", Animator::Property::Alpha, {{0.0f, {1}}})};
        mAnimator->AddState(shown);

        Animator::State hide{"Hide", 0.5f, 2.0f};
        hide.tracks = {Track("Glow", Animator::Property::Active, {{0.0f, {1}}, {0.5f, {0}}})};
        mAnimator->AddState(hide);
        // Hide can start from any state, Show only from Shown.
        mAnimator->AddTransition({"", "Hide", "Hide"});
        mAnimator->AddTransition({"Shown", "Show", "Show"});
        mAnimator->SetFloat("Speed", 1.0f);
    }

    float Y() const { return mObject->GetTransform().LocalPosition().y; }

    GameObject* mObject = nullptr;
    GameObject* mGlow = nullptr;
    Engine::SpriteRenderer* mGlowSprite = nullptr;
    Animator* mAnimator = nullptr;
};

TEST_F(AnimatorTest, StateInfoGivesLengthAndSpeedOfTheCurrentState) {
    // Before anything has played, the info reports a length of 0.
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo(0).length, 0.0f);
    mAnimator->Play("Hide", 0);
    const auto info = mAnimator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Hide");
    // The length is the authored one, not divided by the speed: 0.5 s, though Hide finishes in
    // 0.25 s.
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
}

TEST_F(AnimatorTest, TracksBlendBetweenKeysAndTheStateMovesOnAtItsEnd) {
    mAnimator->Play("Show");
    Step(4);
    EXPECT_NEAR(Y(), 0.0f, 1e-5);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 0.5f, 1e-5);
    Step(4);
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "Shown");
    EXPECT_NEAR(Y(), 1.0f, 1e-5);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 1.0f, 1e-5);
}

struct SpeedCase {
    float speedParameter;
    int framesToEnd;  // of 0.125 s
};

class AnimatorSpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeedTest, TheSpeedParameterScalesPlayback) {
    mAnimator->SetFloat("Speed", GetParam().speedParameter);
    mAnimator->Play("Show");
    // One frame short of the end the state must still be Show, which pins the change to one exact
    // frame.
    Step(GetParam().framesToEnd - 1);
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "Show");
    EXPECT_NEAR(mAnimator->GetCurrentAnimatorStateInfo().speedMultiplier, GetParam().speedParameter,
                1e-6);
    Step();
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "Shown");
}

// Show needs 1 s / (0.125 s × speed) frames: 8 at speed 1, 4 at speed 2 and 16 at speed 0.5.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 8}, SpeedCase{2.0f, 4},
                                           SpeedCase{0.5f, 16}));

TEST_F(AnimatorTest, StateSpeedMultipliesTime) {
    // Hide lasts 0.5 s at speed 2: its end pose, the glow switched off, comes after 0.25 s.
    mAnimator->Play("Hide");
    Step();
    EXPECT_TRUE(mGlow->ActiveSelf());
    Step();
    EXPECT_FALSE(mGlow->ActiveSelf());
}

TEST_F(AnimatorTest, JumpingToTheEndPosesAtOnce) {
    mAnimator->JumpToEnd("Show");
    EXPECT_NEAR(Y(), 1.0f, 1e-6);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 1.0f, 1e-6);
    // With a start time given, Play writes the pose without waiting for a step; y goes back to
    // Show's first key.
    mAnimator->Play("Show", 0, 0.0f);
    EXPECT_NEAR(Y(), -1.0f, 1e-6);
}

TEST_F(AnimatorTest, TriggersStartTheirTransitionOnceAndOnlyFromTheirState) {
    // No state plays yet, so the transition from Shown does not match; the trigger stays set until
    // it can be used.
    mAnimator->SetTrigger("Show");
    Step();
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "");
    EXPECT_TRUE(mAnimator->IsTriggerSet("Show"));

    mAnimator->JumpToEnd("Shown");
    Step();
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "Show");
    EXPECT_FALSE(mAnimator->IsTriggerSet("Show"));

    mAnimator->SetTrigger("Hide");
    Step();
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "Hide");
    // Reset before any step, the trigger is withdrawn without having been used.
    mAnimator->SetTrigger("Hide");
    mAnimator->ResetTrigger("Hide");
    EXPECT_FALSE(mAnimator->IsTriggerSet("Hide"));
}

TEST_F(AnimatorTest, AnUnknownStateIsLoggedAndChangesNothing) {
    // The console is silenced just around the expected message; the capture still receives it.
    Engine::Log::SetConsoleOutput(false);
    Engine::LogCapture log;
    mAnimator->Play("Hide");
    mAnimator->Play("Missing");
    Engine::Log::SetConsoleOutput(true);
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "Hide");
    EXPECT_EQ(log.CountContaining("\"Missing\""), 1u);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildren) {
    GameObject* copy = GameObject::Instantiate(*mObject, nullptr);
    auto* copyAnimator = copy->GetComponent<Animator>();
    // The two play to different points, 1 and 0.5, so a copy still bound to the original's child
    // would show up in the checks.
    mAnimator->JumpToEnd("Show");
    copyAnimator->Play("Show", 0, 0.5f);
    EXPECT_NEAR(copy->FindChild("Glow")->GetComponent<Engine::SpriteRenderer>()->GetColor().a, 0.5f,
                1e-6);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 1.0f, 1e-6);
}

TEST_F(AnimatorTest, AlphaOnAnObjectWithACanvasGroupFadesTheGroup) {
    auto* group = mGlow->AddComponent<Engine::CanvasGroup>();
    // A CanvasGroup takes the alpha track in place of the sprite renderer, whose own alpha stays
    // at 1.
    mAnimator->Play("Show", 0, 0.25f);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-6);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 1.0f, 1e-6);
}

// The animator keeps what it found on its targets; a component added later must still be found.
TEST_F(AnimatorTest, AComponentAddedAfterPlayingTakesTheNextPoses) {
    mAnimator->Play("Show", 0, 0.25f);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 0.25f, 1e-6);
    auto* group = mGlow->AddComponent<Engine::CanvasGroup>();
    // One frame moves Show from 0.25 to 0.375; the group takes it, and the sprite keeps the last
    // value it was given.
    Step();
    EXPECT_NEAR(group->Alpha(), 0.375f, 1e-6);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 0.25f, 1e-6);
}

// A state with still tracks: under reduced motion they pose it instead of its moving ones, in the
// same length and on to the same next state; the setting may change while the state plays.
TEST_F(AnimatorTest, UnderReducedMotionAStateWithStillTracksPosesThoseInItsOwnTime) {
    Animator::State pop{"Pop", 1.0f};
    pop.tracks = {Track("", Animator::Property::Position, {{0.0f, {0, -1, 0}}, {1.0f, {0, 1, 0}}})};
    pop.still = {Track("Glow", Animator::Property::Alpha, {{0.0f, {0}}, {1.0f, {1}}}),
                 Track("", Animator::Property::Position, {{0.0f, {0, 1, 0}}})};
    pop.next = "Shown";
    mAnimator->AddState(pop);

    Engine::AmbientMotion::SetReduced(true);
    mAnimator->Play("Pop");
    Step(4);
    EXPECT_EQ(Y(), 1.0f);
    EXPECT_NEAR(mGlowSprite->GetColor().a, 0.5f, 1e-5);
    // Time ran on under the still tracks, so two more frames reach 0.75 s and the moving track
    // gives y = -1 + 2 × 0.75 = 0.5.
    Engine::AmbientMotion::SetReduced(false);
    Step(2);
    EXPECT_NEAR(Y(), 0.5f, 1e-5);
    Step(2);
    EXPECT_EQ(mAnimator->GetCurrentAnimatorStateInfo().name, "Shown");

    // A state without still tracks moves as ever.
    Engine::AmbientMotion::SetReduced(true);
    mAnimator->Play("Show");
    Step(4);
    EXPECT_NEAR(Y(), 0.0f, 1e-5);
}

}  // namespace
