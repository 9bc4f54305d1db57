/*
 * Draws every number from one global Mersenne Twister, which each draw advances. An integer range
 * may take several draws, or none when it is empty, so adding or moving a call shifts the results
 * after it for the same seed.
 */
#include "engine/core/Random.h"

#include <random>

namespace Engine {
namespace {

struct Source {
    // Kept beside the engine, which cannot report its seed; the two must change together.
    std::uint32_t seed = 5489u;
    std::mt19937 engine{5489u};
};

Source gSource;

}  // namespace

void Random::Seed(std::uint32_t seed) {
    gSource.seed = seed;
    gSource.engine.seed(seed);
}

std::uint32_t Random::CurrentSeed() {
    return gSource.seed;
}

std::uint32_t Random::NextBits() {
    return static_cast<std::uint32_t>(gSource.engine());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // For a span of 10 the limit is 4,294,967,290, so the six highest draws are thrown away and
    // repeated.
    std::uint64_t bits = 0;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Dividing by 2^24 - 1, not 2^24 as in Value, lets the highest draw reach exactly 1.
    const float unit = static_cast<float>(NextBits() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

}  // namespace Engine
