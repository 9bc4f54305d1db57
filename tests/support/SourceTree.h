#pragma once

#include <filesystem>

namespace Support {

// The checkout the tests were built from, as an absolute path. __FILE__ is no substitute: a
// compiler cache with a base folder turns it into a path relative to the build folder, which the
// test's working folder is not.
std::filesystem::path SourceTree();

// The game's shipped art, sounds and fonts.
inline std::filesystem::path AssetDirectory() {
    return SourceTree() / "assets";
}

}  // namespace Support
