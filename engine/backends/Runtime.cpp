#include "engine/backends/Runtime.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace Engine {

Runtime::Runtime(Backend& backend) : mBackend(backend) {
    Application::SetPlatform(backend.Platform());
}

bool Runtime::Tick() {
    Time::BeginFrame(mBackend.NextFrameDelta());
    Input::BeginFrame();
    const bool open = mBackend.PollEvents(*this);
    Scene::Update();
    mBackend.Present();
    return open && !Application::IsQuitRequested();
}

std::int64_t Runtime::Run(std::optional<std::int64_t> maxFrames) {
    std::int64_t frames = 0;
    while (!maxFrames || frames < *maxFrames) {
        ++frames;
        if (!Tick()) {
            break;
        }
    }
    return frames;
}

void Runtime::NotifyFocus(bool focused) {
    Scene::BroadcastFocus(focused);
    Application::SetFocused(focused);
}

void Runtime::NotifyPause(bool paused) {
    Scene::BroadcastPause(paused);
    Application::SetPaused(paused);
}

}  // namespace Engine
