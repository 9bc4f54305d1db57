#include "prefabs/board/BoardAtlas.h"

#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"

namespace Prefabs::Board {

std::shared_ptr<Engine::SpriteAtlas> Atlas() {
    // Loaded again only when the asset root moved (tests point it elsewhere).
    static std::shared_ptr<Engine::SpriteAtlas> atlas;
    static std::string loadedFrom;
    const std::string path = (Engine::Resources::Root() / std::string(AtlasPath)).string();
    if (atlas == nullptr || loadedFrom != path) {
        atlas = Engine::SpriteAtlas::Load(path);
        loadedFrom = path;
    }
    return atlas;
}

}  // namespace Prefabs::Board
