/*
 * Builds one event as a single JSON object, with its keys in insertion order, and reads the wall
 * clock for its time.
 */
#include "sdk/analytics/detail/EventLine.h"

#include <chrono>

#include "engine/prefs/Json.h"

namespace Sdk::Analytics {

std::string EventLine(std::int64_t unixMilliseconds, std::string_view name,
                      const EventParameters& parameters) {
    // Made an object at once, so an event without parameters has {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        // A repeated key reuses its slot: a=1, b=2, a=3 gives a=3, b=2.
        auto& slot = params[parameter.first];
        std::visit([&slot](const auto& v) { slot = v; }, parameter.second);
    }
    nlohmann::ordered_json line;
    line["t"] = unixMilliseconds;
    line["name"] = std::string(name);
    line["params"] = std::move(params);
    return Engine::Json::Dump(line);
}

std::int64_t NowUnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Sdk::Analytics
