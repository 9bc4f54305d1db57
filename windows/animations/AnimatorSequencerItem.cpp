/*
 * Turns the four animator calls into named states, played through Play or reached at once through
 * Jump, both of which look up the component's animator at the time of the call.
 */
#include "windows/animations/AnimatorSequencerItem.h"

#include "engine/anim/Animator.h"
#include "sequencer/Act.h"

namespace Frame::Animations {

std::shared_ptr<IAct> AnimatorSequencerItem::AnimatorModel::Play(const char* state) const {
    Engine::Animator* animator = mItem->Animator();
    if (animator == nullptr) {
        // An empty act instead of null lets the sequencer add this step like the others.
        return Act::CreateEmpty();
    }
    return Act::CreateAnimate(animator, state);
}

void AnimatorSequencerItem::AnimatorModel::Jump(const char* state) const {
    if (Engine::Animator* animator = mItem->Animator()) {
        animator->JumpToEnd(state);
    }
}

std::shared_ptr<IAct> AnimatorSequencerItem::AnimatorModel::Show() {
    return Play("Show");
}

std::shared_ptr<IAct> AnimatorSequencerItem::AnimatorModel::Hide() {
    return Play("Hide");
}

void AnimatorSequencerItem::AnimatorModel::Shown() {
    Jump("Shown");
}

void AnimatorSequencerItem::AnimatorModel::Hidden() {
    Jump("Hidden");
}

// Replaces the pointer copied from the original with its counterpart in the clone.
void AnimatorSequencerItem::OnCloned(const Engine::CloneMap& map) {
    mAnimator = map.Map(mAnimator);
}

}  // namespace Frame::Animations
