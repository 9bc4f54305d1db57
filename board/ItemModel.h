#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace Game::Providers {

// One entry of the item catalogue: what an artifact of one level looks like, what a merge into
// it earns and what it is called. Sprites are names in the item sprite atlas.
struct ItemModel {
    std::string Sprite;
    std::int32_t Score = 0;
    std::string Glow;
    // The previous level's glow, shown while an item changes level.
    std::string GlowPrev;
    Engine::Color GlowColor;
    Engine::Color GlowColorPrev;
    std::string ParticleLight;
    std::string ParticleVortex;
    std::string ParticleStar;
    Engine::Color ParticleColor;
    std::string Name;
    std::string Description;
};

}  // namespace Game::Providers
