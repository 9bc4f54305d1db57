#pragma once

namespace Engine {
class Camera;
class SpriteAtlas;
class Toggle;
}  // namespace Engine
namespace Game::Menus {
class UIBase;
class UIMessage;
}  // namespace Game::Menus

namespace Prefabs::Main {

// The always-present layer with the sound switch in the top right corner, above both displays.
Game::Menus::UIBase* BuildBaseScreen(Engine::Camera* camera, const Engine::SpriteAtlas& atlas);
// The message bubble over the board; a tap on it closes it.
Game::Menus::UIMessage* BuildMessageScreen(const Engine::SpriteAtlas& atlas);

}  // namespace Prefabs::Main
