#pragma once

namespace Engine {
class GameObject;
class SpriteAtlas;
}  // namespace Engine

namespace Game::Mechanics {
class Cell;
}

namespace Prefabs::Board {

// The inactive template that the grid copies for every cell: the stone tile ("Default") and a
// glowing rim ("Clickable") that an animator sequencer fades in and out when the cell becomes a
// booster target.
Game::Mechanics::Cell* BuildCellTemplate(Engine::GameObject& parent,
                                         const Engine::SpriteAtlas& atlas);

}  // namespace Prefabs::Board
