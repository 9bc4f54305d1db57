/*
 * Answers whether each load fills, using up a format's scripted outcomes in order before it draws;
 * scripted answers leave the generator untouched.
 */
#include "sdk/adcore/FillStream.h"

#include "engine/core/Random.h"

namespace Sdk::AdCore {

FillStream::FillStream(std::uint32_t salt, const FormatSettings& banner,
                       const FormatSettings& interstitial, const FormatSettings& rewarded)
    : mFormats{banner, interstitial, rewarded}, mRandom(Engine::Random::CurrentSeed() ^ salt) {
    for (std::size_t format = 0; format < mFormats.size(); ++format) {
        mScripted[format].assign(mFormats[format].outcomes.begin(),
                                 mFormats[format].outcomes.end());
    }
}

bool FillStream::Next(Format format) {
    auto& scripted = mScripted[Index(format)];
    if (!scripted.empty()) {
        const bool fill = scripted.front();
        scripted.pop_front();
        return fill;
    }
    // The draw lies in [0, 1), so a fill rate of 1 fills each time and a rate of 0 never does.
    return std::uniform_real_distribution<double>(0.0, 1.0)(mRandom) <
           mFormats[Index(format)].fillRate;
}

}  // namespace Sdk::AdCore
