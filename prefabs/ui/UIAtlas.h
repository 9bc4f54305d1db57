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
// The bold display face of headings, the score and the counts.
inline constexpr std::string_view DisplayFontPath = "fonts/DejaVuSerif-Bold.ttf";

// The one atlas of the interface, shared by every window: panels, buttons, icons, the sound
// switch, the header, the message bubble and the tutorial's pieces (sprites named UI_*). Loaded
// from the asset root on first use and kept; never null (a missing file gives an empty atlas
// and an error line).
std::shared_ptr<Engine::SpriteAtlas> Atlas();
// The display face; the default font, with an error line, when it cannot be loaded.
std::shared_ptr<Engine::Font> DisplayFont();

}  // namespace Prefabs::UI
