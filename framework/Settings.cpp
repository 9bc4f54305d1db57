/*
 * Passes a fixed frame-rate target and a never-sleep timeout to the engine.
 */
#include "framework/Settings.h"

#include "engine/core/Application.h"

namespace Frame {

void Settings::Initialize() {
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    Engine::Application::SetSleepTimeout(Engine::Application::NeverSleep);
}

}  // namespace Frame
