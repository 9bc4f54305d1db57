#pragma once

namespace Engine {
class Button;
class GameObject;
class SpriteAtlas;
}  // namespace Engine
namespace Game::Menus {
class UIGame;
}

namespace Prefabs::Main {

class ScreenFitter;

// The buttons of the game screen that the keyboard presses too, and the header's medallion
// that carries the best artifact.
struct GameScreenButtons {
    Engine::Button* undo = nullptr;
    Engine::Button* destroy = nullptr;
    Engine::Button* upgrade = nullptr;
    Engine::Button* cancel = nullptr;
    Engine::GameObject* medallion = nullptr;
};

// Fills the game screen's canvas: the score header with the medallion of the best artifact,
// the three booster buttons with their counts, the Cancel button and the tutorial overlay;
// binds the buttons to the window's handlers. The fitter arranges the buttons and the tutorial's
// panel for the screen's shape.
GameScreenButtons BuildGameScreen(Game::Menus::UIGame& window, const Engine::SpriteAtlas& atlas,
                                  ScreenFitter& fitter);

}  // namespace Prefabs::Main
