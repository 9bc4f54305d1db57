#pragma once

#include <memory>

namespace Engine {
class Font;
class GameObject;
}  // namespace Engine
namespace Platform::Analytics {
class AnalyticsService;
}
namespace Platform::Test {
class Configuration;
}

namespace Prefabs::Developer {

// The developer screen over everything else: the two event fields with their Log and Track
// buttons, Init, and the log below. With `closable`, a Close button hides it again.
Platform::Test::Configuration* BuildConfigurationScreen(
    const std::shared_ptr<Engine::Font>& font, Platform::Analytics::AnalyticsService& analytics,
    bool closable);

// F12 opens the screen's object and closes it again; the screen starts closed.
void AddConfigurationToggle(Engine::GameObject& screen);

}  // namespace Prefabs::Developer
