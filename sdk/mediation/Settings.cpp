/*
 * Lays the settings file's values over the built-in defaults, format by format, and borrows the ad
 * network's reader for the two viewers.
 */
#include "sdk/mediation/Settings.h"

#include <stdexcept>

namespace Sdk::Mediation {

Settings ReadSettings(const nlohmann::json& mediation, const nlohmann::json& headless) {
    if (!mediation.is_object()) {
        throw std::runtime_error("\"mediation\" must be an object");
    }
    Settings settings;
    // A missing key leaves the format at its defaults; a present one is read with those same
    // defaults handed in.
    if (const auto found = mediation.find("banner"); found != mediation.end()) {
        settings.banner = AdNetwork::ReadFormat(*found, "mediation.banner", settings.banner);
    }
    if (const auto found = mediation.find("interstitial"); found != mediation.end()) {
        settings.interstitial =
            AdNetwork::ReadFormat(*found, "mediation.interstitial", settings.interstitial);
    }
    if (const auto found = mediation.find("rewarded"); found != mediation.end()) {
        settings.rewarded = AdNetwork::ReadFormat(*found, "mediation.rewarded", settings.rewarded);
    }
    // The viewers read the same way as the network's.
    const auto network = AdNetwork::ReadSettings(nlohmann::json::object(), headless);
    // The network's reader got an empty object, so only `headless` can shape these viewers, and
    // they replace the defaults in Settings either way.
    settings.interstitialViewer = network.interstitialViewer;
    settings.rewardedViewer = network.rewardedViewer;
    return settings;
}

}  // namespace Sdk::Mediation
