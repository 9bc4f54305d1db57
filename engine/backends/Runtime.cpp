/*
 * Drives the game one frame at a time over a Backend that supplies events, time and the drawing
 * device. Run repeats Tick until a frame says stop or the limit is reached, and Tick gives each
 * engine system its turn in a fixed order. A backend calls NotifyFocus and NotifyPause from inside
 * PollEvents, so those notices reach the scene in the middle of a Tick, before that frame's scene
 * update.
 */
#include "engine/backends/Runtime.h"

#include "engine/anim/AmbientMotion.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backends/StopSignals.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/tasks/Worker.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

Runtime::Runtime(Backend& backend) : mBackend(backend) {
    Application::SetPlatform(backend.Platform());
}

// Work left for a run that has ended must not run in the next one.
Runtime::~Runtime() {
    Tasks::Dispatcher::Clear();
}

bool Runtime::Tick() {
    Time::BeginFrame(mBackend.NextFrameDelta());
    Input::BeginFrame();
    // A false here does not cut the frame short: the remaining stages still run and the frame is
    // presented, and the return value at the end is what stops the loop.
    const bool open = mBackend.PollEvents(*this);
    AmbientMotion::Advance(Input::HadEventThisFrame(), Time::UnscaledDeltaTime());
    EventSystem::Process();
    Scene::Update();
    // The SDK workers run what fell due first, so that the notices they post drain this frame.
    Tasks::Worker::AdvanceAll(Time::UnscaledDeltaTime());
    Tasks::Dispatcher::Drain();
    Physics2D::Simulate(Time::DeltaTime());
    bool drew = false;
    if (IGraphicsDevice* device = mBackend.Graphics()) {
        if (mBackend.MustRedraw()) {
            mRenderer.Render(*device, Screen::Width(), Screen::Height());
            drew = true;
        } else {
            drew = mRenderer.RenderIfChanged(*device, Screen::Width(), Screen::Height());
        }
    }
    AudioMixer::Advance(Time::UnscaledDeltaTime());
    mBackend.Present(drew);
    return open && !Application::IsQuitRequested() && !StopSignals::Received();
}

std::int64_t Runtime::Run(std::optional<std::int64_t> maxFrames) {
    std::int64_t frames = 0;
    while (!maxFrames || frames < *maxFrames) {
        // Counted before Tick, so the frame that asks to stop is included: a quit in the third
        // frame returns 3, while a limit of 0 returns 0.
        ++frames;
        if (!Tick()) {
            break;
        }
    }
    return frames;
}

void Runtime::NotifyFocus(bool focused) {
    // Calling an empty std::function throws, hence the check.
    if (mNoticeObserver) {
        mNoticeObserver(focused ? Notice::Focused : Notice::Unfocused);
    }
    Scene::BroadcastFocus(focused);
    Application::SetFocused(focused);
}

void Runtime::NotifyPause(bool paused) {
    if (mNoticeObserver) {
        mNoticeObserver(paused ? Notice::Paused : Notice::Resumed);
    }
    Scene::BroadcastPause(paused);
    Application::SetPaused(paused);
}

}  // namespace Engine
