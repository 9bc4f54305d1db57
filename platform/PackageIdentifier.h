#pragma once

#include <string_view>

namespace Platform {

// The application's identifier on the stores, given to the analytics service.
inline constexpr std::string_view PackageIdentifier = "com.quillfern.pellucorva";

}  // namespace Platform
