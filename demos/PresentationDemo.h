#pragma once

#include <memory>

namespace Engine {
class Font;
}

namespace Demos {

// A small scene that shows what the engine draws: a board of sprites from one generated
// atlas, a pulsing relic with sparkles, and a canvas with a translucent panel, rich text and a
// button that counts its presses. Built in code into the current (empty) scene; the font is
// the one the texts use.
void BuildPresentation(std::shared_ptr<Engine::Font> font);

}  // namespace Demos
