#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace Engine {

using EnvironmentLookup = std::function<const char*(const char*)>;

// Where the player's data lives: the directory given on the command line, else
// $XDG_DATA_HOME/pellucorva, else ~/.local/share/pellucorva. None when neither variable gives
// an absolute path (a relative XDG_DATA_HOME is ignored, as the convention asks).
std::optional<std::filesystem::path> ResolveDataDirectory(
    const std::optional<std::filesystem::path>& given, const EnvironmentLookup& lookup = nullptr);

}  // namespace Engine
