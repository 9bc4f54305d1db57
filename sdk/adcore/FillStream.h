#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

// The core the ad SDK stand-ins share: how their loads fill, and the overlays they show.
namespace Sdk::AdCore {

enum class Format { Banner, Interstitial, Rewarded };

// How one ad format's loads go: after `latency` seconds each load fills with probability
// `fillRate`, or, while `outcomes` lasts, as it says in order (true: filled).
struct FormatSettings {
    double latency = 1.0;
    double fillRate = 1.0;
    std::vector<bool> outcomes;
};

// Whether each load of an SDK fills: its scripted outcomes first, then draws at the fill rate
// from a stream of the SDK's own, derived from the run's seed and the SDK's salt. Ads never take
// a draw from the game's sequence, so a seed plays the same game with or without them. Not
// synchronised: the SDK asks under its own lock.
class FillStream {
public:
    FillStream(std::uint32_t salt, const FormatSettings& banner, const FormatSettings& interstitial,
               const FormatSettings& rewarded);

    // Decided when the load is asked for, so that a run's outcomes follow the game's seed.
    bool Next(Format format);
    // Seconds from a load of the format to its outcome.
    double Latency(Format format) const { return mFormats[Index(format)].latency; }

private:
    static std::size_t Index(Format format) { return static_cast<std::size_t>(format); }

    std::array<FormatSettings, 3> mFormats;
    std::array<std::deque<bool>, 3> mScripted;
    std::mt19937 mRandom;
};

}  // namespace Sdk::AdCore
