#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "windows/animations/WindowAnimator.h"

namespace Frame::Animations {

// One part of a sequencer's animation, started Offset seconds after the sequencer's.
class IStep : public IWindowAnimator {
public:
    virtual float Offset() const = 0;
};

// A step as a scene component, on the same object as its sequencer.
class AnimatorSequencerStep : public Engine::Component {
public:
    float Offset() const { return mOffset; }
    void SetOffset(float offset) { mOffset = offset; }

    virtual std::shared_ptr<IStep> GetStep() = 0;

protected:
    AnimatorSequencerStep() = default;
    AnimatorSequencerStep(const AnimatorSequencerStep&) = default;

private:
    float mOffset = 0.0f;
};

// Plays the step components of its object side by side, each from its own offset × Speed.
class AnimatorSequencer : public WindowAnimator {
public:
    AnimatorSequencer() = default;
    // A copy finds the steps of its own object.
    AnimatorSequencer(const AnimatorSequencer& other)
        : WindowAnimator(other), mSpeed(other.mSpeed) {}

    // Scales the steps' offsets, not their lengths.
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

    // The step acts are built now; the act completes when every one of them has.
    std::shared_ptr<IAct> Show() override;
    std::shared_ptr<IAct> Hide() override;
    void Shown() override;
    void Hidden() override;
    // Takes the step components of the object, in component order, the first time only.
    void Initialize();

private:
    std::optional<std::vector<std::shared_ptr<IStep>>> mSteps;
    float mSpeed = 1.0f;
};

}  // namespace Frame::Animations
