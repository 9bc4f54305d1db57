#pragma once

#include <memory>

namespace Engine {
class Font;
}

namespace Demos {

// The developer screen alone, over an analytics service of its own: `./play --demo analytics`.
void BuildAnalyticsDemo(std::shared_ptr<Engine::Font> font);

}  // namespace Demos
