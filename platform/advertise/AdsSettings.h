#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sdk/adnetwork/Settings.h"
#include "sdk/mediation/Settings.h"

namespace Platform::Advertise {

// The deployment identifiers issued by the ad network.
struct AdUnits {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
    std::string testDevice;
};

// Everything the ads settings file says.
struct AdsSettings {
    AdUnits units;
    Sdk::AdNetwork::Settings network;
    Sdk::Mediation::Settings mediation;
};

// The shipped settings file under the assets.
std::filesystem::path DefaultAdsSettingsPath();

// Reads `given`, else the shipped file. A file that cannot be read or holds a bad value is one
// error line; a given file then falls back to the shipped one, the shipped one to the built-in
// defaults (which have no ad unit ids: every load then fails and is retried).
AdsSettings LoadAdsSettings(const std::optional<std::filesystem::path>& given);

// The same from text; nullopt and the reason when it is bad.
std::optional<AdsSettings> ParseAdsSettings(const std::string& text, std::string& error);

}  // namespace Platform::Advertise
