#pragma once

#include <memory>

namespace Engine {
class GameObject;
class SpriteAtlas;
}  // namespace Engine

namespace Game::Mechanics {
class Item;
}

namespace Prefabs::Board {

// The inactive template that the item factory copies for every relic on the board (and that
// the game screen's header copies for its best-level display):
//
//   ItemTemplate     Item, Animator with every Item::States state
//     GlowPrev       the previous level's glow, seen while a merge shows the new level
//     Glow           the level's glow
//     Sprite         the relic
//     Pulse          Animator "Hidden" / "Show" / "Pulsing" / "Hide" (triggers "Show", "Hide")
//       Glow, Sprite
//     Particles      Animator "Idle" / "Star" / "Vortex" / "Light" / "Dark"
//       Glow, Shade  flashes
//       Light, Vortex, Star   particle systems
//
// Each animator starts from its resting state whenever its object wakes up. The sprites come
// from the atlas when a level is set; only the flashes' sprites are fixed here.
Game::Mechanics::Item* BuildItemTemplate(Engine::GameObject& parent,
                                         std::shared_ptr<const Engine::SpriteAtlas> atlas);

}  // namespace Prefabs::Board
