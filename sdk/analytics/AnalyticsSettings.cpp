/*
 * Turns JSON text into analytics settings, and dependency statuses into names and back. Parse
 * starts from the defaults and walks the keys the text holds, checking each value before storing
 * it. The first problem returns an Error and discards what was read so far, so a caller sees
 * complete settings or a message. Walking the keys, rather than looking up known ones, is what
 * catches a misspelt name.
 */
#include "sdk/analytics/AnalyticsSettings.h"

#include <array>
#include <utility>

#include "engine/core/Quote.h"
#include "engine/prefs/Json.h"

namespace Sdk::Analytics {
namespace {

// Both conversions search this table, so a name from ToString reads back as the same status. A new
// status needs an entry here, or ToString answers "unknown", which does not read back; the error
// text in Parse lists the names separately.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 5> StatusNames{{
    {DependencyStatus::Available, "available"},
    {DependencyStatus::UnavailableDisabled, "unavailable_disabled"},
    {DependencyStatus::UnavailableMissing, "unavailable_missing"},
    {DependencyStatus::UnavailableUpdating, "unavailable_updating"},
    {DependencyStatus::UnavailableOther, "unavailable_other"},
}};

std::optional<double> Seconds(const nlohmann::json& value) {
    // Written as !(x >= 0) so that a NaN, which compares false, is refused as well. Both ends
    // count: 0 and 60 pass, 60.5 gives nothing.
    if (!value.is_number() || !(value.get<double>() >= 0.0) ||
        value.get<double>() > AnalyticsSettings::LongestDelay) {
        return std::nullopt;
    }
    return value.get<double>();
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    for (const auto& [member, name] : StatusNames) {
        if (member == status) {
            return name;
        }
    }
    return "unknown";
}

std::optional<DependencyStatus> DependencyStatusFromString(std::string_view name) {
    for (const auto& [member, text] : StatusNames) {
        if (text == name) {
            return member;
        }
    }
    return std::nullopt;
}

std::variant<AnalyticsSettings, AnalyticsSettings::Error> AnalyticsSettings::Parse(
    std::string_view text) {
    auto parsed = Engine::Json::Parse(text);
    if (const auto* error = std::get_if<Engine::Json::ParseError>(&parsed)) {
        return Error{error->message};
    }
    const auto& json = std::get<nlohmann::json>(parsed);
    if (!json.is_object()) {
        return Error{"the settings are not a JSON object"};
    }
    AnalyticsSettings settings;
    // nlohmann::json keeps its keys sorted, so with several bad keys the first by name is
    // reported, whatever their order in the text.
    for (const auto& [key, value] : json.items()) {
        if (key == "dependency_check_delay" || key == "fetch_delay") {
            const auto seconds = Seconds(value);
            if (!seconds) {
                return Error{"\"" + key + "\" is not a number of seconds from 0 to " +
                             std::to_string(static_cast<int>(LongestDelay))};
            }
            (key == "fetch_delay" ? settings.fetchDelay : settings.dependencyCheckDelay) = *seconds;
        } else if (key == "dependency_status") {
            const auto status = value.is_string()
                                    ? DependencyStatusFromString(value.get<std::string>())
                                    : std::nullopt;
            if (!status) {
                return Error{
                    "\"dependency_status\" is not one of available, unavailable_disabled, "
                    "unavailable_missing, unavailable_updating, unavailable_other"};
            }
            settings.dependencyStatus = *status;
        } else if (key == "events_file_max_bytes" || key == "events_min_free_bytes") {
            // A file limit under one line would rotate at every line.
            constexpr std::uint64_t Least = 4096;
            const bool isMax = key == "events_file_max_bytes";
            // The unsigned check refuses -1 and 4096.0 alike. Only the file limit has a floor:
            // 4095 is refused and 4096 taken, while the free space to leave may be 0.
            if (!value.is_number_unsigned() || (isMax && value.get<std::uint64_t>() < Least)) {
                return Error{"\"" + key + "\" is not a whole number of bytes" +
                             (isMax ? " of at least " + std::to_string(Least) : "")};
            }
            (isMax ? settings.files.maxFileBytes : settings.files.minFreeBytes) =
                value.get<std::uint64_t>();
        } else if (key == "registration_token") {
            if (!value.is_string()) {
                return Error{"\"registration_token\" is not text"};
            }
            settings.registrationToken = value.get<std::string>();
        } else {
            return Error{"unknown setting " + Engine::Quote(key)};
        }
    }
    return settings;
}

}  // namespace Sdk::Analytics
