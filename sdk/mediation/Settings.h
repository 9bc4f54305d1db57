#pragma once

#include <nlohmann/json.hpp>  // the settings file's values

#include "sdk/adnetwork/Settings.h"

namespace Sdk::Mediation {

// Loads go as the ad network's do; the viewers are the same.
struct Settings {
    AdCore::FormatSettings banner;
    AdCore::FormatSettings interstitial;
    AdCore::FormatSettings rewarded;
    Overlay::Viewer interstitialViewer{Overlay::ViewerAction::Close, 2.5f};
    Overlay::Viewer rewardedViewer{Overlay::ViewerAction::Watch, 0.5f};
    bool viewerActs = false;
};

// The "mediation" object of the settings file and its "headless" viewers, over the defaults.
// Throws std::runtime_error naming the bad key.
Settings ReadSettings(const nlohmann::json& mediation, const nlohmann::json& headless);

}  // namespace Sdk::Mediation
