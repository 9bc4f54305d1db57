#pragma once

namespace Engine {
class Camera;
}
namespace Game::Mechanics {
class Grid;
class Level;
class Rocks;
}  // namespace Game::Mechanics
namespace Game::Menus {
class UIBase;
class UIContinue;
class UIGame;
class UIHome;
class UILeaderboard;
class UIMessage;
class UIReward;
class UIShop;
class UIWin;
}  // namespace Game::Menus

namespace Prefabs::Main {

// The objects of the game scene that the composition root hands out and wires.
struct GameScene {
    Engine::Camera* camera = nullptr;
    ::Game::Mechanics::Grid* grid = nullptr;
    ::Game::Mechanics::Level* level = nullptr;
    ::Game::Mechanics::Rocks* rocks = nullptr;
    ::Game::Menus::UIHome* uiHome = nullptr;
    ::Game::Menus::UIGame* uiGame = nullptr;
    ::Game::Menus::UIWin* uiWin = nullptr;
    ::Game::Menus::UIContinue* uiContinue = nullptr;
    ::Game::Menus::UIShop* uiShop = nullptr;
    ::Game::Menus::UILeaderboard* uiLeaderboard = nullptr;
    ::Game::Menus::UIReward* uiReward = nullptr;
    ::Game::Menus::UIBase* uiBase = nullptr;
    ::Game::Menus::UIMessage* uiMessage = nullptr;
};

// The game's only scene, built in code into the current (empty) scene: the main camera with the
// screen fitting, the temple scenery with its wall of rocks, the grid (not yet initialised: the
// root does that), the level with its templates, the windows, each on its own canvas, the base
// layer with the sound switch, the message window and the keyboard shortcuts. The game
// screen's canvas "UI.Game" carries the header's best-item display.
GameScene BuildGameScene();

}  // namespace Prefabs::Main
