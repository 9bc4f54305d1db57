#pragma once

#include "prefabs/game/GameScene.h"

namespace Frame {
class Container;
}

namespace Game {

// The two routers ("Menus" over the camera's base order, "Popups" above it) and every window of
// the scene, each wired to the parameters and services it shows and drives.
void RegisterWindows(Frame::Container& container, const Prefabs::Main::GameScene& scene);

}  // namespace Game
