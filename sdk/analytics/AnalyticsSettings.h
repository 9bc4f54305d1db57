#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/analytics/detail/JsonLinesFile.h"

namespace Sdk::Analytics {

// What the dependency check reports. Anything but Available leaves the SDK unusable.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdating,
    UnavailableOther
};

std::string_view ToString(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromString(std::string_view name);

// How the stand-in behaves: delays in seconds of frame time, the dependency check's outcome and
// the messaging token. The defaults answer at once, so that a start-up costs no frame.
struct AnalyticsSettings {
    // A real service answers within seconds; a longer delay is a mistake in the file.
    static constexpr double LongestDelay = 60.0;

    double dependencyCheckDelay = 0.0;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double fetchDelay = 0.0;
    std::string registrationToken = "local-registration-token";
    // The room analytics.jsonl and attribution.jsonl may take.
    JsonLinesLimits files;

    struct Error {
        std::string message;
    };
    // Reads the settings from JSON text such as
    //   {"dependency_check_delay": 0.5, "dependency_status": "unavailable_missing",
    //    "fetch_delay": 1.0, "registration_token": "abc",
    //    "events_file_max_bytes": 4194304, "events_min_free_bytes": 1048576}
    // Keys that are absent keep their defaults; an unknown key or a wrong kind of value is an
    // error.
    static std::variant<AnalyticsSettings, Error> Parse(std::string_view text);
};

}  // namespace Sdk::Analytics
