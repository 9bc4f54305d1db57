#pragma once

#include <filesystem>
#include <optional>

namespace Frame {
class Container;
}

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

// Resolves the mediator and initialises it: the banner is asked for at once.
void StartAds(Frame::Container& container);

}  // namespace Game
