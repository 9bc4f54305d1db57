#pragma once

#include <optional>

#include "screens/shop/PurchaseTypes.h"

namespace Game {
class Root;
}

namespace Demos {

// The game with a bar of four buttons over the home screen, one per shop (Undo, Destroy,
// Upgrade, Continue): the game itself never opens the shop. The bar steps aside while a shop
// is shown. With a kind, that shop opens as soon as the game has started. Returns the root.
Game::Root* BuildShopDemo(std::optional<Game::Menus::PurchaseTypes> openAtStart = std::nullopt);

}  // namespace Demos
