#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/BoardView.h"
#include "board/IProviderList.h"
#include "board/ItemModel.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
class ParticleSystemRenderer;
class SpriteAtlas;
class SpriteGroup;
class SpriteRenderer;
}  // namespace Engine

namespace Game::Mechanics {

// The artifact on screen. Its level picks a catalogue entry and with it every sprite and tint;
// its animator plays the Item::States animations (each state is named after its member), a
// particle animator plays "Idle", "Star", "Vortex", "Light" and "Dark", and a pulse animator
// answers the triggers "Show" and "Hide". The same class shows the best level in the game
// screen's header. Everything below the catalogue is set by the item template in the scene.
class Item : public Engine::Behaviour, public IItem {
public:
    // ---- set in the template ---------------------------------------------------------------
    std::shared_ptr<const Engine::SpriteAtlas> Atlas;
    Engine::SpriteRenderer* SpriteItem = nullptr;
    Engine::SpriteRenderer* SpriteGlow = nullptr;
    Engine::SpriteRenderer* SpriteGlowPrev = nullptr;
    Engine::Animator* Animator = nullptr;
    Engine::Animator* Particle = nullptr;
    Engine::SpriteRenderer* SpriteParticleGlow = nullptr;
    Engine::ParticleSystemRenderer* SpriteParticleLight = nullptr;
    Engine::ParticleSystemRenderer* SpriteParticleVortex = nullptr;
    Engine::ParticleSystemRenderer* SpriteParticleStar = nullptr;
    Engine::Animator* Pulse = nullptr;
    Engine::SpriteRenderer* SpritePulseGlow = nullptr;
    Engine::SpriteRenderer* SpritePulseItem = nullptr;
    // Fades every sprite of the item at once (SetFade).
    Engine::SpriteGroup* Group = nullptr;

    Item() = default;
    Item(const Item& other) = default;

    // The animator state (and enumeration member) name; "" for a value outside the enumeration.
    static std::string_view StateName(States state);

    // Copies the catalogue in once (a reused item keeps it), then shows level 0, opaque.
    void Initialize(const Providers::IProviderList<Providers::ItemModel>& provider);
    bool IsInitialized() const { return !mLevels.empty(); }

    // ---- IItem -------------------------------------------------------------------------------
    std::int32_t Level() const override { return mLevel; }
    std::int32_t Score() const override { return mScore; }
    // Below 0 shows entry 0, at or past the end the last entry; the stored level is clamped too.
    // A sprite the atlas lacks leaves its renderer empty and is logged.
    void SetLevel(std::int32_t level) override;
    void SetState(States state) override { Play(state); }
    void SetState(std::int32_t level, States state) override;
    std::shared_ptr<Frame::IAct> SetStateAct(States state) override { return PlayAct(state); }
    std::shared_ptr<Frame::IAct> SetStateAct(std::int32_t level, States state) override;
    Engine::Vector3 WorldPosition() const override;
    void SetWorldPosition(Engine::Vector3 position) override;
    void SetFade(float alpha) override;

    // Plays the state (and its particle: Appear "Star", Disappear "Vortex", MergeOut "Light",
    // UndoMergeOut "Dark") at once, without waiting.
    void Play(States state);
    // The act that plays the state and waits for its length.
    std::shared_ptr<Frame::IAct> PlayAct(States state);
    // Sets the pulse animator's trigger "Show" (true) or "Hide" (false).
    void Pulsing(bool isPulsing);
    // Restarts the particle animator from "Idle", turned to a random angle, then plays name.
    void PlayParticle(std::string_view name);

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::int32_t mLevel = 0;
    std::vector<Providers::ItemModel> mLevels;
    std::int32_t mScore = 0;
};

}  // namespace Game::Mechanics
