#pragma once

#include <memory>

namespace Engine {
class Font;
}

namespace Demos {

// Plays every sound effect of the catalogue in turn over one of the music loops, then the
// round again over the other loop, for people to listen to. The screen names what plays; Space
// switches the sound off and on (with the game's fades). Built into the current (empty) scene.
void BuildSound(std::shared_ptr<Engine::Font> font);

}  // namespace Demos
