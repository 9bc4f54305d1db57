/*
 * Checks that a sequencer plays the item and fade steps on its object at their offsets, and that
 * its instant poses ignore the timing. The fixture gives each item its own child animator, so the
 * start of a step shows up as a change of that animator's state. StartFrames runs an act frame by
 * frame and notes those changes, and the fade fixture's Run notes alphas in the same way. Steps
 * have to be added before the sequencer is first used, because it collects them once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "sequencer/Act.h"
#include "tests/support/EngineTest.h"
#include "windows/animations/AnimatorSequencer.h"
#include "windows/animations/AnimatorSequencerFade.h"
#include "windows/animations/AnimatorSequencerItem.h"

namespace {

using Frame::Act;
using Frame::Animations::AnimatorSequencer;
using Frame::Animations::AnimatorSequencerFade;
using Frame::Animations::AnimatorSequencerItem;

// An eighth of a second is exact in binary, so four frames add up to exactly 0.5 and rounding
// can't shift an expected start.
constexpr float Delta = 0.125f;
constexpr float ShowLength = 0.5f;

// A pose state: one key that moves the object to y.
Engine::Animator::State Pose(const std::string& name, float length, float y) {
    // With a single key there is nothing to interpolate, so the object's y tells which state was
    // applied last: 1 and 2 for the animations, 10 and -10 for the instant poses.
    Engine::Animator::Track track;
    track.property = Engine::Animator::Property::Position;
    track.keys = {{0.0f, {0.0f, y, 0.0f, 0.0f}}};
    return {.name = name, .length = length, .tracks = {track}};
}

class AnimatorSequencerTest : public Support::EngineTest {
protected:
    AnimatorSequencerTest() {
        SetFrameDelta(Delta);
        mObject = Engine::GameObject::Create("Panel");
        mSequencer = mObject->AddComponent<AnimatorSequencer>();
    }

    // An item step over a new animator with the four states.
    Engine::Animator* AddItem(float offset) {
        auto* target =
            Engine::GameObject::Create("Item" + std::to_string(mAnimators.size()), mObject);
        auto* animator = target->AddComponent<Engine::Animator>();
        animator->AddState(Pose("Show", ShowLength, 1.0f));
        animator->AddState(Pose("Hide", ShowLength, 2.0f));
        animator->AddState(Pose("Shown", 0.0f, 10.0f));
        animator->AddState(Pose("Hidden", 0.0f, -10.0f));
        // The step sits on the sequencer's object, while its animator sits on a child and moves
        // only that child.
        auto* item = mObject->AddComponent<AnimatorSequencerItem>();
        item->SetAnimator(animator);
        item->SetOffset(offset);
        mAnimators.push_back(animator);
        return animator;
    }

    static std::int64_t Now() { return Engine::Time::FrameCount(); }

    // Runs the act to its end; the frame in which each animator first played state, and the
    // frame in which the act was done.
    std::vector<std::int64_t> StartFrames(const std::shared_ptr<Frame::IAct>& act,
                                          const std::string& state, std::int64_t& doneIn) {
        // -1 stands for a state not seen yet; the check for a negative value below keeps later
        // frames from overwriting the first one.
        std::vector<std::int64_t> starts(mAnimators.size(), -1);
        auto handle = Act::Run(act);
        // The limit of 100 frames, 12.5 s of game time, stops an act that does not finish; doneIn
        // is then -1 and the caller's comparison fails.
        for (int frame = 0; frame < 100 && !handle->IsDone(); ++frame) {
            Step();
            for (std::size_t i = 0; i < mAnimators.size(); ++i) {
                if (starts[i] < 0 && mAnimators[i]->GetCurrentAnimatorStateInfo(0).name == state) {
                    starts[i] = Now();
                }
            }
        }
        doneIn = handle->IsDone() ? Now() : -1;
        return starts;
    }

    Engine::GameObject* mObject = nullptr;
    AnimatorSequencer* mSequencer = nullptr;
    std::vector<Engine::Animator*> mAnimators;
};

struct OffsetCase {
    const char* name;
    float offset;
    float speed;
    // The update of the sequencer in which the second step starts; the first starts in the first.
    std::int64_t secondStart;
};

class AnimatorSequencerOffsetTest : public AnimatorSequencerTest,
                                    public ::testing::WithParamInterface<OffsetCase> {};

// The second step starts in the first update whose elapsed time reaches offset times speed. For
// Doubled that is 0.25 * 2 = 0.5 s, or four frames of 0.125 s; Halved gives 0.5 * 0.5 = 0.25 s, or
// two. AllAtOnce comes to 0 but still needs one update. A larger speed therefore means a later
// start.
TEST_P(AnimatorSequencerOffsetTest, EachStepStartsAtItsOffsetTimesSpeed) {
    const OffsetCase& test = GetParam();
    AddItem(0.0f);
    AddItem(test.offset);
    mSequencer->SetSpeed(test.speed);

    // Hide runs on the same sequencer after Show, which also proves that the elapsed time starts
    // from zero again for the next act.
    for (const char* state : {"Show", "Hide"}) {
        std::int64_t doneIn = -1;
        const std::int64_t before = Now();
        auto act = std::string(state) == "Show" ? mSequencer->Show() : mSequencer->Hide();
        const auto starts = StartFrames(act, state, doneIn);
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_EQ(starts[0] - before, 1) << state;
        EXPECT_EQ(starts[1] - before, test.secondStart) << state;
        // Done once the later step has played its whole state (not scaled by Speed).
        EXPECT_GE(doneIn, starts[1] + static_cast<std::int64_t>(ShowLength / Delta)) << state;
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, AnimatorSequencerOffsetTest,
                         ::testing::Values(OffsetCase{"Doubled", 0.25f, 2.0f, 4},
                                           OffsetCase{"AsSet", 0.25f, 1.0f, 2},
                                           OffsetCase{"Halved", 0.5f, 0.5f, 2},
                                           OffsetCase{"AllAtOnce", 0.5f, 0.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// No Step is called here: the poses must be in place when Shown and Hidden return, and the second
// item's offset must not delay it.
TEST_F(AnimatorSequencerTest, ShownAndHiddenPoseEveryStepAtOnce) {
    auto* first = AddItem(0.0f);
    auto* second = AddItem(0.3f);
    auto* empty = mObject->AddComponent<AnimatorSequencerItem>();  // no animator: skipped quietly
    static_cast<void>(empty);

    mSequencer->Shown();
    EXPECT_EQ(first->GetTransform().LocalPosition().y, 10.0f);
    EXPECT_EQ(second->GetTransform().LocalPosition().y, 10.0f);
    mSequencer->Hidden();
    EXPECT_EQ(first->GetTransform().LocalPosition().y, -10.0f);
    EXPECT_EQ(second->GetTransform().LocalPosition().y, -10.0f);
    EXPECT_EQ(first->GetCurrentAnimatorStateInfo(0).name, "Hidden");
}

// The first call to Hidden makes the sequencer take its steps, here none. Had the late item been
// taken, its 5 s offset alone would need 40 frames, so an act done within three shows that it was
// left out.
TEST_F(AnimatorSequencerTest, WithoutStepsNothingMovesAndTheActsEndAtOnce) {
    mSequencer->Hidden();
    mSequencer->Shown();
    auto* item = mObject->AddComponent<AnimatorSequencerItem>();  // too late: the steps were taken
    item->SetOffset(5.0f);
    auto handle = Act::Run(mSequencer->Show());
    Step(3);
    EXPECT_TRUE(handle->IsDone());
}

class AnimatorSequencerFadeTest : public AnimatorSequencerTest {
protected:
    // A target that is not asked for stays unset on the fade. The red, green and blue values all
    // differ, so a fade that mixed them up or overwrote them would be noticed.
    AnimatorSequencerFade* AddFade(bool group, bool particle) {
        auto* fade = mObject->AddComponent<AnimatorSequencerFade>();
        fade->SetDuration(0.5f);
        if (group) {
            fade->SetGroup(mObject->AddComponent<Engine::CanvasGroup>());
        }
        if (particle) {
            auto* effect = Engine::GameObject::Create("Effect", mObject);
            effect->AddComponent<Engine::ParticleSystem>();
            auto* renderer = effect->AddComponent<Engine::ParticleSystemRenderer>();
            renderer->SetMaterialColor({0.2f, 0.4f, 0.6f, 1.0f});
            fade->SetParticle(renderer);
        }
        return fade;
    }

    // Alphas of the group and the particle material, frame by frame, until the act is done.
    std::vector<std::pair<float, float>> Run(const std::shared_ptr<Frame::IAct>& act,
                                             const AnimatorSequencerFade& fade,
                                             std::int64_t& frames) {
        std::vector<std::pair<float, float>> alphas;
        auto handle = Act::Run(act);
        frames = 0;
        while (!handle->IsDone() && frames < 100) {
            Step();
            ++frames;
            alphas.emplace_back(fade.Group()->Alpha(), fade.Particle()->MaterialColor().a);
        }
        return alphas;
    }
};

TEST_F(AnimatorSequencerFadeTest, FadesTheGroupAndTheParticlesInAndOutOverItsDuration) {
    auto* fade = AddFade(true, true);
    mSequencer->Hidden();
    EXPECT_EQ(fade->Group()->Alpha(), 0.0f);
    EXPECT_EQ(fade->Particle()->MaterialColor().a, 0.0f);

    std::int64_t frames = 0;
    auto alphas = Run(mSequencer->Show(), *fade, frames);
    ASSERT_GE(alphas.size(), 4u);
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_GE(alphas[i].first, alphas[i - 1].first);
        EXPECT_EQ(alphas[i].first, alphas[i].second);
    }
    // One frame of 0.125 s out of 0.5 s is 0.25. It is read at index 1 because the first frame of
    // the act makes no progress yet.
    EXPECT_NEAR(alphas[1].first, 0.25f, 1e-6f)
        << "a quarter of the way after one frame of progress";
    EXPECT_EQ(alphas.back().first, 1.0f);
    const Engine::Color color = fade->Particle()->MaterialColor();
    EXPECT_EQ(color, (Engine::Color{0.2f, 0.4f, 0.6f, 1.0f})) << "only the alpha changes";

    alphas = Run(mSequencer->Hide(), *fade, frames);
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_LE(alphas[i].first, alphas[i - 1].first);
    }
    EXPECT_EQ(alphas.back().first, 0.0f);
    EXPECT_EQ(alphas.back().second, 0.0f);

    mSequencer->Shown();
    EXPECT_EQ(fade->Group()->Alpha(), 1.0f);
    EXPECT_EQ(fade->Particle()->MaterialColor().a, 1.0f);
}

// Frames are counted by hand, since Run dereferences both the group and the particle renderer. The
// count is compared with that of a fade that has a group, so the test doesn't depend on the extra
// frames an act needs to start and finish; 0.5 / 0.125 = 4 is only the lower bound.
TEST_F(AnimatorSequencerFadeTest, AFadeWithNothingToFadeStillTakesItsDuration) {
    auto* fade = AddFade(false, false);
    fade->GetStep()->Shown();  // nothing to set, nothing breaks
    auto bare = Act::Run(fade->GetStep()->Show());
    std::int64_t bareFrames = 0;
    while (!bare->IsDone() && bareFrames < 100) {
        Step();
        ++bareFrames;
    }

    // This object has no sequencer: the step from GetStep can be run by itself.
    auto* object = Engine::GameObject::Create("Other");
    auto* full = object->AddComponent<AnimatorSequencerFade>();
    full->SetDuration(0.5f);
    full->SetGroup(object->AddComponent<Engine::CanvasGroup>());
    auto timed = Act::Run(full->GetStep()->Show());
    std::int64_t timedFrames = 0;
    while (!timed->IsDone() && timedFrames < 100) {
        Step();
        ++timedFrames;
    }
    EXPECT_EQ(bareFrames, timedFrames);
    EXPECT_GE(bareFrames, static_cast<std::int64_t>(0.5f / Delta));
}

}  // namespace
