// Timed animation steps and steps that wait for an animator state.

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sequencer/Act.h"
#include "sequencer/acts/Acts.h"

namespace Frame {
namespace {

// Start, one or more Progress calls, Finish: each in its own update.
class Animation {
public:
    Animation(float time, Act::AnimateDelegate onAnimate)
        : mOnAnimate(std::move(onAnimate)), mTime(time), mRemaining(time) {
        assert(mOnAnimate && "Animate needs a callback");
    }

    // Called once per update until it returns true. With a time of 1 s and frames of 0.4 s it
    // reports Start, then Progress 0.4, 0.8 and 1 (1.2 clamped), then Finish, and is done in the
    // fifth call.
    bool operator()() {
        using States = Act::AnimateStates;
        switch (mState) {
            case States::Start:
                Notify(States::Start, 0.0f);
                mState = States::Progress;
                return false;
            case States::Progress: {
                // The frame's time is taken off first, so the first Progress call already counts
                // one frame and does not normally report 0.
                mRemaining -= Engine::Time::DeltaTime();
                // No time, or a negative one, has nothing to animate: it is over at once.
                const float progress = mTime > 0.0f ? 1.0f - mRemaining / mTime : 1.0f;
                // Holds as long as the frame delta is not negative. The unclamped value is
                // compared and stored.
                assert(progress >= mProgress && "progress only rises");
                mProgress = progress;
                Notify(States::Progress, std::clamp(progress, 0.0f, 1.0f));
                if (progress >= 1.0f) {
                    mProgress = 1.0f;
                    mState = States::Finish;
                }
                return false;
            }
            case States::Finish:
                Notify(States::Finish, 1.0f);
                return true;
        }
        assert(false && "unknown animation state");
        return true;
    }

private:
    void Notify(Act::AnimateStates state, float progress) {
        // Where asserts are compiled out, an empty callback gets this far; calling an empty
        // std::function would throw, so the steps pass silently.
        if (mOnAnimate) {
            mOnAnimate(state, progress);
        }
    }

    Act::AnimateDelegate mOnAnimate;
    float mTime;
    float mRemaining;
    float mProgress = 0.0f;
    Act::AnimateStates mState = Act::AnimateStates::Start;
};

// Plays the state, waits until the wait time drops below zero, then is done one update later.
class AnimatorWait {
public:
    // The animator is not owned. It is used in the Play phase alone, so it has to live until the
    // first update.
    AnimatorWait(Engine::Animator* animator, std::string state, bool scaleBySpeed)
        : mAnimator(animator), mState(std::move(state)), mScaleBySpeed(scaleBySpeed) {
        assert(mAnimator != nullptr && "CreateAnimate needs an animator");
    }

    bool operator()() {
        switch (mPhase) {
            case Phase::Play:
                if (mAnimator == nullptr) {
                    Engine::Log::Error("[Act.CreateAnimate] No animator for state " + mState);
                    // Without an animator the step still runs out: the next frame with a positive
                    // delta takes the wait below zero, and the update after that reports done, so
                    // the set is not held up.
                    mWait = 0.0f;
                } else {
                    mAnimator->Play(mState, 0);
                    // Read straight after Play, so the wait is right if the animator already
                    // reports the new state here.
                    const auto info = mAnimator->GetCurrentAnimatorStateInfo(0);
                    // The absolute value keeps a state with negative speed from giving a negative
                    // wait, which would be over in the first Wait update.
                    mWait = mScaleBySpeed ? info.length * std::abs(info.speed) : info.length;
                }
                mPhase = Phase::Wait;
                return false;
            case Phase::Wait:
                mWait -= Engine::Time::DeltaTime();
                // Strictly below zero: a wait of exactly 0 takes one more frame, and while the
                // delta is zero the step stays here.
                if (mWait < 0.0f) {
                    mPhase = Phase::Finish;
                }
                return false;
            case Phase::Finish:
                return true;
        }
        assert(false && "unknown animator phase");
        return true;
    }

private:
    enum class Phase { Play, Wait, Finish };

    Engine::Animator* mAnimator;
    std::string mState;
    bool mScaleBySpeed;
    Phase mPhase = Phase::Play;
    float mWait = 0.0f;
};

}  // namespace

std::shared_ptr<IActSet> Act::Animate(const std::shared_ptr<IActSet>& set, float time,
                                      AnimateDelegate onAnimate) {
    // The countdown and the state live inside the step, so each call gets its own. Nothing sets
    // them back to Start, which makes a step good for one run.
    return Insert(set, std::make_shared<ActStep<Animation>>(Animation(time, std::move(onAnimate))));
}

std::shared_ptr<IActFlowSet> Act::Animate(const std::shared_ptr<IActFlowSet>& set, float offset,
                                          float time, AnimateDelegate onAnimate) {
    assert(set != nullptr && "Animate needs a flow set");
    // Added directly and not through Insert, which would return the set as a plain IActSet and
    // lose the flow type for further calls.
    set->Add(
        std::make_shared<ActFlowStep<Animation>>(Animation(time, std::move(onAnimate)), offset));
    return set;
}

std::shared_ptr<IActFlowSet> Act::Animate(const std::shared_ptr<IActFlowSet>& set, float offset,
                                          Engine::Animator* animator, std::string state) {
    assert(set != nullptr && "Animate needs a flow set");
    set->Add(CreateAnimate(offset, animator, std::move(state)));
    return set;
}

std::shared_ptr<IAct> Act::CreateAnimate(Engine::Animator* animator, std::string state) {
    return std::make_shared<ActStep<AnimatorWait>>(AnimatorWait(animator, std::move(state), false));
}

// The offset goes to the flow step; AnimatorWait does not know it and starts counting from its own
// first call.
std::shared_ptr<IActFlow> Act::CreateAnimate(float offset, Engine::Animator* animator,
                                             std::string state) {
    return std::make_shared<ActFlowStep<AnimatorWait>>(
        AnimatorWait(animator, std::move(state), true), offset);
}

}  // namespace Frame
