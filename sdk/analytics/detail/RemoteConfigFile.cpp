/*
 * Flattens one level of a JSON object into a map of strings, or gives back an error when the text
 * does not parse or is not an object.
 */
#include "sdk/analytics/detail/RemoteConfigFile.h"

#include "engine/prefs/Json.h"

namespace Sdk::Analytics {

std::variant<RemoteConfigFile::Values, RemoteConfigFile::Error> RemoteConfigFile::Parse(
    std::string_view text) {
    auto parsed = Engine::Json::Parse(text);
    if (const auto* error = std::get_if<Engine::Json::ParseError>(&parsed)) {
        return Error{error->message};
    }
    const auto& json = std::get<nlohmann::json>(parsed);
    if (!json.is_object()) {
        return Error{"the remote configuration is not a JSON object"};
    }
    Values values;
    for (const auto& [key, value] : json.items()) {
        // Strings skip Dump, since their JSON form would add quotes: "on" stays on, while the
        // number 5 becomes the text 5.
        values[key] = value.is_string() ? value.get<std::string>() : Engine::Json::Dump(value);
    }
    return values;
}

}  // namespace Sdk::Analytics
