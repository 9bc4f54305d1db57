/*
 * Puts an item and an atlas together in code and gives tests short ways to read back what is
 * showing. A test passes what Atlas returns, or another atlas, to Build, which makes a tree of
 * scene objects and points the item's fields at their components. SpriteName and Current then turn
 * a renderer or an animator into text to compare. The pointers handed out are plain ones to
 * components of scene objects, and nothing here deletes them.
 */
#pragma once

// A small hand-built item for the item tests and the level's: every sprite renderer the item
// drives, a state animator with one state per Item::States member, a particle animator and a
// pulse animator, and an atlas made in code with the catalogue's sprite names.

#include <memory>
#include <string>
#include <vector>

#include "board/ItemsProvider.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "presentation/items/Item.h"

namespace TestItem {

// Every state lasts this long.
inline constexpr float StateLength = 0.3f;

// The catalogue's sprite names, less those given.
inline std::shared_ptr<Engine::SpriteAtlas> Atlas(const std::vector<std::string>& without = {}) {
    std::vector<Engine::SpriteAtlas::Entry> entries;
    // Drops a name listed in without, then a name already taken, so each name has one entry
    // however many models or fields repeat it.
    auto add = [&](const std::string& name) {
        for (const auto& skip : without) {
            if (skip == name) {
                return;
            }
        }
        for (const auto& entry : entries) {
            if (entry.name == name) {
                return;
            }
        }
        // The same rectangle over the whole texture serves every entry, so sprites differ by name
        // alone.
        entries.push_back({name, {0.0f, 0.0f, 2.0f, 2.0f}});
    };
    // Names come from the game's own provider rather than a list kept here, so a changed catalogue
    // needs no change in this helper.
    const Game::Providers::ItemsProvider catalogue;
    for (const auto& model : catalogue.Provide()) {
        for (const auto* name : {&model.Sprite, &model.Glow, &model.GlowPrev, &model.ParticleLight,
                                 &model.ParticleVortex, &model.ParticleStar}) {
            add(*name);
        }
    }
    // 2 x 2 pixels of 4 bytes make the 16 bytes, all 255: opaque white.
    auto texture =
        std::make_shared<Engine::Texture>(2, 2, std::vector<std::uint8_t>(16, 255), "TestItems");
    return Engine::SpriteAtlas::Create("TestItems", texture, entries);
}

inline Engine::SpriteRenderer* Sprite(Engine::GameObject& parent, const char* name) {
    return Engine::GameObject::Create(name, &parent)->AddComponent<Engine::SpriteRenderer>();
}

// Returns the renderer, which is what the item's particle fields take; the system is already on
// the object when the renderer is added.
inline Engine::ParticleSystemRenderer* Particles(Engine::GameObject& parent, const char* name) {
    auto* object = Engine::GameObject::Create(name, &parent);
    object->AddComponent<Engine::ParticleSystem>();
    return object->AddComponent<Engine::ParticleSystemRenderer>();
}

// Equal lengths keep timing simple in tests: two states played in turn take 0.6 s.
inline void AddStates(Engine::Animator& animator, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        animator.AddState({name, StateLength});
    }
}

// An inactive template, as the scene keeps it.
inline Game::Mechanics::Item* Build(std::shared_ptr<const Engine::SpriteAtlas> atlas) {
    auto* object = Engine::GameObject::Create("TestItem");
    // Switched off before any component is added, so the item is never active while its fields are
    // still unset.
    object->SetActive(false);
    auto* item = object->AddComponent<Game::Mechanics::Item>();
    item->Atlas = std::move(atlas);
    item->SpriteItem = Sprite(*object, "Sprite");
    item->SpriteGlow = Sprite(*object, "Glow");
    item->SpriteGlowPrev = Sprite(*object, "GlowPrev");
    item->Animator = object->AddComponent<Engine::Animator>();
    std::vector<std::string> states;
    // Values 0 to 11 are cast to States and named by the item itself, so the animator uses the
    // same names. The bound is written by hand and has to grow with the enum.
    for (int s = 0; s < 12; ++s) {
        states.emplace_back(
            Game::Mechanics::Item::StateName(static_cast<Game::Mechanics::IItem::States>(s)));
    }
    AddStates(*item->Animator, states);

    auto* particles = Engine::GameObject::Create("Particles", object);
    // This field holds the animator; the particle systems sit on the child objects made below.
    item->Particle = particles->AddComponent<Engine::Animator>();
    AddStates(*item->Particle, {"Idle", "Star", "Vortex", "Light", "Dark"});
    item->SpriteParticleGlow = Sprite(*particles, "Glow");
    item->SpriteParticleLight = Particles(*particles, "Light");
    item->SpriteParticleVortex = Particles(*particles, "Vortex");
    item->SpriteParticleStar = Particles(*particles, "Star");

    auto* pulse = Engine::GameObject::Create("Pulse", object);
    item->Pulse = pulse->AddComponent<Engine::Animator>();
    AddStates(*item->Pulse, {"Hidden", "Pulsing"});
    // Of the three animators only this one is given transitions here; the other two get states
    // alone.
    item->Pulse->AddTransition({"", "Pulsing", "Show"});
    item->Pulse->AddTransition({"", "Hidden", "Hide"});
    item->SpritePulseGlow = Sprite(*pulse, "Glow");
    item->SpritePulseItem = Sprite(*pulse, "Sprite");
    return item;
}

// A missing sprite reads as "(none)", so a comparison fails with a readable text instead of
// following a null pointer. The renderer itself must not be null.
inline std::string SpriteName(const Engine::SpriteRenderer* renderer) {
    return renderer->GetSprite() != nullptr ? renderer->GetSprite()->name : std::string("(none)");
}

inline std::string SpriteName(const Engine::ParticleSystemRenderer* renderer) {
    return renderer->GetSprite() != nullptr ? renderer->GetSprite()->name : std::string("(none)");
}

// A view owns no characters: compare it at once rather than keep it while the animator moves on.
inline std::string_view Current(const Engine::Animator* animator) {
    return animator->GetCurrentAnimatorStateInfo().name;
}

}  // namespace TestItem
