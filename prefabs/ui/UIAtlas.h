#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class Font;
class SpriteAtlas;
}  // namespace Engine

namespace Prefabs::UI {

// Where the generated interface kit lies under the asset root (tools/art makes it).
inline constexpr std::string_view AtlasPath = "Sprites/UI.json";
// The faces: the text face of every label that names no other, and the bold display face of
// headings, the score and the counts. tools/art bakes their glyphs into the atlas, with the
// metrics beside it.
inline constexpr std::string_view TextFontPath = "fonts/DejaVuSans.ttf";
inline constexpr std::string_view TextGlyphsPath = "Sprites/Glyphs-DejaVuSans.json";
inline constexpr std::string_view DisplayFontPath = "fonts/DejaVuSerif-Bold.ttf";
inline constexpr std::string_view DisplayGlyphsPath = "Sprites/Glyphs-DejaVuSerif-Bold.json";

// The one atlas of the interface, shared by every window: panels, buttons, icons, the sound
// switch, the header, the message bubble and the tutorial's pieces (sprites named UI_*). Loaded
// from the asset root on first use and kept; never null (a missing file gives an empty atlas
// and an error line).
std::shared_ptr<Engine::SpriteAtlas> Atlas();
// The text face, from its baked glyphs; rasterised from the font file, with an error line, when
// they cannot be used; null, with another, when neither can.
std::shared_ptr<Engine::Font> TextFont();
// The display face, as the text face; the default font when it cannot be loaded at all.
std::shared_ptr<Engine::Font> DisplayFont();
// The text face as the engine's default font, and the atlas's white patch as what images
// without a sprite draw with, so that every window's texts, plain colours and sprites share one
// texture. Again after the asset root moved: the patch is the atlas's of the moment.
void UseAsEngineDefaults();

}  // namespace Prefabs::UI
