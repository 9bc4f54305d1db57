#include "prefabs/ui/UIAtlas.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"

namespace Prefabs::UI {
namespace {

std::string AssetPath(std::string_view relative) {
    return (Engine::Resources::Root() / std::string(relative)).string();
}

}  // namespace

std::shared_ptr<Engine::SpriteAtlas> Atlas() {
    // Loaded again only when the asset root moved (tests point it elsewhere).
    static std::shared_ptr<Engine::SpriteAtlas> atlas;
    static std::string loadedFrom;
    const std::string path = AssetPath(AtlasPath);
    if (atlas == nullptr || loadedFrom != path) {
        atlas = Engine::SpriteAtlas::Load(path);
        loadedFrom = path;
    }
    return atlas;
}

std::shared_ptr<Engine::Font> DisplayFont() {
    static std::shared_ptr<Engine::Font> font;
    static std::string loadedFrom;
    const std::string path = AssetPath(DisplayFontPath);
    if (font == nullptr || loadedFrom != path) {
        std::string error;
        font = Engine::Font::Load(path, error, 64.0f);
        loadedFrom = path;
        if (font == nullptr) {
            Engine::Log::Error("[UI.DisplayFont] " + error);
            font = Engine::Font::Default();
        }
    }
    return font;
}

}  // namespace Prefabs::UI
