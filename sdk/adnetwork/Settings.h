#pragma once

#include <nlohmann/json.hpp>  // the settings file's values

#include <string>

#include "sdk/adcore/FillStream.h"
#include "sdk/overlay/Viewer.h"

namespace Sdk::AdNetwork {

// How often interstitials may show, in seconds of the frame clock: none in the first
// `firstSeconds` after the network started (a session's start), none within `pacingSeconds` after
// the last one closed. Rewarded videos are never paced: the player asks for them. Zero paces
// nothing, as a network does until it is told otherwise.
struct InterstitialPacing {
    double pacingSeconds = 0.0;
    double firstSeconds = 0.0;
};

// The longest pace the settings accept: a day, more than any session.
inline constexpr double LongestPacing = 24.0 * 60.0 * 60.0;

struct Settings {
    double startDelay = 0.1;
    AdCore::FormatSettings banner;
    AdCore::FormatSettings interstitial;
    AdCore::FormatSettings rewarded;
    InterstitialPacing pacing;
    // What a viewer does with a full-screen ad when nobody can press it; it acts only when
    // viewerActs is set (headless runs and the bot).
    Overlay::Viewer interstitialViewer{Overlay::ViewerAction::Close, 2.5f};
    Overlay::Viewer rewardedViewer{Overlay::ViewerAction::Watch, 0.5f};
    bool viewerActs = false;
};

// The "network" object of the settings file and its "headless" viewers, over the defaults;
// absent keys keep their defaults. Throws std::runtime_error naming the bad key.
Settings ReadSettings(const nlohmann::json& network, const nlohmann::json& headless);

// Helpers shared with the other SDK stand-ins' settings.
AdCore::FormatSettings ReadFormat(const nlohmann::json& object, const std::string& where,
                                  AdCore::FormatSettings format);
Overlay::Viewer ReadViewer(const nlohmann::json& object, const std::string& where,
                           Overlay::Viewer viewer);

}  // namespace Sdk::AdNetwork
