/*
 * Checks the stream that decides whether an ad request is filled: each format first replays its
 * scripted results, then draws at its fill rate, and the draws repeat for a given seed and salt
 * without disturbing the game's random numbers.
 */
#include "sdk/adcore/FillStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace {

using Sdk::AdCore::FillStream;
using Sdk::AdCore::Format;
using Sdk::AdCore::FormatSettings;

constexpr std::uint32_t Salt = 0xad5eed01u;

// Every call advances the stream, so successive calls continue where the last one stopped.
std::vector<bool> Draw(FillStream& stream, Format format, int count) {
    std::vector<bool> fills;
    for (int i = 0; i < count; ++i) {
        fills.push_back(stream.Next(format));
    }
    return fills;
}

TEST(FillStreamTest, EachFormatPlaysItsOwnScriptThenFillsAtItsRate) {
    Engine::Random::Seed(7);
    // Each rate contradicts its script: banners fail twice and then always fill at 1.0,
    // interstitials fill once and then never at 0.0. A script that ran too long or too short would
    // show.
    FillStream stream(Salt, {0.5, 1.0, {false, false}}, {1.5, 0.0, {true}}, {2.5, 0.0, {}});
    // Interleaved, so that a script read by the wrong format shows.
    EXPECT_FALSE(stream.Next(Format::Banner));
    EXPECT_TRUE(stream.Next(Format::Interstitial));
    EXPECT_FALSE(stream.Next(Format::Rewarded));
    EXPECT_FALSE(stream.Next(Format::Banner));
    EXPECT_EQ(Draw(stream, Format::Banner, 3), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Draw(stream, Format::Interstitial, 3), (std::vector<bool>{false, false, false}));
    EXPECT_DOUBLE_EQ(stream.Latency(Format::Banner), 0.5);
    EXPECT_DOUBLE_EQ(stream.Latency(Format::Interstitial), 1.5);
    EXPECT_DOUBLE_EQ(stream.Latency(Format::Rewarded), 2.5);
}

TEST(FillStreamTest, ASeedAndSaltGiveOneStreamThatTakesNothingFromTheGame) {
    const FormatSettings half{1.0, 0.5, {}};
    Engine::Random::Seed(11);
    const std::uint32_t gameDrawAlone = Engine::Random::NextBits();

    Engine::Random::Seed(11);
    FillStream first(Salt, half, half, half);
    FillStream again(Salt, half, half, half);
    FillStream otherSdk(Salt + 1, half, half, half);
    const std::vector<bool> fills = Draw(first, Format::Rewarded, 64);
    EXPECT_EQ(Draw(again, Format::Rewarded, 64), fills);
    EXPECT_NE(Draw(otherSdk, Format::Rewarded, 64), fills);
    // Three streams and 192 draws later, the game still gets its first number for seed 11.
    EXPECT_EQ(Engine::Random::NextBits(), gameDrawAlone);
}

}  // namespace
