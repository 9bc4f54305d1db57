#pragma once

#include <memory>

#include "windows/animations/AnimatorSequencer.h"

namespace Engine {
class CanvasGroup;
class ParticleSystemRenderer;
}  // namespace Engine

namespace Frame::Animations {

// A step that fades a canvas group and a particle renderer in and out over Duration.
class AnimatorSequencerFade : public AnimatorSequencerStep {
public:
    class ParticleModel final : public IStep {
    public:
        explicit ParticleModel(AnimatorSequencerFade& item) : mItem(&item) {}

        // Alpha from 0 to 1 over the duration, and back.
        std::shared_ptr<IAct> Show() override;
        std::shared_ptr<IAct> Hide() override;
        void Shown() override { SetAlpha(1.0f); }
        void Hidden() override { SetAlpha(0.0f); }
        float Offset() const override { return mItem->Offset(); }

        // The particle material's alpha (its colour kept) and the group's alpha, where set.
        void SetAlpha(float alpha) const;

    private:
        AnimatorSequencerFade* mItem;
    };

    AnimatorSequencerFade() = default;
    AnimatorSequencerFade(const AnimatorSequencerFade&) = default;

    float Duration() const { return mDuration; }
    void SetDuration(float seconds) { mDuration = seconds; }
    // Either may be null.
    Engine::ParticleSystemRenderer* Particle() const { return mParticle; }
    void SetParticle(Engine::ParticleSystemRenderer* particle) { mParticle = particle; }
    Engine::CanvasGroup* Group() const { return mGroup; }
    void SetGroup(Engine::CanvasGroup* group) { mGroup = group; }

    std::shared_ptr<IStep> GetStep() override { return std::make_shared<ParticleModel>(*this); }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    float mDuration = 0.0f;
    Engine::ParticleSystemRenderer* mParticle = nullptr;
    Engine::CanvasGroup* mGroup = nullptr;
};

}  // namespace Frame::Animations
