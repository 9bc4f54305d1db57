#include "prefabs/ui/UIAtlas.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"

namespace Prefabs::UI {
namespace {

// The sizes the faces were baked at; a face rasterised from its file is made at the same.
constexpr float TextPixelHeight = 48.0f;
constexpr float DisplayPixelHeight = 64.0f;
// The white patch's rim that linear filtering may blend with its neighbours.
constexpr float PlainRim = 2.0f;

std::string AssetPath(std::string_view relative) {
    return (Engine::Resources::Root() / std::string(relative)).string();
}

std::shared_ptr<Engine::Font> LoadFace(std::string_view glyphsPath, std::string_view fontPath,
                                       float pixelHeight) {
    std::string error;
    auto font =
        Engine::Font::LoadBaked(AssetPath(glyphsPath), *Atlas(), AssetPath(fontPath), error);
    if (font != nullptr) {
        return font;
    }
    Engine::Log::Error("[UI.Font] " + error + "; rasterising the face instead");
    error.clear();
    font = Engine::Font::Load(AssetPath(fontPath), error, pixelHeight);
    if (font == nullptr) {
        Engine::Log::Error("[UI.Font] " + error);
    }
    return font;
}

// Each face once for the atlas its glyphs lie in: loaded again when the atlas is (tests point
// the asset root elsewhere and back), or texts would draw from a texture the panels left.
std::shared_ptr<Engine::Font> Face(std::string_view glyphsPath, std::string_view fontPath,
                                   float pixelHeight) {
    struct Loaded {
        std::shared_ptr<Engine::SpriteAtlas> atlas;
        std::shared_ptr<Engine::Font> font;
    };
    static std::map<std::string, Loaded, std::less<>> faces;
    const auto atlas = Atlas();
    Loaded& face = faces[std::string(glyphsPath)];
    if (face.atlas != atlas) {
        face = {atlas, LoadFace(glyphsPath, fontPath, pixelHeight)};
    }
    return face.font;
}

// The inside of UI_White, which samples white whatever the filter; null without it.
std::shared_ptr<const Engine::Sprite> PlainSprite() {
    const auto white = Atlas()->GetSpriteOrReport("UI_White", "[UI.PlainSprite] Sprite");
    if (white == nullptr) {
        return nullptr;
    }
    auto inside = std::make_shared<Engine::Sprite>(*white);
    inside->rect = {white->rect.x + PlainRim, white->rect.y + PlainRim,
                    white->rect.width - 2.0f * PlainRim, white->rect.height - 2.0f * PlainRim};
    return inside;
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

std::shared_ptr<Engine::Font> TextFont() {
    return Face(TextGlyphsPath, TextFontPath, TextPixelHeight);
}

std::shared_ptr<Engine::Font> DisplayFont() {
    auto font = Face(DisplayGlyphsPath, DisplayFontPath, DisplayPixelHeight);
    return font != nullptr ? font : Engine::Font::Default();
}

void UseAsEngineDefaults() {
    Engine::Font::SetDefault(TextFont());
    Engine::Image::SetPlainSprite(PlainSprite());
}

}  // namespace Prefabs::UI
