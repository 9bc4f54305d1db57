/*
 * Lays the values of two parsed JSON objects over the default settings. ReadSettings hands each
 * nested object, with its dotted path and the current defaults, to ReadFormat or ReadViewer, which
 * return a copy with the given keys replaced. Lookups go through Member, and an absent key keeps
 * the value already there. A value of the wrong kind or out of range throws, so the caller gets
 * either complete settings or none.
 */
#include "sdk/adnetwork/Settings.h"

#include <sstream>
#include <stdexcept>

namespace Sdk::AdNetwork {
namespace {

[[noreturn]] void Bad(const std::string& where, const std::string& expected) {
    throw std::runtime_error("\"" + where + "\" must be " + expected);
}

// Null means the key is absent; a key holding JSON null is present and fails the caller's own
// check. The pointer refers into `object` and must not outlive it.
const nlohmann::json* Member(const nlohmann::json& object, const std::string& where,
                             const char* key) {
    if (!object.is_object()) {
        Bad(where, "an object");
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

double NonNegative(const nlohmann::json& object, const std::string& where, const char* key,
                   double value, double highest) {
    if (const auto* member = Member(object, where, key)) {
        // The kind is checked first, as get<double>() on text would throw the library's own error
        // without naming the key. Both ends are allowed: a fill rate of 1 passes, 1.01 does not.
        if (!member->is_number() || member->get<double>() < 0.0 ||
            member->get<double>() > highest) {
            std::ostringstream range;
            range << "a number from 0 to " << highest;
            Bad(where + "." + key, range.str());
        }
        return member->get<double>();
    }
    return value;
}

constexpr double LongestDelay = 3600.0;

}  // namespace

AdCore::FormatSettings ReadFormat(const nlohmann::json& object, const std::string& where,
                                  AdCore::FormatSettings format) {
    format.latency = NonNegative(object, where, "latency", format.latency, LongestDelay);
    format.fillRate = NonNegative(object, where, "fill_rate", format.fillRate, 1.0);
    if (const auto* outcomes = Member(object, where, "outcomes")) {
        if (!outcomes->is_array()) {
            Bad(where + ".outcomes", "a list of \"fill\" and \"no_fill\"");
        }
        // A given list replaces the default one whole, so an empty list leaves no outcomes.
        // ["fill", "no_fill"] becomes true, false.
        format.outcomes.clear();
        for (const auto& outcome : *outcomes) {
            if (outcome != "fill" && outcome != "no_fill") {
                Bad(where + ".outcomes", "a list of \"fill\" and \"no_fill\"");
            }
            format.outcomes.push_back(outcome == "fill");
        }
    }
    return format;
}

Overlay::Viewer ReadViewer(const nlohmann::json& object, const std::string& where,
                           Overlay::Viewer viewer) {
    if (const auto* does = Member(object, where, "does")) {
        // Text that names no action and a value that is not text both end as an empty optional,
        // and so in the same error.
        const auto action =
            does->is_string() ? Overlay::ParseViewerAction(does->get<std::string>()) : std::nullopt;
        if (!action) {
            Bad(where + ".does", "\"watch\", \"close\" or \"fail\"");
        }
        viewer.action = *action;
    }
    viewer.after =
        static_cast<float>(NonNegative(object, where, "after", viewer.after, LongestDelay));
    return viewer;
}

Settings ReadSettings(const nlohmann::json& network, const nlohmann::json& headless) {
    Settings settings;
    settings.startDelay =
        NonNegative(network, "network", "start_delay", settings.startDelay, LongestDelay);
    if (const auto* banner = Member(network, "network", "banner")) {
        settings.banner = ReadFormat(*banner, "network.banner", settings.banner);
    }
    if (const auto* interstitial = Member(network, "network", "interstitial")) {
        settings.interstitial =
            ReadFormat(*interstitial, "network.interstitial", settings.interstitial);
        // The pacing keys sit beside "latency" in the same JSON object but go to settings.pacing,
        // with a day as their limit in place of an hour.
        settings.pacing.pacingSeconds =
            NonNegative(*interstitial, "network.interstitial", "pacing_seconds",
                        settings.pacing.pacingSeconds, LongestPacing);
        settings.pacing.firstSeconds =
            NonNegative(*interstitial, "network.interstitial", "first_seconds",
                        settings.pacing.firstSeconds, LongestPacing);
    }
    if (const auto* rewarded = Member(network, "network", "rewarded")) {
        settings.rewarded = ReadFormat(*rewarded, "network.rewarded", settings.rewarded);
    }
    if (const auto* interstitial = Member(headless, "headless", "interstitial")) {
        settings.interstitialViewer =
            ReadViewer(*interstitial, "headless.interstitial", settings.interstitialViewer);
    }
    if (const auto* rewarded = Member(headless, "headless", "rewarded")) {
        settings.rewardedViewer =
            ReadViewer(*rewarded, "headless.rewarded", settings.rewardedViewer);
    }
    return settings;
}

}  // namespace Sdk::AdNetwork
