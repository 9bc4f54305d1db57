#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk::Analytics {

// An event parameter as the SDKs take it: a 64-bit integer, a floating-point number or text.
using ParameterValue = std::variant<std::int64_t, double, std::string>;
using EventParameters = std::vector<std::pair<std::string, ParameterValue>>;

// {"t":<unix ms>,"name":"...","params":{...}} with the parameters in the order given.
std::string EventLine(std::int64_t unixMilliseconds, std::string_view name,
                      const EventParameters& parameters);
std::int64_t NowUnixMilliseconds();

}  // namespace Sdk::Analytics
