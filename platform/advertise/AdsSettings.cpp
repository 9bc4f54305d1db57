/*
 * Turns the JSON text of an ads settings file into an AdsSettings, or into a reason why it could
 * not. LoadAdsSettings picks the file and passes each candidate to ReadFile, which reads it under
 * a size limit and gives the text to ParseAdsSettings. Missing sections and keys are accepted,
 * while a wrongly typed one rejects the whole file. Problems travel upwards as an error string,
 * and only LoadAdsSettings logs them.
 */
#include "platform/advertise/AdsSettings.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/prefs/Json.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

namespace Platform::Advertise {
namespace {

// Returns a reference to one of its arguments' objects and copies nothing, so both must outlive
// the result. The type of a value that is found is not checked here.
const nlohmann::json& ObjectOr(const nlohmann::json& document, const char* key,
                               const nlohmann::json& fallback) {
    const auto found = document.find(key);
    return found == document.end() ? fallback : *found;
}

std::string Text(const nlohmann::json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return "";
    }
    // A key that is present with null also ends here. For {"ad_units": {"banner": 5}} the message
    // is: "ad_units.banner" must be a string.
    if (!found->is_string()) {
        throw std::runtime_error("\"" + where + "." + key + "\" must be a string");
    }
    return found->get<std::string>();
}

std::optional<AdsSettings> ReadFile(const std::filesystem::path& path, std::string& error) {
    const auto text = Engine::RegularFile::Read(path, Engine::RegularFile::ConfigMaxSize);
    if (const auto* problem = std::get_if<Engine::RegularFile::Problem>(&text)) {
        error = problem->message;
        return std::nullopt;
    }
    return ParseAdsSettings(std::get<std::string>(text), error);
}

}  // namespace

std::filesystem::path DefaultAdsSettingsPath() {
    return Engine::Resources::Root() / "config" / "ads.json";
}

std::optional<AdsSettings> ParseAdsSettings(const std::string& text, std::string& error) {
    auto parsed = Engine::Json::Parse(text);
    if (const auto* bad = std::get_if<Engine::Json::ParseError>(&parsed)) {
        error = bad->message;
        return std::nullopt;
    }
    const auto& document = std::get<nlohmann::json>(parsed);
    // Errors thrown by the two ReadSettings calls and by Text all become the error text here, so a
    // half-filled settings object is never returned.
    try {
        if (!document.is_object()) {
            throw std::runtime_error("the file must hold one object");
        }
        // Named rather than passed as a temporary because headless may refer to it for the rest of
        // the block.
        const nlohmann::json empty = nlohmann::json::object();
        const auto& headless = ObjectOr(document, "headless", empty);
        AdsSettings settings;
        settings.network =
            Sdk::AdNetwork::ReadSettings(ObjectOr(document, "network", empty), headless);
        settings.mediation =
            Sdk::Mediation::ReadSettings(ObjectOr(document, "mediation", empty), headless);
        const auto& units = ObjectOr(document, "ad_units", empty);
        if (!units.is_object()) {
            throw std::runtime_error("\"ad_units\" must be an object");
        }
        // Filled by position in the order AdUnits declares its fields. All four are strings, so a
        // changed order would still compile and mix up the identifiers.
        settings.units = {
            Text(units, "banner", "ad_units"), Text(units, "interstitial", "ad_units"),
            Text(units, "rewarded", "ad_units"), Text(units, "test_device", "ad_units")};
        return settings;
    } catch (const std::exception& bad) {
        error = bad.what();
        return std::nullopt;
    }
}

AdsSettings LoadAdsSettings(const std::optional<std::filesystem::path>& given) {
    std::string error;
    if (given) {
        if (auto settings = ReadFile(*given, error)) {
            return *settings;
        }
        // Logged before the next read, which reuses the same error string for the shipped file.
        Engine::Log::Error("[AdsSettings] " + given->string() + ": " + error +
                           "; the shipped ad settings are used");
    }
    const auto shipped = DefaultAdsSettingsPath();
    if (auto settings = ReadFile(shipped, error)) {
        return *settings;
    }
    Engine::Log::Error("[AdsSettings] " + shipped.string() + ": " + error +
                       "; the built-in ad settings are used");
    return AdsSettings{};
}

}  // namespace Platform::Advertise
