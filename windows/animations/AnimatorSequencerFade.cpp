/*
 * Fades by turning an act's progress into one alpha value, which SetAlpha hands to whichever
 * targets are set.
 */
#include "windows/animations/AnimatorSequencerFade.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "sequencer/Act.h"

namespace Frame::Animations {

void AnimatorSequencerFade::ParticleModel::SetAlpha(float alpha) const {
    if (Engine::ParticleSystemRenderer* particle = mItem->Particle()) {
        Engine::Color color = particle->MaterialColor();
        color.a = alpha;
        particle->SetMaterialColor(color);
    }
    if (Engine::CanvasGroup* group = mItem->Group()) {
        group->SetAlpha(alpha);
    }
}

std::shared_ptr<IAct> AnimatorSequencerFade::ParticleModel::Show() {
    // The callback holds its own copy of the model, so it does not depend on this step object
    // staying alive. The copy still points to the component, which has to outlive the act.
    const AnimatorSequencerFade::ParticleModel model = *this;
    return Act::Animate(Act::Sequence(), mItem->Duration(),
                        [model](Act::AnimateStates, float progress) { model.SetAlpha(progress); });
}

std::shared_ptr<IAct> AnimatorSequencerFade::ParticleModel::Hide() {
    const AnimatorSequencerFade::ParticleModel model = *this;
    return Act::Animate(
        Act::Sequence(), mItem->Duration(),
        [model](Act::AnimateStates, float progress) { model.SetAlpha(1.0f - progress); });
}

// The copy constructor takes the original's pointers as they are; mapping them makes the clone
// fade its own targets.
void AnimatorSequencerFade::OnCloned(const Engine::CloneMap& map) {
    mParticle = map.Map(mParticle);
    mGroup = map.Map(mGroup);
}

}  // namespace Frame::Animations
