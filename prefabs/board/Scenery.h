#pragma once

namespace Engine {
class GameObject;
class SpriteAtlas;
}  // namespace Engine

namespace Game::Mechanics {
class Glares;
class Light;
class Rocks;
class Wind;
}  // namespace Game::Mechanics

namespace Prefabs::Board {

struct Scenery {
    Game::Mechanics::Rocks* rocks = nullptr;
    Game::Mechanics::Wind* wind = nullptr;
    Game::Mechanics::Light* light = nullptr;
    Game::Mechanics::Glares* glares = nullptr;
};

// Everything around the board under parent: the temple backdrop, the lights, the swaying
// ferns, grass and vines, the glints and the wall of rocks that covers the board until a game
// bursts it open. The keystone is the wall's first rock, at the top of the arch.
Scenery BuildScenery(Engine::GameObject& parent, const Engine::SpriteAtlas& atlas);

}  // namespace Prefabs::Board
