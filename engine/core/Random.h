#pragma once

#include <cstdint>

namespace Engine {

// The one random source of the game. Every draw goes through it, so a seed replays a run.
// The mapping from raw bits to ranges is our own, so a seed gives the same numbers on every
// standard library.
class Random {
public:
    static void Seed(std::uint32_t seed);
    static std::uint32_t CurrentSeed();
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1).
    static float Value();
    static std::uint32_t NextBits();
};

}  // namespace Engine
