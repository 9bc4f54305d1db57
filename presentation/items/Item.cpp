/*
 * Shows one board item: the sprites and colours of its level, and the animator states it goes
 * through. SetLevel picks a catalogue entry and dresses the renderers from it, so Initialize has
 * to fill the catalogue first. Play starts a state at once, while PlayAct and SetStateAct build
 * acts that do so when they are run. Those acts keep a plain pointer to the item, which must
 * outlive them. Some states also set off an effect on a second animator.
 */
#include "presentation/items/Item.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/Extensions.h"
#include "sequencer/Act.h"

namespace Game::Mechanics {
namespace {

using Frame::Act;

// Indexed by the value of States, so the order must follow that enum. The strings are also the
// state names handed to the animator.
constexpr std::array<std::string_view, 12> StateNames{
    "Idle",     "Appear",      "Disappear",       "MergeIn",         "MergeInFast",  "MergeInFade",
    "MergeOut", "UndoMergeIn", "UndoMergeInFast", "UndoMergeInFade", "UndoMergeOut", "Disappeared"};

// Half-way brightness: dark catalogue colours are lifted so glows read on the dark board.
constexpr float TintBrightness = 0.5f;

// Each missing name is told once: items change sprites on every level change and undo.
std::shared_ptr<const Engine::Sprite> FindSprite(const Engine::SpriteAtlas* atlas,
                                                 const std::string& name) {
    // Without an atlas the lookup runs on an empty one, so the missing sprite is reported the same
    // way.
    static const Engine::SpriteAtlas none;
    return (atlas != nullptr ? *atlas : none).GetSpriteOrReport(name, "[Item] Item sprite");
}

void Show(Engine::SpriteRenderer* renderer, const Engine::SpriteAtlas* atlas,
          const std::string& name, Engine::Color color) {
    if (renderer == nullptr) {
        return;
    }
    renderer->SetSprite(FindSprite(atlas, name));
    renderer->SetColor(color);
}

void Show(Engine::ParticleSystemRenderer* renderer, const Engine::SpriteAtlas* atlas,
          const std::string& name, Engine::Color color) {
    if (renderer == nullptr) {
        return;
    }
    renderer->SetSprite(FindSprite(atlas, name));
    renderer->SetMaterialColor(color);
}

// The particle that accompanies a state, if any.
std::string_view ParticleOf(IItem::States state) {
    // PlayAct spells out the same pairs of state and effect, so a change here must be made there
    // too.
    switch (state) {
        case IItem::States::Appear:
            return "Star";
        case IItem::States::Disappear:
            return "Vortex";
        case IItem::States::MergeOut:
            return "Light";
        case IItem::States::UndoMergeOut:
            return "Dark";
        default:
            return {};
    }
}

}  // namespace

std::string_view Item::StateName(States state) {
    // A value past the table, or a negative one that the cast makes huge, gets an empty name,
    // which Play ignores.
    const auto index = static_cast<std::size_t>(state);
    return index < StateNames.size() ? StateNames[index] : std::string_view{};
}

void Item::Initialize(const Providers::IProviderList<Providers::ItemModel>& provider) {
    // Copied once: a later call keeps the first catalogue and only restores full opacity and level
    // 0. An empty catalogue is asked for again.
    if (mLevels.empty()) {
        const auto& levels = provider.Provide();
        mLevels.assign(levels.begin(), levels.end());
    }
    SetFade(1.0f);
    SetLevel(0);
}

void Item::SetLevel(std::int32_t level) {
    if (mLevels.empty()) {
        Engine::Log::Error("[Item.SetLevel] The item has no catalogue; Initialize it first");
        return;
    }
    const auto last = static_cast<std::int32_t>(mLevels.size()) - 1;
    // With three entries, level 5 becomes 2 and −1 becomes 0, so the index below is in range.
    mLevel = std::clamp(level, 0, last);
    const Providers::ItemModel& model = mLevels[static_cast<std::size_t>(mLevel)];
    mScore = model.Score;

    using Frame::Extensions::Alpha;
    using Frame::Extensions::Normalize;
    const Engine::SpriteAtlas* atlas = Atlas.get();
    constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
    Show(SpriteItem, atlas, model.Sprite, White);
    Show(SpriteGlow, atlas, model.Glow, Normalize(model.GlowColor, TintBrightness));
    Show(SpriteGlowPrev, atlas, model.GlowPrev, Normalize(model.GlowColorPrev, TintBrightness));

    // The particle animator raises the alpha while an effect plays.
    const Engine::Color particle = Alpha(Normalize(model.ParticleColor, TintBrightness), 0.0f);
    if (SpriteParticleGlow != nullptr) {
        SpriteParticleGlow->SetColor(particle);
    }
    Show(SpriteParticleLight, atlas, model.ParticleLight, particle);
    Show(SpriteParticleVortex, atlas, model.ParticleVortex, particle);
    Show(SpriteParticleStar, atlas, model.ParticleStar, particle);

    // The pulse has its own renderers for item and glow, which must follow the level too.
    Show(SpritePulseItem, atlas, model.Sprite, White);
    Show(SpritePulseGlow, atlas, model.Glow, Normalize(model.GlowColor, TintBrightness));
}

void Item::SetState(std::int32_t level, States state) {
    // The level goes first, so that the state starts on the new sprites.
    SetLevel(level);
    Play(state);
}

void Item::Play(States state) {
    const std::string_view name = StateName(state);
    if (name.empty()) {
        return;
    }
    if (Animator != nullptr) {
        Animator->Play(name);
    }
    if (const std::string_view particle = ParticleOf(state); !particle.empty()) {
        PlayParticle(particle);
    }
}

void Item::PlayParticle(std::string_view name) {
    if (Particle == nullptr) {
        return;
    }
    // Posed at once, so an effect cut short starts its burst afresh.
    Particle->Play("Idle", 0, 0.0f);
    // Turned before the effect starts, so that the angle doesn't jump while it plays.
    Frame::Extensions::RotateRandom(*Particle);
    Particle->Play(name);
}

std::shared_ptr<Frame::IAct> Item::PlayAct(States state) {
    // An effect that runs alongside its animator state; the act waits for the state.
    auto withParticle = [this](std::string_view particle, std::string_view stateName) {
        auto flow = Act::Flow();
        // The name is captured as a view, so callers must pass text that outlives the act, as the
        // literals below do.
        Act::Action(flow, 0.0f, [this, particle] { PlayParticle(particle); });
        Act::Animate(flow, 0.0f, Animator, std::string(stateName));
        return flow;
    };
    switch (state) {
        case States::Appear: {
            auto seq = Act::Sequence();
            // Puts the animator into Disappeared before the flow starts, so Appear follows that
            // state whatever was playing.
            Act::Action(seq, [this] { Play(States::Disappeared); });
            Act::Insert(seq, withParticle("Star", "Appear"));
            return seq;
        }
        case States::Disappear:
            return withParticle("Vortex", "Disappear");
        case States::MergeOut:
            return withParticle("Light", "MergeOut");
        case States::UndoMergeOut:
            return withParticle("Dark", "UndoMergeOut");
        case States::Disappeared:
            // A plain action that calls Play; the other cases hand the animator to the act, which
            // waits for the state.
            return Act::Action(Act::Sequence(), [this] { Play(States::Disappeared); });
        case States::MergeIn:
        case States::MergeInFast:
        case States::MergeInFade:
        case States::UndoMergeIn:
        case States::UndoMergeInFast:
        case States::UndoMergeInFade:
            return Act::CreateAnimate(Animator, std::string(StateName(state)));
        case States::Idle:
            break;
    }
    // Idle leaves the switch and ends here, as does a value outside the enum.
    return Act::CreateAnimate(Animator, "Idle");
}

std::shared_ptr<Frame::IAct> Item::SetStateAct(std::int32_t level, States state) {
    // The level changes when the act starts to run, not when it is built.
    return Act::Factory(Act::Sequence(), [this, level, state] {
        SetLevel(level);
        return PlayAct(state);
    });
}

void Item::Pulsing(bool isPulsing) {
    if (Pulse != nullptr) {
        Pulse->SetTrigger(isPulsing ? "Show" : "Hide");
    }
}

Engine::Vector3 Item::WorldPosition() const {
    return GetTransform().Position();
}

void Item::SetWorldPosition(Engine::Vector3 position) {
    GetTransform().SetPosition(position);
}

void Item::SetFade(float alpha) {
    // Without a group a fade has no effect, and a slide under reduced motion shows only the jump.
    if (Group != nullptr) {
        Group->SetAlpha(alpha);
    }
}

void Item::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    // Swaps each pointer for the clone's own part. One left out would keep pointing at the
    // template's, so a new pointer to a part needs its line here.
    SpriteItem = map.Map(SpriteItem);
    SpriteGlow = map.Map(SpriteGlow);
    SpriteGlowPrev = map.Map(SpriteGlowPrev);
    Animator = map.Map(Animator);
    Particle = map.Map(Particle);
    SpriteParticleGlow = map.Map(SpriteParticleGlow);
    SpriteParticleLight = map.Map(SpriteParticleLight);
    SpriteParticleVortex = map.Map(SpriteParticleVortex);
    SpriteParticleStar = map.Map(SpriteParticleStar);
    Pulse = map.Map(Pulse);
    SpritePulseGlow = map.Map(SpritePulseGlow);
    SpritePulseItem = map.Map(SpritePulseItem);
    Group = map.Map(Group);
}

}  // namespace Game::Mechanics
