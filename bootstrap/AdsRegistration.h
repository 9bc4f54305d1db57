#pragma once

#include <filesystem>
#include <optional>

#include "framework/TypeName.h"

namespace Frame {
class Container;
}
namespace Platform::Analytics {
class RemoteConfigParameters;
}
namespace Sdk::AdNetwork {
class Network;
}

// The ad network is the SDK's own type: its container key is given here.
template <>
struct Frame::ShortNameTrait<Sdk::AdNetwork::Network> {
    static constexpr std::string_view Value = "AdNetwork";
};

namespace Game {

// How this run shows ads: which settings file (else the shipped one), and whether a viewer acts
// on full-screen ads in place of a player (headless runs and the bot press no buttons).
struct AdsSetup {
    std::optional<std::filesystem::path> settingsFile;
    bool automaticViewer = false;
};

// Set by the entry point before the game is built; read when the container first makes the ad
// network.
void SetAdsSetup(AdsSetup setup);

// The ad network and the ad mediator, with its advertiser and the two switch parameters
// "IsBannerEnabled" and "IsInterstitialEnabled" (registered with the other parameters).
void RegisterAds(Frame::Container& container);

// The remote keys "interstitial_pacing_seconds" and "interstitial_first_seconds" (seconds as
// text), whose defaults are the ad settings file's pacing and whose values pace the ad network.
void AddAdsRemoteKeys(Platform::Analytics::RemoteConfigParameters& table,
                      Frame::Container& container);

// Resolves the mediator and initialises it: the banner is asked for at once.
void StartAds(Frame::Container& container);

}  // namespace Game
