#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "sequencer/Act.h"
#include "tests/sequencer/SequencerTest.h"

namespace {

using Frame::Act;
using States = Frame::Act::AnimateStates;

struct Call {
    States state;
    float progress;
    std::int64_t frame;

    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << "{" << static_cast<int>(call.state) << ", " << call.progress << ", frame "
               << call.frame << "}";
}

using Calls = std::vector<Call>;

class ActAnimateTest : public SequencerSupport::SequencerTest {
protected:
    Act::AnimateDelegate Recorder() {
        return [this](States state, float progress) { mCalls.push_back({state, progress, Now()}); };
    }

    Calls mCalls;
};

TEST_F(ActAnimateTest, StartThenRisingProgressThenFinishEachInItsOwnFrame) {
    auto handle = Act::Run(Act::Animate(Act::Sequence(), 0.5f, Recorder()));
    EXPECT_EQ(StepUntilDone(*handle), 7);
    EXPECT_EQ(mCalls, (Calls{{States::Start, 0.0f, 1},
                             {States::Progress, 0.25f, 2},
                             {States::Progress, 0.5f, 3},
                             {States::Progress, 0.75f, 4},
                             {States::Progress, 1.0f, 5},
                             {States::Finish, 1.0f, 6}}));
}

TEST_F(ActAnimateTest, ProgressIsClampedWhenTheLastFrameOvershoots) {
    auto handle = Act::Run(Act::Animate(Act::Sequence(), 0.3f, Recorder()));
    StepUntilDone(*handle);
    ASSERT_EQ(mCalls.size(), 5u);
    EXPECT_NEAR(mCalls[1].progress, 0.125f / 0.3f, 1e-6f);
    EXPECT_NEAR(mCalls[2].progress, 0.25f / 0.3f, 1e-6f);
    EXPECT_EQ(mCalls[3], (Call{States::Progress, 1.0f, 4}));
    EXPECT_EQ(mCalls[4], (Call{States::Finish, 1.0f, 5}));
}

// No time, or a negative one (a caller's arithmetic gone below zero), ends at once instead of
// dividing by it or running backwards.
class NoTimeTest : public ActAnimateTest, public testing::WithParamInterface<float> {};

TEST_P(NoTimeTest, ReachesFullProgressInTheFirstProgressUpdate) {
    auto handle = Act::Run(Act::Animate(Act::Sequence(), GetParam(), Recorder()));
    StepUntilDone(*handle);
    EXPECT_EQ(
        mCalls,
        (Calls{{States::Start, 0.0f, 1}, {States::Progress, 1.0f, 2}, {States::Finish, 1.0f, 3}}));
}

INSTANTIATE_TEST_SUITE_P(ZeroAndNegative, NoTimeTest, testing::Values(0.0f, -0.5f));

TEST_F(ActAnimateTest, FlowFormStartsAtItsOffset) {
    auto handle = Act::Run(Act::Animate(Act::Flow(), 0.25f, 0.125f, Recorder()));
    EXPECT_EQ(StepUntilDone(*handle), 5);
    EXPECT_EQ(
        mCalls,
        (Calls{{States::Start, 0.0f, 2}, {States::Progress, 1.0f, 3}, {States::Finish, 1.0f, 4}}));
}

// An animator whose "Idle" state is current, and an "Open" state of half a second.
class AnimatorStepTest : public SequencerSupport::SequencerTest,
                         public ::testing::WithParamInterface<float> {
protected:
    AnimatorStepTest() {
        mAnimator = Engine::GameObject::Create("Window")->AddComponent<Engine::Animator>();
        mAnimator->AddState({.name = "Idle", .length = 3.0f, .speed = 1.0f});
        mAnimator->AddState({.name = "Open", .length = 0.5f, .speed = GetParam()});
        mAnimator->Play("Idle", 0);
    }

    float CurrentLength() const { return mAnimator->GetCurrentAnimatorStateInfo(0).length; }

    Engine::Animator* mAnimator = nullptr;
};

// Play, then the wait counts down to below zero, then one more update: with 0.5 s and frames
// of 0.125 s the wait ends in frame 6 and the step in frame 7, whatever the speed.
TEST_P(AnimatorStepTest, PlainFormWaitsForTheStateLength) {
    auto handle = Act::Run(Act::CreateAnimate(mAnimator, "Open"));
    Step();
    EXPECT_EQ(CurrentLength(), 0.5f);
    EXPECT_EQ(StepUntilDone(*handle), 7);
}

// The flow form scales the wait by the absolute speed: 0.5 s × 2 is eight frames of waiting.
TEST_P(AnimatorStepTest, FlowFormScalesTheWaitBySpeed) {
    auto handle = Act::Run(Act::CreateAnimate(0.0f, mAnimator, "Open"));
    Step();
    EXPECT_EQ(CurrentLength(), 0.5f);
    EXPECT_EQ(StepUntilDone(*handle), 11);
}

TEST_P(AnimatorStepTest, AnimateOnAFlowSetAddsTheAnimatorFlow) {
    auto flow = Act::Animate(Act::Flow(), 0.25f, mAnimator, "Open");
    auto handle = Act::Run(flow);
    Step();
    EXPECT_EQ(CurrentLength(), 3.0f);
    Step();
    EXPECT_EQ(CurrentLength(), 0.5f);
    // The flow starts in frame 2 and ends in 12; the set counts it in 13.
    EXPECT_EQ(StepUntilDone(*handle), 13);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorStepTest, ::testing::Values(2.0f, -2.0f));

}  // namespace
