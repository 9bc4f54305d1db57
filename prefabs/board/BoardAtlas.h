#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class SpriteAtlas;
}

namespace Prefabs::Board {

// Where the generated board art lies under the asset root (tools/art makes it).
inline constexpr std::string_view AtlasPath = "Sprites/Board.json";

// The one atlas of the board: the twelve relics and their glows, the particle sprites, the
// cells, the rocks and the scenery. Loaded from the asset root on first use and kept; never
// null (a missing file gives an empty atlas and an error line).
std::shared_ptr<Engine::SpriteAtlas> Atlas();

}  // namespace Prefabs::Board
