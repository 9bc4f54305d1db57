/*
 * Builds the item catalogue once, in the constructor, from a table of names and glow colours, a
 * rotating group of particle sprites and sprite names derived from the level number. A row's place
 * in the table is its level, so reordering rows changes which artifact each level shows.
 */
#include "board/ItemsProvider.h"

#include <array>
#include <cstddef>
#include <string>

namespace Game::Providers {
namespace {

struct ParticleSet {
    const char* light;
    const char* vortex;
    const char* star;
};

// Used in turn: level modulo 4.
constexpr std::array<ParticleSet, 4> Particles = {{
    {"Light_Circle_7", "Vortex_4", "Big_Glow_1"},
    {"Light_Circle_9", "Vortex_19", "Big_Glow_4"},
    {"Light_Circle_22", "Vortex_14", "Big_Glow_5"},
    {"Light_Circle_21", "Vortex_3", "Big_Glow_9"},
}};

struct Level {
    const char* name;
    Engine::Color glow;
};

// Pads with leading zeros: level 7 with 3 digits ends in 007. The number must not be longer than
// digits, because the unsigned difference would wrap to a huge count.
std::string Numbered(const char* prefix, std::size_t level, int digits) {
    std::string number = std::to_string(level);
    number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return prefix + number;
}

}  // namespace

ItemsProvider::ItemsProvider() {
    // The declared size must match the rows: a missing one would be zero-filled, and its null name
    // cannot initialise a string.
    const std::array<Level, 12> levels = {{
        {"Lunar Ore", Orange},
        {"Enchanted Copper", Orange},
        {"Dragon's Eye", Green},
        {"Receptacle of Jungle Spirit", Green},
        {"Silver Tear", Blue},
        {"Fiery Light", Red},
        {"Stone of Desolation", Fuxia},
        {"Seal of Time", Fuxia},
        {"Key of the Ancients", Gold},
        {"Heart of the Elements", Blue},
        {"Emerald of Wisdom", Green},
        {"Axis of Total Unity", Red},
    }};
    for (std::size_t level = 0; level < levels.size(); ++level) {
        // Level 0 has no previous level and shows its own glow in its place.
        const std::size_t previous = level == 0 ? 0 : level - 1;
        const ParticleSet& particles = Particles[level % Particles.size()];
        // Level 5, for example, gets Items_005, Items_Glow_05 in red, the previous glow
        // Items_Glow_04 in blue, and particle set 1.
        mItems.push_back({
            .Sprite = Numbered("Items_", level, 3),
            .Score = 1,
            .Glow = Numbered("Items_Glow_", level, 2),
            .GlowPrev = Numbered("Items_Glow_", previous, 2),
            .GlowColor = levels[level].glow,
            .GlowColorPrev = levels[previous].glow,
            .ParticleLight = particles.light,
            .ParticleVortex = particles.vortex,
            .ParticleStar = particles.star,
            .ParticleColor = levels[level].glow,
            .Name = levels[level].name,
            .Description = "",
        });
    }
}

}  // namespace Game::Providers
