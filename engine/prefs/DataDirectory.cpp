/*
 * Picks the player's data directory by trying sources in order and stopping at the first usable
 * one. It only computes a path and creates nothing on disk.
 */
#include "engine/prefs/DataDirectory.h"

#include <cstdlib>

namespace Engine {
namespace {

std::optional<std::filesystem::path> AbsoluteFrom(const EnvironmentLookup& lookup,
                                                  const char* name) {
    // An empty lookup falls back to the process environment.
    const char* value = lookup ? lookup(name) : std::getenv(name);
    // A variable set to nothing counts as unset, so the next source is tried.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataDirectory(
    const std::optional<std::filesystem::path>& given, const EnvironmentLookup& lookup) {
    // The caller's choice is returned unchanged, even if relative.
    if (given) {
        return given;
    }
    if (const auto data = AbsoluteFrom(lookup, "XDG_DATA_HOME")) {
        return *data / "pellucorva";
    }
    if (const auto home = AbsoluteFrom(lookup, "HOME")) {
        return *home / ".local" / "share" / "pellucorva";
    }
    return std::nullopt;
}

}  // namespace Engine
