#pragma once

#include <memory>

#include "windows/animations/AnimatorSequencer.h"

namespace Engine {
class Animator;
}

namespace Frame::Animations {

// A step that plays the animator states "Show" and "Hide" and jumps to "Shown" and "Hidden".
class AnimatorSequencerItem : public AnimatorSequencerStep {
public:
    class AnimatorModel final : public IStep {
    public:
        explicit AnimatorModel(AnimatorSequencerItem& item) : mItem(&item) {}

        // Plays the state and waits for its length; completes at once without an animator.
        std::shared_ptr<IAct> Show() override;
        std::shared_ptr<IAct> Hide() override;
        void Shown() override;
        void Hidden() override;
        float Offset() const override { return mItem->Offset(); }

    private:
        std::shared_ptr<IAct> Play(const char* state) const;
        void Jump(const char* state) const;

        AnimatorSequencerItem* mItem;
    };

    AnimatorSequencerItem() = default;
    AnimatorSequencerItem(const AnimatorSequencerItem&) = default;

    // May be null.
    Engine::Animator* Animator() const { return mAnimator; }
    void SetAnimator(Engine::Animator* animator) { mAnimator = animator; }

    std::shared_ptr<IStep> GetStep() override { return std::make_shared<AnimatorModel>(*this); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Animator* mAnimator = nullptr;
};

}  // namespace Frame::Animations
