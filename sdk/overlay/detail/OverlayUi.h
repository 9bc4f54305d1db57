#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

// Building blocks of the ad overlays; private to sdk/.
namespace Sdk::Overlay::Ui {

// Above every window of the game: the game's own canvases stay far below this.
inline constexpr int FullScreenOrder = 30000;
inline constexpr int BannerOrder = 29000;
inline constexpr Engine::Vector2 Reference{540.0f, 960.0f};
// The overlays' canvases match the reference's width and height half way.
inline constexpr float MatchWidthOrHeight = 0.5f;

// A root screen canvas, inactive until shown.
Engine::GameObject* CreateCanvas(const std::string& name, int sortingOrder);
Engine::GameObject* CreateElement(const std::string& name, Engine::GameObject& parent);
Engine::Image* AddImage(Engine::GameObject& object, Engine::Color color, bool raycastTarget);
Engine::Text* AddText(Engine::GameObject& parent, const std::string& name, const std::string& text,
                      float size);
Engine::Button* AddButton(Engine::GameObject& parent, const std::string& name,
                          const std::string& label, Engine::Color color,
                          std::function<void()> onClick);

}  // namespace Sdk::Overlay::Ui
